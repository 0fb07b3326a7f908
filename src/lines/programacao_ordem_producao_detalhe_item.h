/*
 * Declares the dialog that edits one product row of a production order, built on
 * framework::TF_DetailGrid5. Its public widget pointers are grouped by header panel and by the
 * pages of PageControl1, and six db::Query pointers serve its lookups. Private methods are named
 * after field exits and button clicks. It reads from and reports to its order only through the
 * public Ordem struct of std::function callbacks. Label-layout fields are described as CampoLayout
 * entries, so one click handler and one exit handler can serve every such field.
 */
#pragma once

#include "framework/detail_grid5.h"

#include <QList>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace pcp::db {
class Query;
}
namespace pcp::ui {
class DBCheckBox;
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
}

namespace pcp::editor {
class DBRadioGroup;
class DBText;
}

namespace pcp::lines {

// One product to produce of an order: a row of the order editor's item
// dataset, edited in place. Posting it runs the order editor's checks.
class TF_ProgramacaoOrdemProducaoDetalheItem : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheItem(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalheItem() override;

    // What the dialog reads from, and tells, the order it belongs to.
    struct Ordem {
        std::function<QVariant(const QString& field)> cabecalho;  // the order header
        std::function<QVariant(const QString& field)> linha;      // the order editor's line query
        std::function<bool()> temItens;                           // the order already has items
        // Given an item id and a product sequence value, it hands back an int priority; the dialog
        // receives only that number.
        std::function<int(const QVariant& idItem, const QVariant& sequencialProduto)> geraPrioridade;
        // Takes a quantity and a label registration value and returns nothing, so whatever it does
        // happens on the order's side.
        std::function<void(double quantidade, const QVariant& registroRotulo)> anteriores;
        std::function<void()> novoItem;  // the next insert comes from the dialog
        std::function<bool()> habilitadoUE;             // the plant exports to the European Union
        std::function<QVariant()> sifMateriaPrima;      // SIF of the order's current raw material
    };
    // Public, so the owning editor can assign each callback.
    Ordem ordem;

    // Public state with in-class defaults of 0 and false, which an owner that never sets them
    // keeps.
    double vOldProduto = 0;
    bool vDesabilitaTodosCamposParaEdicao = false;
    bool vAtivaCadProdutoSuprimento = false;

    // Declared without default member initialisers, unlike the flags above.
    db::Query* Q_Produto;
    db::Query* Q_Parametros;
    db::Query* Q_Linha;
    db::Query* Q_Layout_Exp_OV;
    db::Query* Q_Valida_Produto;
    db::Query* Q_Idioma;

    // ---- header panels -------------------------------------------------------------
    ui::DBEdit* DBEdit4;  // CODIGO_PRODUTO
    QToolButton* b_produto;
    editor::DBText* lblNomeProduto;
    ui::DBEdit* DBEdit17;  // ID_ORDEM_VENDA
    QLabel* Label5;
    QToolButton* b_contrato;
    editor::DBText* lblDescricaoOrdemVenda;
    QLabel* lblPrioridadeProducao;
    ui::DBEdit* edtPrioridadeProducao;
    editor::DBRadioGroup* AdrockDBRadioGroup2;  // TIPO_UNIDADE_MEDIDA
    ui::DBEdit* DBEdit12;          // QUANTIDADE_PRODUZIR
    ui::DBEdit* DBEdit1;           // NUMERO_LOTE
    QToolButton* b_lote;
    editor::DBText* lblDescricaoLote;
    editor::DBRadioGroup* DBRadioSituacao;
    QWidget* pnlProcesso;
    ui::DBEdit* edtProcesso;
    QToolButton* btnProcesso;
    editor::DBText* lblDescricaoProcesso;

    // Holds the pages marked below; each divider names the caption of the page its fields belong
    // to.
    QTabWidget* PageControl1;
    // ---- "&Detalhes" -----------------------------------------------------------------
    ui::DBDateEdit* DBDateProducao;  // DATA_PRODUCAO
    ui::DBEdit* edtContraMarca;
    QToolButton* btnContraMarca;
    ui::DBDateEdit* DBDateEtiqueta;  // DATA_ETIQUETA
    ui::DBComboBox* DBComboBox1;     // FORMATO_DATA_ETIQUETA
    ui::DBCheckBox* cbImprimeDataProducao;
    ui::DBCheckBox* cbImprimeValidade;
    ui::DBEdit* spnDiasValidade;
    QLabel* lbDataValidade;
    ui::DBEdit* DBEdit18;                   // RASTREABILIDADE
    ui::DBDateEdit* AdrockDBDateTimeEdit4;  // DATA_ABATE
    ui::DBCheckBox* cbImprimirDataAbateReprocesso;
    QWidget* PnlImprimeDataAbate;
    QLabel* lblTolerancia;
    ui::DBEdit* DBEdit5;  // TOLERANCIA
    ui::DBMemo* DBMemoObservacao;
    ui::DBCheckBox* cbIMPRIME_RASTREABILIDADE;
    ui::DBEdit* DBEdit20;  // SIF
    ui::DBEdit* DBEdit21;  // REGISTRO_ROTULO
    ui::DBEdit* edtCodigoLogistica;
    // ---- "&Parâmetros Adicionais" --------------------------------------------------------
    editor::DBRadioGroup* rgSexo;
    ui::DBEdit* edtDiasCongelamento;
    ui::DBEdit* spnFatorRstDs;
    QGroupBox* gbLimites;
    ui::DBEdit* edtLimiteMinimoPeso;
    ui::DBEdit* edtLimiteMaximoPeso;
    ui::DBEdit* edtQtdMinimaPecas;
    ui::DBEdit* edtQtdMaximaPecas;
    ui::DBCheckBox* cbEnderecarAutomaticamente;
    ui::DBCheckBox* cbGerarEtiquetaPallet;
    QCheckBox* cbModificarTara;
    // ---- "&Layout Etiquetas" ----------------------------------------------------------------
    ui::DBEdit* DBEdit2;  // ID_IDIOMA
    QToolButton* b_idioma;
    ui::DBEdit* DBEdit3;  // ID_LAYOUT_EXP
    QToolButton* b_layoutP;
    QLabel* lblLayoutTesteiraPadrao;
    ui::DBEdit* DBEdit19;  // ID_LAYOUT_EXP_REPROCESSO
    QToolButton* b_layout_reprocesso;
    QWidget* pnlLayoutReprocesso;
    ui::DBEdit* edtLayoutEtiquetaSecundaria;
    QToolButton* btnLayoutEtiquetaSecundaria;
    QLabel* lblLayoutTesteiraSecundario;
    ui::DBEdit* edtLayoutEtiquetaInterna;
    QToolButton* btnLayoutEtiquetaInterna;
    ui::DBEdit* EdtLayoutEtiquetaInternaSecundaria;
    QToolButton* BtnEtiquetaInternaSecundaria;
    ui::DBEdit* edtLayoutEtiquetaPallet;
    QToolButton* btnLayoutEtiquetaPallet;
    QWidget* TabLayout;
    // ---- "&Ficha Técnica" -----------------------------------------------------------------------
    QWidget* TabFichaTecnica;

    // Focus on a control named by the order editor's checks.
    void focaCampo(const QString& name);

protected:
    // Overrides of the base dialog's show, new-record and save steps.
    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

private:
    // Reader for the edited row's fields; escreve writes to that row, and editando and inserindo
    // report its dataset state.
    QVariant item(const QString& field) const;
    // An unset header callback reads as a null QVariant, so every header field then looks blank
    // instead of throwing.
    QVariant cabecalho(const QString& field) const { return ordem.cabecalho ? ordem.cabecalho(field) : QVariant(); }
    bool editando() const;
    bool inserindo() const;
    void escreve(const QString& field, const QVariant& value);
    void habilita(QWidget* control, bool on);

    // Builders for the header panel and each tab page, each filling the widget it is given;
    // ligaCampos then ties the created controls to their fields.
    void criaCabecalho(QWidget* painel);
    void criaDetalhes(QWidget* pagina);
    void criaParametros(QWidget* pagina);
    void criaLayout(QWidget* pagina);
    void ligaCampos();

    void abreProduto(const QVariant& codigoProduto);
    void travaProducao();
    void travaRastreabilidadeUE();
    void regraOrdemVendaCabecalho();
    void sondaLayoutOrdemVenda();
    void habilitaTesteiras(bool on);
    void habilitaEtiquetaInterna(bool on);
    bool itemBloqueado() const;
    void regraBloqueio();
    void mostraTolerancia();
    void DBEdit4Enter();
    void DBEdit4Exit();
    void verificaOrigemProducao();
    void b_produtoClick();
    void DBEdit1Exit();
    void b_loteClick();
    void DBEdit17Exit();
    void b_contratoClick();
    void etiquetaInternaDaOrdemVenda(const QVariant& layoutOrdemVenda);
    void regraContraMarca();
    void btnContraMarcaClick();
    void copiaDoProduto(bool produtoMudou);
    void btnProcessoClick();
    void edtProcessoExit();
    void abreIdiomas();
    void exigeProduto();
    void b_idiomaClick();
    void DBEdit2Exit();

    // A label-layout field: which layouts its search lists and how its exit checks them.
    enum class ConfereLayout { Ativo, InativoPallet, ExisteAtivo, Existe };
    // One entry per layout field: its edit, its search button, two C strings and the check rule,
    // so camposLayout can drive layoutClick and layoutExit from one table.
    struct CampoLayout {
        ui::DBEdit* edit;
        QToolButton* botao;
        const char* id;
        const char* descricao;
        ConfereLayout confere;
    };
    // Built on each call and returned by value.
    QList<CampoLayout> camposLayout() const;
    void layoutClick(const CampoLayout& campo);
    void layoutExit(const CampoLayout& campo);
    // Returns SQL text built from the QVariant code it is given.
    QString pesquisaProdutoSql(const QVariant& somenteCodigo) const;
};

} // namespace pcp::lines
