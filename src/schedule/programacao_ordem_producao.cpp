/*
 * Builds the production schedule window: a line selector above three tabs (a generic list, a
 * planned calendar and an industrialised board), all bound to the one MainTable dataset. FormShow
 * opens the line, parameter and employee queries, fills the line box, sets every date to the
 * server's day and calls B_LocalizaClick. That method sets MainTable's parameters from the line,
 * tab, status buttons and dates and reopens it, after which mostraModo shows the tab that fits the
 * line. vAbrindoQuery is raised while reloading or switching tabs, so the signals those changes
 * fire do not start another reload. Edits, inserts and calendar moves end by reading the list
 * again and returning to the order that was current.
 */
#include "programacao_ordem_producao.h"

#include "browser_actions.h"
#include "browser_queries.h"
#include "calendar_rules.h"
#include "closing_caption.h"
#include "header_rules.h"
#include "industrializados_grid.h"
#include "main_table_sql.h"

#include "data/order_codes.h"
#include "data/order_columns.h"
#include "editor/programacao_ordem_producao_detalhe.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/planner/dataset_planner_source.h"
#include "platform/ui/planner/planner_calendar.h"
#include "session/norta_services.h"
#include "session/session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolButton>

namespace pcp::schedule {

namespace {

// Passed to setRange in ReposicionarCalendario as the number of weeks the calendar covers, the
// span the overview button's caption names.
constexpr int kSemanasCalendario = 12;
// btnLiberarOP's two captions; MainTableAfterScroll picks between them from the current row's
// LIBERADO.
const QString kLiberarOp = QStringLiteral("&Liberar OP");
const QString kDesfazerLiberacao = QStringLiteral("&Desfazer Liberação");

// Each date box of the window shows day/month/year and opens a calendar popup.
QDateEdit* novaData(const QString& name, QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

// The format is stored on the column as given; when omitted, the column has an empty display
// format.
ui::GridColumn coluna(const QString& field, const QString& title, const QString& format = {})
{
    ui::GridColumn c(field);
    c.title = title;
    c.displayFormat = format;
    return c;
}

// The generic list is written in the colour of the order's status.
ui::CellStyle corSituacao(const db::Query& query, int row, const QString&)
{
    // Active orders are blue, concluded ones black, and every other status, such as paused, is
    // red.
    const QString situacao = query.valueAt(row, query.fieldIndex(QStringLiteral("SITUACAO"))).toString();
    ui::CellStyle style;
    style.foreground = situacao == data::situacao::Ativa       ? QColor(Qt::blue)
                       : situacao == data::situacao::Concluida ? QColor(Qt::black)
                                                               : QColor(Qt::red);
    return style;
}

QHBoxLayout* linhaDeControles(QWidget* parent, const QList<QWidget*>& controls)
{
    // Each control is reparented to `parent` before it is added, and the trailing stretch keeps
    // the row pushed to the left.
    auto* row = new QHBoxLayout;
    for (QWidget* control : controls) {
        control->setParent(parent);
        row->addWidget(control);
    }
    row->addStretch();
    return row;
}

} // namespace

TF_ProgramacaoOrdemProducao::TF_ProgramacaoOrdemProducao(QWidget* parent)
    : TF_EntryGrid5(parent),
      Q_Empresa(new db::Query(&session::Database1(), QStringLiteral("Q_Empresa"), this)),
      Q_Parametros(new db::Query(&session::Database1(), QStringLiteral("Q_Parametros"), this)),
      Q_Funcionario(new db::Query(&session::Database1(), QStringLiteral("Q_Funcionario"), this)),
      Q_StatusEncerramentoParcial(
          new db::Query(&session::Database1(), QStringLiteral("Q_StatusEncerramentoParcial"), this)),
      F_ProgramacaoOrdemProducaoDetalhe(new editor::TF_ProgramacaoOrdemProducaoDetalhe(this))
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducao"));
    setWindowTitle(QStringLiteral("Programação de Produção"));
    resize(1180, 720);
    setKeyPreview(true);

    // MainTable gets its select and UPD_MainTable its write statements from main_table_sql; the
    // lookup queries get theirs from browser_queries.
    MainTable->setSql(mainTableSql());
    UPD_MainTable = mainTableUpdateSql();
    Q_Empresa->setSql(linhasSql());
    Q_Parametros->setSql(parametrosSql());
    Q_Funcionario->setSql(funcionarioSql());
    Q_StatusEncerramentoParcial->setSql(statusEncerramentoParcialSql());
    MainTable->fieldSettings(QStringLiteral("QUANTIDADE")).displayFormat = QStringLiteral(",0");
    for (const char* peso : {"PESO_MEDIO", "PESO_TOTAL", "PESO_LIQUIDO"})
        MainTable->fieldSettings(QLatin1String(peso)).displayFormat = QStringLiteral(",0.000");

