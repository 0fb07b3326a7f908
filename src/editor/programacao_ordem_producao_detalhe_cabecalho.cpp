// The order editor's controls: header, toolbar buttons and tabs, and the
// wiring of the header's events.

#include "programacao_ordem_producao_detalhe.h"

#include "editor_controls.h"
#include "tabs/aba_beneficiamento_externo.h"
#include "tabs/aba_escala_abate.h"
#include "tabs/aba_fechamento.h"
#include "tabs/aba_insumos.h"
#include "tabs/aba_itens_produzir.h"
#include "tabs/aba_materia_prima.h"
#include "tabs/aba_mix_corte.h"
#include "tabs/aba_sobra.h"

#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

namespace pcp::editor {

namespace {

// Builds one of the header's "..." look-up buttons; the parent widget owns it, and the object name
// lets later code find the button by name.
QToolButton* botaoPesquisa(const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    return b;
}

// Plain caption label owned by the parent, used for the header's static texts.
QLabel* rotulo(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// F3 in a look-up field runs its search button when that is enabled.
void pesquisaComF3(QWidget* field, QToolButton* button)
{
    // Qt::WidgetShortcut makes F3 fire only while this field has focus, so each look-up field
    // reaches only its own button. The shortcut is a child of the field and goes away with it. The
    // button is the connection's context, so the lambda is dropped if the button is destroyed
    // first. A disabled button is not clicked, so F3 cannot bypass a locked search.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), field, nullptr, nullptr, Qt::WidgetShortcut);
    QObject::connect(f3, &QShortcut::activated, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

} // namespace

// Only creates the header controls and places them in Panel1's grid; none are bound to data here.
// ligaCabecalho and ligaEventos dereference these members later, so this must run before them.
// Rows: 0 order id, opening date and status banner; 1 line; 2 description; 3 date and priority; 4
// family; 5 justification; 6 reception; 7 shifts and slaughter-lot flag; 8 closing dates. The
// operation group sits beside rows 1 to 4.
QWidget* TF_ProgramacaoOrdemProducaoDetalhe::criaCabecalho()
{
    Panel1 = new QWidget(body());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(6, 4, 6, 4);

    DBText4 = new DBText(QStringLiteral("DBText4"), Panel1);
    // Same "0" display format that ligaCabecalho gives the code fields, so the order id is shown
    // as plain digits.
    DBText4->setDisplayFormat(QStringLiteral("0"));
    DBText6 = new DBText(QStringLiteral("DBText6"), Panel1);
    lblCor = new QLabel(Panel1);
    lblCor->setObjectName(QStringLiteral("lblCor"));
    // Without auto-fill the label would not paint its palette background, so the gray banner needs
    // it. DBText7 is a child of lblCor placed in its own layout, so the status text sits centered
    // on that colored strip.
    lblCor->setAutoFillBackground(true);
    lblCor->setPalette(QPalette(Qt::gray));
    lblCor->setMinimumHeight(24);
    DBText7 = new DBText(QStringLiteral("DBText7"), lblCor);
    DBText7->setAlignment(Qt::AlignCenter);
    auto* banner = new QHBoxLayout(lblCor);
    banner->setContentsMargins(4, 2, 4, 2);
    banner->addWidget(DBText7);
    QFont negrito = DBText7->font();
    negrito.setBold(true);
    DBText7->setFont(negrito);
    grid->addWidget(rotulo(QStringLiteral("OP"), Panel1), 0, 0);
    grid->addWidget(DBText4, 0, 1);
    grid->addWidget(rotulo(QStringLiteral("Abertura"), Panel1), 0, 2);
    grid->addWidget(DBText6, 0, 3);
    // The banner spans columns 4 and 5 of row 0, above the operation group's column.
    grid->addWidget(lblCor, 0, 4, 1, 2);

    DBEdit6 = new ui::DBEdit(QStringLiteral("DBEdit6"), Panel1);
    b_linha = botaoPesquisa(QStringLiteral("b_linha"), Panel1);
    DBText8 = new DBText(QStringLiteral("DBText8"), Panel1);
    grid->addWidget(rotulo(QStringLiteral("Linha"), Panel1), 1, 0);
    grid->addWidget(DBEdit6, 1, 1);
    grid->addWidget(b_linha, 1, 2);
    grid->addWidget(DBText8, 1, 3, 1, 2);

    DBEdit4 = new ui::DBEdit(QStringLiteral("DBEdit4"), Panel1);
    DBEdit4->setValidator(new UpperCaseValidator(DBEdit4));
    grid->addWidget(rotulo(QStringLiteral("Descrição"), Panel1), 2, 0);
    grid->addWidget(DBEdit4, 2, 1, 1, 4);

    AdrockDBDateTimeEdit1 = new ui::DBDateEdit(QStringLiteral("AdrockDBDateTimeEdit1"), Panel1);
    lblPrioridade = rotulo(QStringLiteral("Prioridade"), Panel1);
    DBEdit5 = new ui::DBEdit(QStringLiteral("DBEdit5"), Panel1);
    grid->addWidget(rotulo(QStringLiteral("Data Programação"), Panel1), 3, 0);
    grid->addWidget(AdrockDBDateTimeEdit1, 3, 1);
    grid->addWidget(lblPrioridade, 3, 2);
    grid->addWidget(DBEdit5, 3, 3);

    DBEdit1 = new ui::DBEdit(QStringLiteral("DBEdit1"), Panel1);
    b_familia = botaoPesquisa(QStringLiteral("b_familia"), Panel1);
    DBText1 = new DBText(QStringLiteral("DBText1"), Panel1);
    grid->addWidget(rotulo(QStringLiteral("Família"), Panel1), 4, 0);
    grid->addWidget(DBEdit1, 4, 1);
    grid->addWidget(b_familia, 4, 2);
    grid->addWidget(DBText1, 4, 3, 1, 2);

    cxDBRadioGroup1 = new DBRadioGroup(QStringLiteral("cxDBRadioGroup1"), QStringLiteral("Operação"), Panel1);
    // Column 5, rows 1 to 4: the operation choices sit to the right of the line, description, date
    // and family rows.
    grid->addWidget(cxDBRadioGroup1, 1, 5, 4, 1);

    lblJustificativa = rotulo(QStringLiteral("Justificativa"), Panel1);
    DBMemo1 = new ui::DBMemo(QStringLiteral("DBMemo1"), Panel1);
    // Caps the justification memo so the header does not take height from the tabs below.
    DBMemo1->setMaximumHeight(48);
    grid->addWidget(lblJustificativa, 5, 0);
    grid->addWidget(DBMemo1, 5, 1, 1, 5);

    pnlRecepcaoProdutos = new QWidget(Panel1);
    pnlRecepcaoProdutos->setObjectName(QStringLiteral("pnlRecepcaoProdutos"));
    DBEditRecepcaoProdiuto = new ui::DBEdit(QStringLiteral("DBEditRecepcaoProdiuto"), pnlRecepcaoProdutos);
    b_pesquisarecepcao = botaoPesquisa(QStringLiteral("b_pesquisarecepcao"), pnlRecepcaoProdutos);
    DBTextRecepcaoProdutos = new DBText(QStringLiteral("DBTextRecepcaoProdutos"), pnlRecepcaoProdutos);
    auto* recepcao = new QHBoxLayout(pnlRecepcaoProdutos);
    recepcao->setContentsMargins(0, 0, 0, 0);
    recepcao->addWidget(rotulo(QStringLiteral("Ordem Recebimento"), pnlRecepcaoProdutos));
    recepcao->addWidget(DBEditRecepcaoProdiuto);
    recepcao->addWidget(b_pesquisarecepcao);
    recepcao->addWidget(DBTextRecepcaoProdutos, 1);
    grid->addWidget(pnlRecepcaoProdutos, 6, 0, 1, 6);

    pnlTurnoProducao = new QWidget(Panel1);
    pnlTurnoProducao->setObjectName(QStringLiteral("pnlTurnoProducao"));
    auto* turnos = new QHBoxLayout(pnlTurnoProducao);
    turnos->setContentsMargins(0, 0, 0, 0);
    turnos->addWidget(rotulo(QStringLiteral("Turno"), pnlTurnoProducao));
    // Pointers to the four member pointers, so the loop below can store box n in chkTurnoN through
    // index n-1. For example, n = 3 creates "chkTurno3", captioned "3º", and stores it in
    // chkTurno3.
    ui::DBCheckBox** caixas[] = {&chkTurno1, &chkTurno2, &chkTurno3, &chkTurno4};
    for (int n = 1; n <= 4; ++n) {
        auto* box = new ui::DBCheckBox(QStringLiteral("chkTurno%1").arg(n), pnlTurnoProducao);
        box->setText(QStringLiteral("%1º").arg(n));
        turnos->addWidget(box);
        *caixas[n - 1] = box;
    }
    // Stretch keeps the shift boxes packed to the left of the panel.
    turnos->addStretch();

    pnlLoteAbateEtiqueta = new QWidget(Panel1);
    pnlLoteAbateEtiqueta->setObjectName(QStringLiteral("pnlLoteAbateEtiqueta"));
    DBCheckBoxObrigatorioLoteAbate = new ui::DBCheckBox(QStringLiteral("DBCheckBoxObrigatorioLoteAbate"),
                                                        pnlLoteAbateEtiqueta);
    DBCheckBoxObrigatorioLoteAbate->setText(QStringLiteral("Obrigatório Lote Abate nas Etiquetas produzidas"));
    (new QHBoxLayout(pnlLoteAbateEtiqueta))->addWidget(DBCheckBoxObrigatorioLoteAbate);
    // Row 7 is shared: shifts take columns 0 to 2 and the slaughter-lot flag takes columns 3 to 5.
    grid->addWidget(pnlTurnoProducao, 7, 0, 1, 3);
    grid->addWidget(pnlLoteAbateEtiqueta, 7, 3, 1, 3);

    // Created without a parent; the grid takes it over at addLayout below. These three texts are
    // bound to Q_Status in ligaEventos, not to MainTable.
    auto* status = new QHBoxLayout;
    dbtEncerramento = new DBText(QStringLiteral("dbtEncerramento"), Panel1);
    dbtFechamento = new DBText(QStringLiteral("dbtFechamento"), Panel1);
    dbtUserFechamento = new DBText(QStringLiteral("dbtUserFechamento"), Panel1);
    status->addWidget(rotulo(QStringLiteral("Encerramento"), Panel1));
    status->addWidget(dbtEncerramento);
    status->addWidget(rotulo(QStringLiteral("Fechamento"), Panel1));
    status->addWidget(dbtFechamento);
    status->addWidget(dbtUserFechamento);
    status->addStretch();
    grid->addLayout(status, 8, 0, 1, 6);
    // Column 4 takes all extra width, so the description texts beside the look-ups grow with the
    // window.
    grid->setColumnStretch(4, 1);
    return Panel1;
}

// Creates the tabs in their first order and pulls out the datasets the editor works on. TabSobra
// is given TabMateriaPrima's Q_MateriaPrima, so leftovers and raw materials share one dataset, and
// the raw-material tab must be created first. The two dataset pointers and textoItemTabelaPCP are
// copied from the tabs only after those tabs exist.
QWidget* TF_ProgramacaoOrdemProducaoDetalhe::criaAbas()
{
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // One database handle is shared by every tab that runs its own queries.
    db::Database& database = session::Database1();
    TabMixCorte = new AbaMixCorte(PageControl1);
    TabEscalaAbate = new AbaEscalaAbate(database, PageControl1);
    TabMateriaPrima = new AbaMateriaPrima(database, PageControl1);
    TabSobra = new AbaSobra(TabMateriaPrima->Q_MateriaPrima, PageControl1);
    TabItensProduzir = new AbaItensProduzir(database, PageControl1);
    tb_BeneficiamentoEx = new AbaBeneficiamentoExterno(PageControl1);
    // The two inputs tabs are the same class with different setups; the header notes that both
    // show Q_Insumos.
    tbInsumos = new AbaInsumos(AbaInsumos::insumos(), PageControl1);
    tbOutrosInsumosConjunto = new AbaInsumos(AbaInsumos::conjunto(), PageControl1);
    tbFechamento = new AbaFechamento(database, PageControl1);
    // An "&" in a title marks its Alt mnemonic, e.g. "Esc&ala Abate" is reached with Alt+A and
    // "Fe&chamento" with Alt+C.
    PageControl1->addTab(TabMixCorte, QStringLiteral("Mix Corte "));
    PageControl1->addTab(TabEscalaAbate, QStringLiteral("Esc&ala Abate"));
    PageControl1->addTab(TabMateriaPrima, QStringLiteral("&Matéria-Prima"));
    PageControl1->addTab(TabSobra, QStringLiteral("Sobras"));
    PageControl1->addTab(TabItensProduzir, QStringLiteral("I&tens a Produzir"));
    PageControl1->addTab(tb_BeneficiamentoEx, QStringLiteral("Beneficiamento Externo"));
    PageControl1->addTab(tbInsumos, QStringLiteral("&Outros Insumos"));
    PageControl1->addTab(tbOutrosInsumosConjunto, QStringLiteral("Outros Insumos (Prod. Conjunta)"));
    PageControl1->addTab(tbFechamento, QStringLiteral("Fe&chamento"));
    // textoItemTabelaPCP keeps the items tab's textoOriginal as it stood at construction.
    Q_ItemTabelaPCP = TabItensProduzir->Q_ItemTabelaPCP;
    Q_MateriaPrima = TabMateriaPrima->Q_MateriaPrima;
    textoItemTabelaPCP = TabItensProduzir->textoOriginal;
    return PageControl1;
}

// Both closing buttons carry the caption "&Encerrar Produção"; b_encerrarOpTendal starts hidden,
// so at first only b_EncerrarFechamento shows.
void TF_ProgramacaoOrdemProducaoDetalhe::criaBotoes()
{
    b_EncerrarFechamento = ToolBar1->addButton(QStringLiteral("b_EncerrarFechamento"),
                                               QStringLiteral("&Encerrar Produção"));
    b_encerrarOpTendal = ToolBar1->addButton(QStringLiteral("b_encerrarOpTendal"),
                                             QStringLiteral("&Encerrar Produção"));
    B_Fechar = ToolBar1->addButton(QStringLiteral("B_Fechar"), QStringLiteral("&Fechar"));
    B_LiberarProgramacao = ToolBar1->addButton(QStringLiteral("B_LiberarProgramacao"), QStringLiteral("&Liberar OP"),
                                               QStringLiteral("Liberar a OP para a Produção"));
    b_encerrarOpTendal->hide();
    // Each button receives its index in this array as the dynamic property "tag": B_Novo 0,
    // B_Grava 1, up to B_Sair 6.
    QToolButton* const ordem[] = {B_Novo, B_Grava, b_EncerrarFechamento, b_encerrarOpTendal, B_Fechar,
                                  B_LiberarProgramacao, B_Sair};
    for (int tag = 0; tag < int(std::size(ordem)); ++tag)
        ordem[tag]->setProperty("tag", tag);
}

// Binds the header controls to MainTable, the browser's current row, so MainTable must be set
// before this runs.
void TF_ProgramacaoOrdemProducaoDetalhe::ligaCabecalho()
{
    // Pairs each editable header control with the MainTable field it edits.
    const QList<std::pair<QWidget*, QString>> campos = {
        {DBEdit6, "ID_LINHA_PRODUCAO"}, {DBEdit4, "DESCRICAO"},       {AdrockDBDateTimeEdit1, "DATA_PROGRAMACAO"},
        {DBEdit5, "PRIORIDADE"},        {DBEdit1, "CODIGO_FAMILIA"}, {DBEditRecepcaoProdiuto, "ID_RECEPCAO_PRODUTO"}};
    // Codes read as typed, without thousands separators.
    for (const char* codigo : {"ID_LINHA_PRODUCAO", "CODIGO_FAMILIA", "ID_RECEPCAO_PRODUTO"})
        if (MainTable->fieldSettings(QLatin1String(codigo)).displayFormat.isEmpty())
            MainTable->fieldSettings(QLatin1String(codigo)).displayFormat = QStringLiteral("0");
    for (const auto& [control, field] : campos)
        static_cast<ui::DBEdit*>(control)->bind(MainTable, field);
    DBMemo1->bind(MainTable, QStringLiteral("JUSTIFICATIVA_REPROCESSO"));
    cxDBRadioGroup1->bind(MainTable, QStringLiteral("OPERACAO"));
    DBCheckBoxObrigatorioLoteAbate->bind(MainTable, QStringLiteral("LOTE_ABATE_ETIQUETA"));
    ui::DBCheckBox* const caixas[] = {chkTurno1, chkTurno2, chkTurno3, chkTurno4};
    for (int n = 1; n <= 4; ++n)
        caixas[n - 1]->bind(MainTable, QStringLiteral("TURNO%1").arg(n));
    // Read-only texts, including the line, family and supplier names that the look-ups fill in.
    const QList<std::pair<DBText*, QString>> textos = {
        {DBText4, "ID_TABELA_PCP"},        {DBText6, "DATA_ABERTURA"},          {DBText8, "DESCRICAO_LINHA"},
        {DBText1, "DESCRICAO_FAMILIA"},    {DBText7, "SITUACAO_TABELA_PCP"},    {DBTextRecepcaoProdutos, "NOME_FORNECEDOR"}};
    for (const auto& [text, field] : textos)
        text->bind(MainTable, field);
    // Records MainTable as the query the header controls are now bound to.
    ligadoA_ = MainTable;
}

// Wires the header's events and binds the closing dates to Q_Status, so Q_Status must exist before
// this runs. The dates follow Q_Status's current row, not the order row.
void TF_ProgramacaoOrdemProducaoDetalhe::ligaEventos()
{
    dbtEncerramento->bind(Q_Status, QStringLiteral("DATA_ENCERRAMENTO"));
    dbtFechamento->bind(Q_Status, QStringLiteral("DATA_FECHAMENTO"));
    dbtUserFechamento->bind(Q_Status, QStringLiteral("USUARIO_FECHAMENTO"));
    // Look-ups and the date rule run when focus leaves the field, not on each keystroke.
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    DBEditRecepcaoProdiuto->onExit = [this] { DBEditRecepcaoProdiutoExit(); };
    AdrockDBDateTimeEdit1->onExit = [this] { AdrockDBDateTimeEdit1Exit(); };
    connect(b_familia, &QToolButton::clicked, this, ui::guard([this] { b_familiaClick(); }));
    connect(b_pesquisarecepcao, &QToolButton::clicked, this, ui::guard([this] { b_pesquisarecepcaoClick(); }));
    // F3 is wired only for the family and reception fields; b_linha gets no shortcut here.
    pesquisaComF3(DBEdit1, b_familia);
    pesquisaComF3(DBEditRecepcaoProdiuto, b_pesquisarecepcao);
    // The operation rule runs on every change of the choice, although the handler is named Exit.
    cxDBRadioGroup1->onChange = [this] { cxDBRadioGroup1Exit(); };
    ui::DBCheckBox* const caixas[] = {chkTurno1, chkTurno2, chkTurno3, chkTurno4};
    // Each box captures its shift number, so chkTurnoClick gets 1 to 4 together with the new
    // checked state.
    for (int n = 1; n <= 4; ++n)
        connect(caixas[n - 1], &QCheckBox::clicked, this,
                ui::guard([this, n](bool marcado) { chkTurnoClick(n, marcado); }));
    // Switching tabs runs PageControl1Change, including switches made from code.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this] { PageControl1Change(); }));
}

} // namespace pcp::editor
