#pragma once

#include "framework/detail_grid5.h"

#include <QVariant>
#include <memory>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QTabWidget;

namespace pcp::db {
class Query;
struct UpdateSql;
}
namespace pcp::lines {
class TF_ProgramacaoOrdemProducaoDetalheInsumos;
class TF_ProgramacaoOrdemProducaoDetalheItem;
class TF_ProgramacaoOrdemProducaoDetalheMateria;
class TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual;
}
namespace pcp::ui {
class DBCheckBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
}

namespace pcp::editor {

class AbaBeneficiamentoExterno;
class AbaEscalaAbate;
class AbaFechamento;
class AbaInsumos;
class AbaItensProduzir;
class AbaMateriaPrima;
class AbaMixCorte;
class AbaSobra;
class DBRadioGroup;
class DBText;
enum class Aba;
struct ContextoItem;
struct ContextoMateria;
struct Recusa;
struct OrdemDasAbas;

// The order editor: edits the browser's current MainTable row in place, so
// that the browser's header rules run for every save. The order's lines sit
// on tabs of their own below the header.
class TF_ProgramacaoOrdemProducaoDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalhe(QWidget* parent = nullptr);
    ~TF_ProgramacaoOrdemProducaoDetalhe() override;

    // The browser's line selector (Q_Empresa); its current row is the line
    // the browser shows.
    void setLinhaNavegador(const db::Query* Q_Empresa) { linhaNavegador_ = Q_Empresa; }

    // Sets one shift flag (TURNO1..TURNO4) of every item and raw material
    // of the order at once, then reads both lists again.
    void AtualizaTurnoItens(const QString& turno, int valor, const QVariant& id_tabela_pcp);

    // What the browser's header rules call while the editor is shown.
    void HabilitaOperacao(bool habilitar);

    // ---- items (programacao_ordem_producao_detalhe_itens.cpp) ------------------------
    // Recomputes total_alocado and saldo_contrato of the current item.
    void AtualizaValoresItem();
    int geraPrioridadeProducao(const QVariant& idTabelaPcp, const QVariant& idItemTabelaPcp,
                               const QVariant& sequencialProduto);
    // The slaughter-destination limits of a sales order's item row, or with
    // 0 of every item of the order; shows the refusal and aborts.
    void validaDestinoOP(const QVariant& pIdOrdemVenda);
    bool inserindo = false;
    double quantidade_anterior = 0;
    QVariant Registro_Rotulo_Anterior;
    QVariant vIdOrdemVenda;
    QVariant vEmpresaOrdemVenda;
    QString sender_insert;
    void setSituacaoAtual(const QString& situacao) { situacao_atual = situacao; }
    // An existing order keeps its line: the line field and its search are
    // locked while the browser's row is being changed.
    void travaLinha(bool travar);

    // ---- inputs (programacao_ordem_producao_detalhe_insumos.cpp) ------------------------
    // The browser's latest-partial-closing query (Q_StatusEncerramentoParcial).
    void setStatusEncerramentoParcial(db::Query* Q_StatusEncerramentoParcial)
    {
        statusParcial_ = Q_StatusEncerramentoParcial;
    }
    // Posts a pending input, recomputes the order's inputs from the
    // technical sheets and reads them again.
    void atualizaInsumos(int encerrando);
    bool verificaProdutoExisteFicha(const QVariant& sequencialProduto, const QVariant& idFicha);
    bool verificaMaterialExisteFicha(const QVariant& sequencialProduto, const QVariant& idFicha,
                                     const QVariant& codigoMaterial);

    // The browser's caption routine of close/reopen buttons, run at every show.
    std::function<void(QAbstractButton*)> setarCaptionBotaoFechar;

