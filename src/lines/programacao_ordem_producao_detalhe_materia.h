#pragma once

#include "framework/detail_grid5.h"

#include <QVariant>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace pcp::db {
class Query;
}
namespace pcp::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
}
namespace pcp::editor {
class DBText;
}

namespace pcp::lines {

// One raw-material (or leftover) line of an order: the current row of the
// order editor's raw-material dataset, edited in place. Posting it runs the
// order editor's checks; the lists of slaughter lots, terminals and allowed
// destinations are written by this dialog at once.
class TF_ProgramacaoOrdemProducaoDetalheMateria : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheMateria(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalheMateria() override;

    // What the dialog reads from the order it belongs to.
    struct Ordem {
        std::function<QVariant(const QString& field)> cabecalho;  // the order header
        std::function<QVariant(const QString& field)> linha;      // the order editor's line query
        std::function<QVariant(const QString& field)> parametro;  // the company's planning parameters
    };
    Ordem ordem;

    // Set by the opener: the line is a leftover.
    bool vSobra = false;
    // The order already has produced output.
    bool vProssuiProducao = false;

    db::Query* Q_DescricaoValorizacaoCusto;
    db::Query* Q_LoteAbate;
    db::Query* Q_Terminal;
    db::Query* Q_Procedencias;

    // ---- main panel ----------------------------------------------------------------
    QWidget* pnlProduto;
    ui::DBEdit* edtProduto;  // CODIGO_PRODUTO
    QToolButton* btnProduto;
    editor::DBText* txtProduto;
    editor::DBText* txtUnidadeMedida;
    ui::DBEdit* DBEdit1;  // QUANTIDADE
    ui::DBEdit* edtLote;  // NUMERO_LOTE_PRODUCAO
    QToolButton* b_lote;
    editor::DBText* txtLote;
    ui::DBEdit* DBEdit2;  // ID_PROCEDENCIA
    QToolButton* b_procedencia;
    editor::DBText* txtProcedencia;
    QLabel* txtValorizacao;
    ui::DBDateEdit* AdrockDBDateTimeEdit4;  // DATA_ABATE
    // ---- single slaughter lot -----------------------------------------------------------
    QWidget* pnlLoteAbate;
    ui::DBEdit* DBEditLoteAbate;  // NUMERO_LOTE
    QToolButton* b_loteAbate;
    editor::DBText* txtLoteAbate;
    ui::DBEdit* DBEditLinhaProducaoAbate;  // ID_LINHA_PRODUCAO_ABATE
    QToolButton* b_linhaProducaoAbate;
    editor::DBText* txtLinhaProducaoAbate;
    // ---- receiving ------------------------------------------------------------------------
    QWidget* pnlRecepcaoProduto;
    ui::DBEdit* DBEdit6;  // ID_RECEPCAO_PRODUTO
    QToolButton* b_pesquisarecepcao;
    editor::DBText* txtFornecedor;
    editor::DBText* DBTextPecuarista;
    // ---- panel 2 ---------------------------------------------------------------------------
    ui::DBEdit* DBEdit3;  // PLACA
    ui::DBMemo* DBMemo1;  // OBSERVACAO
    QLabel* lblTipoCertificado;
    ui::DBEdit* edtNumeroCertificado;
    QLabel* lblSif;
    ui::DBEdit* edtSif;
    ui::DBEdit* edtRastreamento;  // ID_RECEPCAO_ITEM_RASTREADO
    QToolButton* btnRastreamento;
    QGroupBox* grbProdutoRastreado;
    // ---- process -----------------------------------------------------------------------------
    QWidget* pnlProcesso;
    ui::DBEdit* edtProcesso;
    QToolButton* btnProcesso;
    editor::DBText* txtProcesso;
    // ---- tabs ----------------------------------------------------------------------------------
    QTabWidget* PageControl1;
    QWidget* tsExcecao;
    QGroupBox* gpbExcecao;
    ui::DBCheckBox* chkSobra;
    ui::DBCheckBox* chkIgnoraPesagemConferencia;
    ui::DBCheckBox* chkIgnoraLeituraEtiqueta;
    QWidget* tsLoteAbate;
    QLineEdit* edtLinhaAbateFiltro;
    QToolButton* btnLinhaAbateFiltro;
    QLabel* txtLinhaAbateFiltro;
    QToolButton* btnAdicionaLoteAbate;
    QToolButton* btnExcluiLoteAbate;
    ui::DataGrid* grdLoteAbate;
    QWidget* tsTerminal;
    QToolButton* btnAdicionaTerminal;
    QToolButton* btnExcluiTerminal;
    ui::DataGrid* grdTerminal;
    QWidget* tsProcedencias;
    ui::DataGrid* grdProcedencias;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;

    // The cost-valuation text of the row's origin.
    QString valorizacao() const;
    // Focus on a control named by the order editor's checks.
    void focaCampo(const QString& name);

protected:
    void FormShow() override;
    void B_NovoClick() override;

private:
    QVariant campo(const QString& field) const;
    QVariant cabecalho(const QString& field) const { return ordem.cabecalho ? ordem.cabecalho(field) : QVariant(); }
    bool parametro(const QString& field) const;
    bool editando() const;
    bool inserindo() const;
    void escreve(const QString& field, const QVariant& value);
    void habilita(QWidget* control, bool on);

    QWidget* criaPrincipal();
    QWidget* criaPainel2();
    void criaAbas();
    void ligaCampos();
    void liga();

    void regraProcedencia();
    void limpaDataAbate();
    void regraRecepcao();
    void regraCampoRecepcao(bool certificadoDaRecepcao);
    void regraSobra();
    void travaPesagens(bool travar);
    void mostraAbas();
    void abreListas();

    void edtRastreamentoExit();
    void btnRastreamentoClick();
    void edtProdutoExit();
    void btnProdutoClick();
    void edtLoteExit();
    void b_loteClick();
    void b_procedenciaClick();
    void b_pesquisarecepcaoClick();
    void DBEditLinhaProducaoAbateExit();
    void b_linhaProducaoAbateClick();
    void DBEditLoteAbateExit();
    void b_loteAbateClick();
    void edtProcessoExit();
    void btnProcessoClick();
    void edtLinhaAbateFiltroExit();
    void btnLinhaAbateFiltroClick();
    void btnAdicionaLoteAbateClick();
    void btnExcluiLoteAbateClick();
    void btnAdicionaTerminalClick();
    void btnExcluiTerminalClick();
    void procedenciaMarcada(int row, bool marcar);
    void marcaProcedencias(const std::function<bool(bool)>& alvo);
    // Saves the row so that it has its key, and keeps it in edit.
    void gravaParaVincular();

    bool terminalRemovido_ = false;
};

} // namespace pcp::lines
