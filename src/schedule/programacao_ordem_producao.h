/*
 * Declares the production schedule screen on top of the TF_EntryGrid5 template, overriding its
 * show, new, alter, delete and locate hooks and its after-open hook for the main table. Widgets
 * and queries are held as raw pointers. The order detail editor is also held as a raw pointer. The
 * HeaderRules object is owned through a unique_ptr. The public fields form shared state that code
 * outside the class can read and change directly.
 */
#pragma once

#include "framework/entry_grid5.h"

#include <QDateTime>
#include <memory>

// Forward declarations keep the Qt widget headers out of every file that includes this one; only
// pointers to these types appear here.
class QAbstractButton;
class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pcp::editor {
// Only a pointer is stored, so the editor's full definition is not needed in this header.
class TF_ProgramacaoOrdemProducaoDetalhe;
}
namespace pcp::ui {
class DataGrid;
class DatasetPlannerSource;
class PlannerCalendar;
}

namespace pcp::schedule {

// Incomplete here, so code that destroys headerRules_ must see the full definition of HeaderRules.
class HeaderRules;
class IndustrializadosGrid;

// The module's main screen: the production schedule of a line, as a
// calendar, a list of generic (undated) orders or, for industrialised
// lines, a board of orders grouped by process.
class TF_ProgramacaoOrdemProducao : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    // Explicit, so a bare QWidget pointer never converts implicitly into a whole screen.
    explicit TF_ProgramacaoOrdemProducao(QWidget* parent = nullptr);
    // Declared here and defined out of line because destroying a unique_ptr to the incomplete
    // HeaderRules needs its full definition.
    ~TF_ProgramacaoOrdemProducao() override;

    // Scrolls the calendar so that the base date is the leftmost day.
    void ReposicionarCalendario();
    // Caption of a close/reopen button for the current order; the order
    // editor calls it for its own button.
    void setarCaptionBotaoFechar(QAbstractButton* button);

    // These public flags and lists are mutable state that any holder of the screen can read or
    // change between calls.
    bool vAbrindoQuery = false;
    bool v_estoque_on_line = false;
    bool AceitaMotivo = false;
    QList<int> vListaOPSelecionadas;
    QStringList vListaAcaoLiberacao;

protected:
    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_LocalizaClick() override;
    void MainTableAfterOpen() override;

private:
    QToolButton* b_copiar;
    QToolButton* btnOPMae;
    QToolButton* B_Encerrar;
    QToolButton* B_Insumos;
    QToolButton* b_fechar;
    QToolButton* SpeedButton1;
    QToolButton* btnLiberarOP;
    QAction* Localiza1;

    QWidget* Panel1;
    QComboBox* DBLookupComboBox1;
    QTabWidget* PageControl1;
    QWidget* TabGenerica;
    QWidget* TabProgramada;
    QWidget* TabIndustrializados;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    ui::DataGrid* cxGrid1DBTableView1;
    QDateEdit* cxDatePeriodo;
    ui::PlannerCalendar* DBPlanner2;
    ui::DatasetPlannerSource* DBWeekSource1;
    QDateEdit* edtDataInicio;
    QDateEdit* edtDataFinal;
    IndustrializadosGrid* cxGrid2DBBandedTableView1;
    QPushButton* b_SelecionarTodos;
    QPushButton* b_DesmarcarTodos;
    QPushButton* b_InverterSelecao;

    db::Query* Q_Empresa;
    db::Query* Q_Parametros;
    db::Query* Q_Funcionario;
    db::Query* Q_StatusEncerramentoParcial;

    // A plain pointer; nothing in this header ties its lifetime to the screen.
    editor::TF_ProgramacaoOrdemProducaoDetalhe* F_ProgramacaoOrdemProducaoDetalhe;

    QWidget* criaPanel1();
    QWidget* criaTabGenerica();
    QWidget* criaTabProgramada();
    QWidget* criaTabIndustrializados();
    void criaBotoes();
    void ligaEventos();

    void preencheLinhas();
    void DBLookupComboBox1CloseUp();
    void mostraModo();
    void AjustaQntdTurnos();
    void MainTableAfterScroll();
    void DS_MainTableStateChange();
    void ativaBotoesDaOrdem();
    QVariant linha(const QString& field) const;
    bool linhaIndustrializada() const;
    bool usaGenerica() const;
    bool listaGenerica() const;
    bool temLinhaAtual() const;
    bool opMae() const;
    QVariant chaveAtual() const;
    bool localizaOrdem(const QVariant& chave);
    void reabreNaOrdemAtual();
    void DBPlanner2ItemMove(const QVariant& id, const QDateTime& inicio);
    void desfazMovimento();
    void abreEditor();
    void SpeedButton1Click();

    // Owned by the screen and deleted with it.
    std::unique_ptr<HeaderRules> headerRules_;
};

} // namespace pcp::schedule