    // ---- state kept between events ------------------------------------------------------
    QString situacao_anterior;
    QString situacao_atual;
    double vid_linha_producao = 0;
    int v_versao_controle_estoque = 0;
    QString vFormaEntradaPadrao;
    bool habilitadoUE = false;
    bool alterou_Item = false;
    bool distribuiProducaoOrdemVenda = false;

protected:
    void FormShow() override;
    void B_NovoClick() override;
    bool FormClose() override;

private:
    // ---- header -------------------------------------------------------------------
    QWidget* Panel1;
    DBText* DBText4;               // ID_TABELA_PCP
    DBText* DBText6;               // DATA_ABERTURA
    DBRadioGroup* cxDBRadioGroup1; // OPERACAO
    ui::DBEdit* DBEdit6;           // ID_LINHA_PRODUCAO
    QToolButton* b_linha;
    DBText* DBText8;               // DESCRICAO_LINHA
    ui::DBEdit* DBEdit4;           // DESCRICAO
    ui::DBDateEdit* AdrockDBDateTimeEdit1;  // DATA_PROGRAMACAO
    QLabel* lblPrioridade;
    ui::DBEdit* DBEdit5;           // PRIORIDADE
    ui::DBEdit* DBEdit1;           // CODIGO_FAMILIA
    QToolButton* b_familia;
    DBText* DBText1;               // DESCRICAO_FAMILIA
    QLabel* lblJustificativa;
    ui::DBMemo* DBMemo1;           // JUSTIFICATIVA_REPROCESSO
    QLabel* lblCor;
    DBText* DBText7;               // SITUACAO_TABELA_PCP
    DBText* dbtEncerramento;
    DBText* dbtFechamento;
    DBText* dbtUserFechamento;
    QWidget* pnlRecepcaoProdutos;
    ui::DBEdit* DBEditRecepcaoProdiuto;
    QToolButton* b_pesquisarecepcao;
    DBText* DBTextRecepcaoProdutos;
    QWidget* pnlTurnoProducao;
    ui::DBCheckBox* chkTurno1;
    ui::DBCheckBox* chkTurno2;
    ui::DBCheckBox* chkTurno3;
    ui::DBCheckBox* chkTurno4;
    QWidget* pnlLoteAbateEtiqueta;
    ui::DBCheckBox* DBCheckBoxObrigatorioLoteAbate;

    // ---- toolbar ------------------------------------------------------------------
    QToolButton* b_EncerrarFechamento;
    QToolButton* b_encerrarOpTendal;
    QToolButton* B_Fechar;
    QToolButton* B_LiberarProgramacao;

    // ---- tabs ---------------------------------------------------------------------
    QTabWidget* PageControl1;
    AbaItensProduzir* TabItensProduzir;
    AbaMateriaPrima* TabMateriaPrima;
    AbaSobra* TabSobra;
    AbaEscalaAbate* TabEscalaAbate;
    AbaInsumos* tbInsumos;
    AbaInsumos* tbOutrosInsumosConjunto;
    AbaFechamento* tbFechamento;
    AbaMixCorte* TabMixCorte;
    AbaBeneficiamentoExterno* tb_BeneficiamentoEx;

    // ---- datasets -----------------------------------------------------------------
    db::Query* Q_Linha;
    db::Query* Q_Parametros;
    db::Query* Q_ParametroMateriais;
    db::Query* Q_Status;
    db::Query* Q_ItemTabelaPCP;   // owned by the items tab
    db::Query* Q_MateriaPrima;    // owned by the raw-material tab
    db::Query* Q_Insumos;         // shown by both inputs tabs
    db::Query* Q_TabelaPcpEncerramento;
    QString textoItemTabelaPCP;

    // ---- line dialogs -------------------------------------------------------------
    lines::TF_ProgramacaoOrdemProducaoDetalheMateria* F_ProgramacaoOrdemProducaoDetalheMateria;
    lines::TF_ProgramacaoOrdemProducaoDetalheItem* F_ProgramacaoOrdemProducaoDetalheItem;
    lines::TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual* F_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual;
    lines::TF_ProgramacaoOrdemProducaoDetalheInsumos* F_ProgramacaoOrdemProducaoDetalheInsumos;

    // Construction (programacao_ordem_producao_detalhe_cabecalho.cpp).
    QWidget* criaCabecalho();
    QWidget* criaAbas();
    void criaBotoes();
    // Binds the header controls to the opener's query.
    void ligaCabecalho();
    void ligaEventos();

    // Show sequence.
    void abreConfiguracoes();
    void ExibeOperacao();
    void BuscaLinha();
    void abreDetalhes();
    void HabilitaBotoes();
    void habilitaCabecalhoPorModo();
    void VerificaSituacao();
    void VerificaReprocesso();
    void layoutPorTipoLinha();
    void HabilitaTabInsumos();
    void flagLoteAbate();
    void botaoEncerrarTendal();
    void ExibeTurnoProducao();
    void mostraBanner();
    void textoLiberacao();
    void paineisFinais();