    // The toolbar buttons and the Localiza1 action must exist before ligaEventos connects to them.
    criaBotoes();
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(criaPanel1());
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(criaTabGenerica(), QStringLiteral("Genéricas"));
    PageControl1->addTab(criaTabProgramada(), QStringLiteral("Programadas"));
    PageControl1->addTab(criaTabIndustrializados(), QStringLiteral("Industrializados"));
    layout->addWidget(PageControl1, 1);
    // Runs after every tab builder, since it connects to the radio buttons, grids and calendar
    // they create.
    ligaEventos();

    // HeaderRules reaches the detail editor only through these callbacks: whether it is shown,
    // enabling its operation selector, and passing it the current status.
    OrderEditorLink editor;
    editor.shown = [this] { return F_ProgramacaoOrdemProducaoDetalhe->isVisible(); };
    editor.enableOperationSelector = [this](bool enabled) {
        F_ProgramacaoOrdemProducaoDetalhe->HabilitaOperacao(enabled);
    };
    editor.setSituacaoAtual = [this](const QString& situacao) {
        F_ProgramacaoOrdemProducaoDetalhe->setSituacaoAtual(situacao);
    };
    F_ProgramacaoOrdemProducaoDetalhe->setLinhaNavegador(Q_Empresa);
    F_ProgramacaoOrdemProducaoDetalhe->setStatusEncerramentoParcial(Q_StatusEncerramentoParcial);
    // HeaderRules holds references to the database, MainTable, Q_Empresa and Q_Parametros, which
    // is why the destructor releases it first.
    headerRules_ = std::make_unique<HeaderRules>(session::Database1(), *MainTable, *Q_Empresa, *Q_Parametros,
                                                 std::move(editor));
    // The editor's close button takes its caption from the same rule.
    F_ProgramacaoOrdemProducaoDetalhe->setarCaptionBotaoFechar = [this](QAbstractButton* button) {
        setarCaptionBotaoFechar(button);
    };
}

TF_ProgramacaoOrdemProducao::~TF_ProgramacaoOrdemProducao()
{
    // The rules object goes before anything else, while MainTable and the queries it refers to
    // still exist.
    headerRules_.reset();
    // Drops the afterScroll handler attached in ligaEventos, which captures `this` and would
    // otherwise be called on a destroyed window.
    MainTable->detachHandlers(this);
}

// ---- layout --------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducao::criaBotoes()
{
    b_copiar = ToolBar1->addButton(QStringLiteral("b_copiar"), QStringLiteral("C&opiar"));
    btnOPMae = ToolBar1->addButton(QStringLiteral("btnOPMae"), QStringLiteral("N&ova OP Mãe"));
    B_Encerrar = ToolBar1->addButton(QStringLiteral("B_Encerrar"), QStringLiteral("Encerrar"));
    B_Insumos = ToolBar1->addButton(QStringLiteral("B_Insumos"), QStringLiteral("Insumos"));
    b_fechar = ToolBar1->addButton(QStringLiteral("b_fechar"), QStringLiteral("&Fechar"));
    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Gerar Consumo"));
    btnLiberarOP = ToolBar1->addButton(QStringLiteral("btnLiberarOP"), kLiberarOp);
    // Each button's "tag" property is its index here, from 0 for B_Novo to 14 for B_Sair, and it
    // is set before OrdenaBotoesToolbar runs.
    QToolButton* const ordem[] = {B_Novo,   B_Altera,   B_Exclui,   B_Localiza, B_Pesquisa_Principal,
                                        B_Filtro, B_Print,    b_copiar,   btnOPMae,   B_Encerrar,
                                        B_Insumos, b_fechar,  SpeedButton1, btnLiberarOP, B_Sair};
    for (int tag = 0; tag < int(std::size(ordem)); ++tag)
        ordem[tag]->setProperty("tag", tag);
    session::OrdenaBotoesToolbar(*ToolBar1);

    PopupMenu1->addSeparator();
    // F9 reaches B_Localiza through ligaEventos, which clicks the button only when it is enabled.
    Localiza1 = PopupMenu1->addItem(QStringLiteral("Localiza1"), QStringLiteral("&Localiza"),
                                    QKeySequence(Qt::Key_F9));
}

QWidget* TF_ProgramacaoOrdemProducao::criaPanel1()
{
    Panel1 = new QWidget(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Items are added by preencheLinhas, each holding its line's ID_LINHA_PRODUCAO as item data.
    DBLookupComboBox1 = new QComboBox;
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    auto* row = linhaDeControles(Panel1, {new QLabel(QStringLiteral("Linha Produção")), DBLookupComboBox1});
    row->setContentsMargins(4, 2, 4, 2);
    Panel1->setLayout(row);
    return Panel1;
}

QWidget* TF_ProgramacaoOrdemProducao::criaTabGenerica()
{
    TabGenerica = new QWidget;
    TabGenerica->setObjectName(QStringLiteral("TabGenerica"));
    RadioButton1 = new QRadioButton(QStringLiteral("Ativa"));
    RadioButton2 = new QRadioButton(QStringLiteral("Concluída"));
    RadioButton3 = new QRadioButton(QStringLiteral("Pausa"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    // The first generic reload lists active orders, because B_LocalizaClick falls back to Ativa
    // when neither other button is checked.
    RadioButton1->setChecked(true);
    cxGrid1DBTableView1 = new ui::DataGrid(QStringLiteral("cxGrid1DBTableView1"), TabGenerica);
    cxGrid1DBTableView1->setDataset(
        MainTable, {coluna("ID_TABELA_PCP", "O.P.", "0"), coluna("DATA_ABERTURA", "Data Abertura"),
                    coluna("DESCRICAO", "Descrição"), coluna("DESCRICAO_FAMILIA", "Família"),
                    coluna("QUANTIDADE", "Quantidade", ",0"), coluna("PRIORIDADE", "Prioridade", "0"),
                    coluna("DESCRICAO_ORIGEM", "Origem"), coluna("DATA_ENCERRAMENTO", "Data Fechamento")});
    cxGrid1DBTableView1->datasetModel()->setCellStyle(corSituacao);
    // The generic grid is only browsed; a double-click opens the editor through abreEditor.
    cxGrid1DBTableView1->setReadOnly(true);
    auto* layout = new QVBoxLayout(TabGenerica);
    layout->addLayout(linhaDeControles(TabGenerica, {RadioButton1, RadioButton2, RadioButton3}));
    layout->addWidget(cxGrid1DBTableView1, 1);
    return TabGenerica;
}

QWidget* TF_ProgramacaoOrdemProducao::criaTabProgramada()
{
    TabProgramada = new QWidget;
    TabProgramada->setObjectName(QStringLiteral("TabProgramada"));
    cxDatePeriodo = novaData(QStringLiteral("cxDatePeriodo"), TabProgramada);
    DBPlanner2 = new ui::PlannerCalendar(TabProgramada);
    DBPlanner2->setObjectName(QStringLiteral("DBPlanner2"));
    DBPlanner2->setDayNames({"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"});
    DBPlanner2->setDateFormat(QStringLiteral("dd/MM/yyyy"));
    // CAMPO_RESOURCE is the per-instant rank computed by mainTableSql, so orders on the same date
    // get separate lanes in a stable order.
    DBWeekSource1 = new ui::DatasetPlannerSource(
        DBPlanner2, MainTable, {"ID_TABELA_PCP", "DATA_PROGRAMACAO", "CAMPO_RESOURCE", "NUMERO_DESCRICAO_OP"}, this);
    DBWeekSource1->setObjectName(QStringLiteral("DBWeekSource1"));
    DBWeekSource1->fieldsToItem = [](const db::RowRef& row, ui::PlannerItem& item) {
        // The item key comes from chaveItemCalendario; localizaOrdem reads it back, with a leading
        // 'M' marking a mother order.
        item.key = chaveItemCalendario(row);
        aparenciaItemCalendario(row, item);
    };
    // The whole twelve weeks in one frame; a click on the calendar goes back.
    auto* visaoGeral = new QToolButton(TabProgramada);
    visaoGeral->setObjectName(QStringLiteral("overviewButton"));
    visaoGeral->setText(QStringLiteral("Visão geral (12 semanas)"));
    visaoGeral->setCheckable(true);
    // The two connections keep the button and the calendar in step both ways; setChecked does not
    // emit toggled again when the state is unchanged, so they do not loop.
    connect(visaoGeral, &QToolButton::toggled, DBPlanner2, &ui::PlannerCalendar::setOverview);
    connect(DBPlanner2, &ui::PlannerCalendar::overviewChanged, visaoGeral, &QToolButton::setChecked);
    auto* layout = new QVBoxLayout(TabProgramada);
    layout->addLayout(linhaDeControles(TabProgramada, {new QLabel(QStringLiteral("Data Base")), cxDatePeriodo,
                                                       visaoGeral}));
    layout->addWidget(DBPlanner2, 1);
    return TabProgramada;
}

QWidget* TF_ProgramacaoOrdemProducao::criaTabIndustrializados()
{
    TabIndustrializados = new QWidget;
    TabIndustrializados->setObjectName(QStringLiteral("TabIndustrializados"));
    edtDataInicio = novaData(QStringLiteral("edtDataInicio"), TabIndustrializados);
    edtDataFinal = novaData(QStringLiteral("edtDataFinal"), TabIndustrializados);
    // The board is bound to MainTable and follows its cursor both ways, as the grid's own class
    // comment says.
    cxGrid2DBBandedTableView1 = new IndustrializadosGrid(MainTable, TabIndustrializados);
    b_SelecionarTodos = new QPushButton(QStringLiteral("Selecionar Todos"));
    b_DesmarcarTodos = new QPushButton(QStringLiteral("Desmarcar Todos"));
    b_InverterSelecao = new QPushButton(QStringLiteral("Inverter Seleção"));
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    // Only the select-all and clear-all buttons are offered; the invert button is built but kept
    // hidden.
    b_InverterSelecao->hide();
    auto* layout = new QVBoxLayout(TabIndustrializados);
    layout->addLayout(linhaDeControles(TabIndustrializados,
                                       {new QLabel(QStringLiteral("Período")), edtDataInicio, edtDataFinal}));
    layout->addWidget(cxGrid2DBBandedTableView1, 1);
    layout->addLayout(linhaDeControles(TabIndustrializados,
                                       {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}));
    return TabIndustrializados;
}

void TF_ProgramacaoOrdemProducao::ligaEventos()
{
    // A tab change reloads because TIPO depends on the current tab. Tab changes made by FormShow
    // and mostraModo happen under vAbrindoQuery, so they do not reload.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this] {
                if (!vAbrindoQuery)
                    B_LocalizaClick();
            }));
    // activated fires only on a user's choice, so filling the box in preencheLinhas does not
    // reload.
    connect(DBLookupComboBox1, &QComboBox::activated, this, ui::guard([this] { DBLookupComboBox1CloseUp(); }));
    // Changing status fires toggled on both the old and new button; only the one turning on
    // reloads, so there is one reload for each change.
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::toggled, this, ui::guard([this](bool on) {
                    if (on && !vAbrindoQuery)
                        B_LocalizaClick();
                }));
    connect(Localiza1, &QAction::triggered, this, ui::guard([this] {
                if (B_Localiza->isEnabled())
                    B_Localiza->click();
            }));
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guard([this] { SpeedButton1Click(); }));

    connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this, ui::guard([this] { abreEditor(); }));
    connect(cxGrid2DBBandedTableView1, &IndustrializadosGrid::rowDoubleClicked, this,
            ui::guard([this] { abreEditor(); }));
    connect(DBPlanner2, &ui::PlannerCalendar::itemSelected, this, ui::guard([this](const QVariant& id) {
                // While a reload runs, selections coming from the calendar do not move the cursor
                // or recompute the caption.
                if (vAbrindoQuery)
                    return;
                localizaOrdem(id);
                setarCaptionBotaoFechar(b_fechar);
            }));
    connect(DBPlanner2, &ui::PlannerCalendar::itemDoubleClicked, this, ui::guard([this](const QVariant& id) {
                localizaOrdem(id);
                abreEditor();
            }));
    // onItemMove is a callback, not a signal. DBPlanner2ItemMove rethrows its errors, which pass
    // through ui::guarded like the connected handlers.
    DBPlanner2->onItemMove = [this](const QVariant& id, const QDateTime& inicio) {
        ui::guarded([&] { DBPlanner2ItemMove(id, inicio); });
    };
    // Each cursor move refreshes the release caption and the enabled state of the per-order
    // buttons.
    MainTable->afterScroll.attach(this, [this](db::Query&) { MainTableAfterScroll(); });
    // The detail editor's line selector is locked while MainTable is in Edit state.
    connect(MainTable, &db::Query::stateChanged, this, [this] { DS_MainTableStateChange(); });
}