    // Rules run again from several events.
    void cxDBRadioGroup1Exit();
    void HabilitaTabMateriaPrima();
    void HabilitaTabEscala();
    void OrdemAbas();
    void AdrockDBDateTimeEdit1Exit();

    // Look-ups.
    void DBEdit1Exit();
    void b_familiaClick();
    void AtualizaTotalPeso();
    void DBEditRecepcaoProdiutoExit();
    void b_pesquisarecepcaoClick();
    void chkTurnoClick(int turno, bool marcado);
    void PageControl1Change();

    // Items (programacao_ordem_producao_detalhe_itens.cpp).
    void ligaItens();
    void b_addItemClick();
    void b_modificaItemClick();
    void b_excluiItemClick();
    void btnAlterarTaraClick();
    void verificaLoteAbate();
    void mostraEditorItem(bool novoItem);
    void Q_ItemTabelaPCPAfterOpen();
    void Q_ItemTabelaPCPNewRecord();
    void Q_ItemTabelaPCPBeforeEdit();
    void Q_ItemTabelaPCPAfterEdit();
    void Q_ItemTabelaPCPBeforePost();
    void Q_ItemTabelaPCPAfterPost();
    void Q_ItemTabelaPCPFieldChange(const QString& field);
    void turnoItemAlterado(int turno);
    void ordemVendaDaGrade();
    void recusaItem(const Recusa& recusa);
    ContextoItem contextoItem() const;
    bool habilitaOrdemVendaItem() const;

    // Raw materials, leftovers and manual weighings
    // (programacao_ordem_producao_detalhe_materia.cpp).
    void ligaMateriaPrima();
    void mostraMateriaPrima();
    void salvaCabecalhoPendente();
    void b_addMateriaClick(bool sobra);
    void b_modificaMateriaClick(bool sobra);
    void b_excluiMateriaClick(bool sobra);
    void B_AtualizaMateriaPrimaClick();
    void exigeProducaoAberta();
    void btnAdicionaMateriaPrimaManualClick();
    void btnExcluiMateriaPrimaManualClick();
    void Q_MateriaPrimaAfterOpen();
    void Q_MateriaPrimaBeforeInsert();
    void Q_MateriaPrimaNewRecord();
    void Q_MateriaPrimaBeforePost();
    void Q_MateriaPrimaBeforeDelete();
    void Q_MateriaPrimaManualNewRecord();
    void Q_MateriaPrimaManualBeforePost();
    ContextoMateria contextoMateria() const;
    void recusaMateria(const Recusa& recusa);
    QVariant linhaOrdem(const QString& field) const;
    bool parametroEmpresa(const QString& field) const;

    // Inputs (programacao_ordem_producao_detalhe_insumos.cpp).
    void criaInsumos();
    void ligaInsumos();
    void abreInsumos(const QVariant& idEncerramento);
    void releiaInsumos();
    bool verificaAbaInsumos();
    void b_AtualizaInsumosClick();
    void b_adicionarInsumoClick();
    void b_excluirInsumoClick(AbaInsumos* aba);
    void Q_InsumosNewRecord();
    void Q_InsumosBeforePost();
    void Q_InsumosAfterPost();
    void Q_InsumosFieldChange(const QString& field);
    void encerramentoEscolhido(AbaInsumos* aba);
    void abaInsumosAtivada(AbaInsumos* aba);
    void recusaInsumo(const Recusa& recusa);
    void SpeedButton2Click();
    std::optional<QVariant> encerramentoParcialAtual();
    bool fechaParcial() const;

    // Helpers.
    QVariant campo(const QString& field) const;
    QString texto(const QString& field) const;
    QVariant linhaNavegador(const QString& field) const;
    bool editando() const;
    bool novo() const;
    void escreve(const QString& field, const QVariant& value);
    QWidget* pagina(Aba aba) const;
    void mostraAba(QWidget* page, bool visivel);
    bool abaVisivel(QWidget* page) const;
    void aplicaOrdem(const OrdemDasAbas& ordem);

    const db::Query* linhaNavegador_ = nullptr;
    db::Query* statusParcial_ = nullptr;
    std::unique_ptr<db::UpdateSql> upd_Insumos;
    bool mudandoTurno_ = false;
    const db::Query* ligadoA_ = nullptr;
    bool mostrando_ = false;
};

} // namespace pcp::editor