// ---- show and reload -----------------------------------------------------------------

void TF_ProgramacaoOrdemProducao::FormShow()
{
    TF_EntryGrid5::FormShow();
    Q_Empresa->close();
    // Q_Empresa opens first because Q_Parametros takes the company code from the current line
    // through linha().
    Q_Empresa->open();
    // True only when the system parameter equals 1.
    v_estoque_on_line = session::ParametroSistema(QStringLiteral("estoque_on_line")).toDouble() == 1;
    Q_Parametros->close();
    Q_Parametros->setParam(QStringLiteral("CODIGO_EMPRESA"), linha(data::linha_producao::CODIGO_EMPRESA));
    Q_Parametros->open();
    preencheLinhas();
    Q_Funcionario->close();
    Q_Funcionario->open();
    {
        // The rollback restores vAbrindoQuery when the block ends, so the tab changes inside it
        // start no reload.
        const QScopedValueRollback<bool> abrindo(vAbrindoQuery, true);
        // The first reload brings a dated line's calendar to the front in any
        // case; starting there makes that reload list the planned orders.
        PageControl1->setTabVisible(PageControl1->indexOf(TabGenerica), usaGenerica());
        PageControl1->setCurrentWidget(TabProgramada);
    }
    // All three date boxes start at the server's date, so the first reload's windows are centred
    // on that day.
    const QDate hoje = session::DataHoraServidor().date();
    for (QDateEdit* data : {cxDatePeriodo, edtDataInicio, edtDataFinal})
        data->setDate(hoje);
    // Runs after the dates are set, so the first reload uses them.
    B_LocalizaClick();
    setarCaptionBotaoFechar(b_fechar);
    // For a line that is not industrialised, B_LocalizaClick sets only DATA_BASE. These lines give
    // the day-window parameters the same dates, so they are set for later reloads.
    MainTable->setParam(QStringLiteral("DATA_INICIO"), edtDataInicio->date());
    MainTable->setParam(QStringLiteral("DATA_FINAL"), edtDataFinal->date());
    // Consumption generation is shown and enabled only when GERAR_CONSUMO_TEORICO is 1;
    // SpeedButton1Click checks isEnabled again.
    const bool consumo = session::ParametroSistema(QStringLiteral("GERAR_CONSUMO_TEORICO")).toDouble() == 1;
    SpeedButton1->setVisible(consumo);
    SpeedButton1->setEnabled(consumo);
    AjustaQntdTurnos();
    AceitaMotivo = false;
}

void TF_ProgramacaoOrdemProducao::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Every signal fired while MainTable is closed, reopened and its tab switched by mostraModo
    // finds vAbrindoQuery raised.
    const QScopedValueRollback<bool> abrindo(vAbrindoQuery, true);
    MainTable->close();
    // Concluída and Pausa map to their statuses, and any other case, such as no button checked,
    // maps to Ativa.
    MainTable->setParam(QStringLiteral("SITUACAO"), RadioButton2->isChecked()   ? data::situacao::Concluida
                                                    : RadioButton3->isChecked() ? data::situacao::Pausa
                                                                                : data::situacao::Ativa);
    // TIPO is read from the tab that is current before mostraModo switches it, so leaving the
    // generic tab turns the next reload into the planned list.
    MainTable->setParam(QStringLiteral("TIPO"), listaGenerica() ? QStringLiteral("G") : QStringLiteral("P"));
    // Only one window's parameters are set here; the other keeps its earlier values, since the SQL
    // uses both in its outer date span.
    if (linhaIndustrializada()) {
        MainTable->setParam(QStringLiteral("DATA_INICIO"), edtDataInicio->date());
        MainTable->setParam(QStringLiteral("DATA_FINAL"), edtDataFinal->date());
    } else {
        MainTable->setParam(QStringLiteral("DATA_BASE"), cxDatePeriodo->date());
    }
    MainTable->setParam(QStringLiteral("ID_LINHA_PRODUCAO"), linha(data::linha_producao::ID_LINHA_PRODUCAO));
    MainTable->open();
    // The calendar is repositioned around the base date after each reload.
    ReposicionarCalendario();
    setarCaptionBotaoFechar(b_fechar);
    mostraModo();
}

// Unlike the calendar, the generic list stays in front when the user chose
// it, so that the line's undated orders can be worked on.
bool TF_ProgramacaoOrdemProducao::listaGenerica() const
{
    // An industrialised line always gets the planned list ('P'), even when the generic parameter
    // is on.
    return usaGenerica() && !linhaIndustrializada() && PageControl1->currentWidget() == TabGenerica;
}

void TF_ProgramacaoOrdemProducao::mostraModo()
{
    const bool industrial = linhaIndustrializada();
    const bool generica = listaGenerica();
    QWidget* pagina = industrial ? TabIndustrializados : generica ? TabGenerica : TabProgramada;
    // The page to show becomes visible and current before the others hide.
    PageControl1->setTabVisible(PageControl1->indexOf(pagina), true);
    PageControl1->setCurrentWidget(pagina);
    // The generic tab exists only when USA_ORDEM_PRODUCAO_GENERICA is 1 and the line is not
    // industrialised.
    PageControl1->setTabVisible(PageControl1->indexOf(TabGenerica), usaGenerica() && !industrial);
    PageControl1->setTabVisible(PageControl1->indexOf(TabProgramada), !industrial);
    PageControl1->setTabVisible(PageControl1->indexOf(TabIndustrializados), industrial);
    // Encerrar, Insumos and Fechar are shown only on industrialised lines; ativaBotoesDaOrdem then
    // sets whether they are enabled.
    for (QToolButton* button : {B_Encerrar, B_Insumos, b_fechar})
        button->setVisible(industrial);
    // The calendar's data source is inactive while the industrialised board is shown.
    DBWeekSource1->setActive(!industrial);
    // The shift band shows only when the line's UTILIZA_TURNO_PRODUCAO is 1.
    cxGrid2DBBandedTableView1->setBandVisible(IndustrializadosGrid::Turno,
                                              linha("UTILIZA_TURNO_PRODUCAO").toDouble() == 1);
    // pagina is TabIndustrializados exactly when the line is industrialised, so the release button
    // appears only on the board.
    btnLiberarOP->setVisible(pagina == TabIndustrializados);
    ativaBotoesDaOrdem();
}

void TF_ProgramacaoOrdemProducao::ReposicionarCalendario()
{
    // posicaoCalendario, computed from the database and the base date, gives the range's first day
    // and the first column to show.
    const CalendarPosition posicao = posicaoCalendario(session::Database1(), cxDatePeriodo->date());
    DBPlanner2->setRange(posicao.primeiroDia(), kSemanasCalendario);
    DBPlanner2->setFirstVisibleColumn(posicao.primeiraColuna);
}

void TF_ProgramacaoOrdemProducao::setarCaptionBotaoFechar(QAbstractButton* button)
{
    // A mother order's number is not an order's: no order to read.
    const QVariant ordem = temLinhaAtual() && !opMae() ? MainTable->value(data::tabela_pcp::ID_TABELA_PCP) : QVariant();
    button->setText(legendaBotaoFechar(session::Database1(), *Q_Empresa, *Q_StatusEncerramentoParcial, ordem));
}

void TF_ProgramacaoOrdemProducao::AjustaQntdTurnos()
{
    // Existing shift ids are read in ascending order; the board shows only their columns, e.g. ids
    // 1 and 3 show "1o." and "3o.".
    const db::Result turnos = session::Database1().exec(
        QStringLiteral("SELECT T.ID_TURNO_PRODUCAO FROM NORTA_PCP.TURNO_PRODUCAO T ORDER BY 1 ASC"));
    QList<int> existentes;
    for (int row = 0; row < turnos.rowCount(); ++row)
        existentes << turnos.value(row, 0).toInt();
    cxGrid2DBBandedTableView1->setShiftsShown(existentes);
}

// ---- line ----------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducao::preencheLinhas()
{
    // The blocker keeps clearing and filling the box from emitting signals.
    const QSignalBlocker blocker(DBLookupComboBox1);
    DBLookupComboBox1->clear();
    const int descricao = Q_Empresa->fieldIndex(QStringLiteral("DESCRICAO"));
    const int id = Q_Empresa->fieldIndex(QStringLiteral("ID_LINHA_PRODUCAO"));
    // Item i of the box is row i of Q_Empresa, in the query's order.
    for (int row = 0; row < Q_Empresa->recordCount(); ++row)
        DBLookupComboBox1->addItem(Q_Empresa->valueAt(row, descricao).toString(), Q_Empresa->valueAt(row, id));
    // The query and the box both start on the first line, keeping them aligned; an empty query
    // leaves the box with no selection.
    if (!Q_Empresa->isEmpty())
        Q_Empresa->first();
    DBLookupComboBox1->setCurrentIndex(Q_Empresa->isEmpty() ? -1 : 0);
}

void TF_ProgramacaoOrdemProducao::DBLookupComboBox1CloseUp()
{
    // The query is positioned on the chosen line's id before the reload reads linha() values.
    Q_Empresa->locate({QStringLiteral("ID_LINHA_PRODUCAO")}, {DBLookupComboBox1->currentData()});
    B_LocalizaClick();
}

QVariant TF_ProgramacaoOrdemProducao::linha(const QString& field) const
{
    // A closed or empty line query gives null, so linhaIndustrializada is then false and the line
    // parameter is null.
    return Q_Empresa->isActive() && !Q_Empresa->isEmpty() ? Q_Empresa->value(field) : QVariant();
}

bool TF_ProgramacaoOrdemProducao::linhaIndustrializada() const
{
    return linha(data::linha_producao::TIPO_PROCESSO).toString() == data::tipo_processo::Industrializado;
}

bool TF_ProgramacaoOrdemProducao::usaGenerica() const
{
    // Requires the parameter query to hold a row whose USA_ORDEM_PRODUCAO_GENERICA equals 1.
    return Q_Parametros->isActive() && !Q_Parametros->isEmpty() &&
           Q_Parametros->value(QStringLiteral("USA_ORDEM_PRODUCAO_GENERICA")).toDouble() == 1;
}

// ---- current row ---------------------------------------------------------------------

void TF_ProgramacaoOrdemProducao::MainTableAfterOpen()
{
    TF_EntryGrid5::MainTableAfterOpen();
    // Groups start expanded after every open, and the lists of selected and released orders are
    // emptied.
    cxGrid2DBBandedTableView1->expandAll();
    vListaOPSelecionadas.clear();
    vListaAcaoLiberacao.clear();
    // Applies the current-row logic to the row the dataset opened on.
    MainTableAfterScroll();
}

void TF_ProgramacaoOrdemProducao::MainTableAfterScroll()
{
    // While orders are selected, the release caption stays as it is; otherwise it follows the
    // current row's LIBERADO.
    if (vListaOPSelecionadas.isEmpty())
        btnLiberarOP->setText(temLinhaAtual() && MainTable->asFloat(data::tabela_pcp::LIBERADO) != 0
                                  ? kDesfazerLiberacao
                                  : kLiberarOp);
    ativaBotoesDaOrdem();
}

// What acts on one order is off on mother orders (and with no row at all).
void TF_ProgramacaoOrdemProducao::ativaBotoesDaOrdem()
{
    // Disabled on mother orders and on an empty list; Imprime1 then follows B_Print.
    const bool ordem = temLinhaAtual() && !opMae();
    for (QToolButton* button : {b_copiar, B_Print, B_Insumos, B_Encerrar, b_fechar, btnLiberarOP})
        button->setEnabled(ordem);
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_ProgramacaoOrdemProducao::DS_MainTableStateChange()
{
    F_ProgramacaoOrdemProducaoDetalhe->travaLinha(MainTable->state() == db::DatasetState::Edit);
}

bool TF_ProgramacaoOrdemProducao::temLinhaAtual() const
{
    return MainTable->isActive() && !MainTable->isEmpty();
}

bool TF_ProgramacaoOrdemProducao::opMae() const
{
    // A mother order is a row whose TABELA_MAE is non-zero.
    return temLinhaAtual() && MainTable->asFloat(QStringLiteral("TABELA_MAE")) != 0;
}

QVariant TF_ProgramacaoOrdemProducao::chaveAtual() const
{
    // The current row's calendar key, in the same form localizaOrdem reads; null when there is no
    // row.
    return temLinhaAtual() ? chaveItemCalendario(db::RowRef(*MainTable, MainTable->recNo())) : QVariant();
}

// A calendar key names an order or a mother order (see chaveItemCalendario).
bool TF_ProgramacaoOrdemProducao::localizaOrdem(const QVariant& chave)
{
    // Returns false for a null key and for an empty list.
    if (chave.isNull() || !temLinhaAtual())
        return false;
    const QString texto = chave.toString();
    const bool mae = texto.startsWith(u'M');
    // "M42" becomes id 42 with TABELA_MAE 1, while a plain 42 becomes id 42 with TABELA_MAE 0, so
    // an order and a mother order sharing a number stay apart.
    const double id = mae ? texto.mid(1).toDouble() : chave.toDouble();
    return MainTable->locate({QStringLiteral("ID_TABELA_PCP"), QStringLiteral("TABELA_MAE")},
                             {id, mae ? 1.0 : 0.0});
}

// ---- calendar ------------------------------------------------------------------------

// The move goes through MainTable, so the header checks run and the new
// date is written at once; a refused move leaves the stored date alone.
void TF_ProgramacaoOrdemProducao::DBPlanner2ItemMove(const QVariant& id, const QDateTime& inicio)
{
    // When the order is not found, nothing is edited.
    if (!localizaOrdem(id))
        return;
    MainTable->edit();
    MainTable->setValue(data::tabela_pcp::DATA_PROGRAMACAO, inicio);
    try {
        MainTable->post();
    } catch (const db::DbError& e) {
        // The row is restored before any reread. On a lost connection no reopen is attempted, and
        // either way the error is rethrown.
        desfazMovimento();
        // Another planner may have moved or locked the order meanwhile: the
        // list is read again, so the calendar shows where it is now and the
        // next move starts from there.
        if (!e.isConnectionLost())
            reabreNaOrdemAtual();
        throw;
    } catch (...) {
        desfazMovimento();
        throw;
    }
}

// Refused by a check (still editing) or by the database (the change sits in
// the cache): either way the row shows its stored date again.
void TF_ProgramacaoOrdemProducao::desfazMovimento()
{
    // A check that refused the post leaves the row in edit, which cancel discards; an update
    // already cached in Browse state is undone by cancelUpdates.
    if (MainTable->state() != db::DatasetState::Browse)
        MainTable->cancel();
    else
        MainTable->cancelUpdates();
}

void TF_ProgramacaoOrdemProducao::abreEditor()
{
    // Double-clicks obey the same enabled state as the Altera button.
    if (B_Altera->isEnabled())
        B_Altera->click();
}

// ---- toolbar -------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducao::B_NovoClick()
{
    F_ProgramacaoOrdemProducaoDetalhe->NovoRegistro(*MainTable);
    // The list is reread and positioned on whatever key is current once the editor returns.
    reabreNaOrdemAtual();
}

void TF_ProgramacaoOrdemProducao::B_AlteraClick()
{
    // The mother-order editor is not there yet.
    if (opMae())
        return;
    try {
        F_ProgramacaoOrdemProducaoDetalhe->AlteraRegistro(*MainTable);
    } catch (...) {
        // A failed edit still rereads the list before the error goes on.
        reabreNaOrdemAtual();
        throw;
    }
    reabreNaOrdemAtual();
}

// The list is read again after the editor, back on the order just worked on
// (a new one once saved), so that the calendar keeps highlighting it and
// the next action finds it current.
void TF_ProgramacaoOrdemProducao::reabreNaOrdemAtual()
{
    // The key is taken before the reread; if the order is no longer listed, localizaOrdem returns
    // false and the cursor stays where reopen left it.
    const QVariant chave = chaveAtual();
    MainTable->reopen();
    localizaOrdem(chave);
}

void TF_ProgramacaoOrdemProducao::B_ExcluiClick()
{
    // Ordinary orders are deleted through the detail editor; mother orders go through ExcluiOpMae
    // below.
    if (!opMae()) {
        const QVariant chave = chaveAtual();
        try {
            F_ProgramacaoOrdemProducaoDetalhe->ExcluiRegistro(*MainTable, true);
        } catch (...) {
            // Refused: the order stays the current, highlighted one.
            localizaOrdem(chave);
            throw;
        }
        return;
    }
    // The list is reopened only when ExcluiOpMae reports success.
    if (ExcluiOpMae(session::Database1(), MainTable->asFloat(data::tabela_pcp::ID_TABELA_PCP)))
        MainTable->reopen();
}

void TF_ProgramacaoOrdemProducao::SpeedButton1Click()
{
    // The button is disabled when GERAR_CONSUMO_TEORICO is off, so nothing runs.
    if (!SpeedButton1->isEnabled())
        return;
    // Consumption is generated for the line's company code and the base date; the list is reloaded
    // only on success.
    if (GerarConsumoTeorico(session::Database1(), linha(data::linha_producao::CODIGO_EMPRESA).toDouble(), cxDatePeriodo->date()))
        B_LocalizaClick();
}

} // namespace pcp::schedule
