/*
 * Builds the test fixtures for the framework tests: a scratch table public.fw_item, recreated with
 * three rows, an entry screen listing it in a grid, and a detail form whose data controls are
 * bound to the list's query. The list screen's new, change and delete handlers hand the work to
 * the detail form and then reopen the main query, so the grid shows the table as it now is.
 * openTesteCadastro recreates the table before it builds the screen, so each opening starts from
 * the same rows.
 */
#include "test_screens.h"

#include "platform/db/database.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace pcp::framework_test {

void createScratchTable(db::Database& database)
{
    // Dropping and recreating restarts the serial ids, so the rows get ids 1 to 3 each time:
    // Picanha, Alcatra, Costela D'Ouro.
    database.exec(QStringLiteral("DROP TABLE IF EXISTS public.fw_item"));
    database.exec(QStringLiteral(
        "CREATE TABLE public.fw_item (id serial PRIMARY KEY, nome text NOT NULL,"
        " peso numeric CHECK (peso >= 0), data timestamp(0), ativo smallint, obs text)"));
    // Alcatra has no date, no row has obs, and the peso check refuses negative weights.
    database.exec(QStringLiteral(
        "INSERT INTO public.fw_item (nome, peso, data, ativo) VALUES"
        " ('Picanha', 1.5, '2026-12-01', 1), ('Alcatra', 2.25, NULL, 0),"
        " ('Costela D''Ouro', 3, '2026-12-03', 1)"));
}

TF_TesteCadastroDetalhe::TF_TesteCadastroDetalhe(QWidget* parent)
    : TF_DetailGrid5(parent),
      Edit_Nome(new ui::DBEdit(QStringLiteral("Edit_Nome"), body())),
      Edit_Peso(new ui::DBEdit(QStringLiteral("Edit_Peso"), body())),
      Edit_Data(new ui::DBDateEdit(QStringLiteral("Edit_Data"), body())),
      Check_Ativo(new ui::DBCheckBox(QStringLiteral("Check_Ativo"), body())),
      Memo_Obs(new ui::DBMemo(QStringLiteral("Memo_Obs"), body()))
{
    setObjectName(QStringLiteral("F_TesteCadastroDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes do Item"));
    Check_Ativo->setText(QStringLiteral("Ativo"));
    auto* layout = new QFormLayout(body());
    layout->addRow(QStringLiteral("Nome"), Edit_Nome);
    layout->addRow(QStringLiteral("Peso"), Edit_Peso);
    layout->addRow(QStringLiteral("Data"), Edit_Data);
    layout->addRow(QString(), Check_Ativo);
    layout->addRow(QStringLiteral("Observação"), Memo_Obs);
    FirstTabField = Edit_Nome;
}

// Binds each control to a field of the given query by its upper-case name; the query must have
// those fields.
void TF_TesteCadastroDetalhe::bindTo(db::Query* query)
{
    Edit_Nome->bind(query, QStringLiteral("NOME"));
    Edit_Peso->bind(query, QStringLiteral("PESO"));
    Edit_Data->bind(query, QStringLiteral("DATA"));
    Check_Ativo->bind(query, QStringLiteral("ATIVO"));
    Memo_Obs->bind(query, QStringLiteral("OBS"));
}

TF_TesteCadastro::TF_TesteCadastro(QWidget* parent)
    : TF_EntryGrid5(parent),
      Grid(new ui::DataGrid(QStringLiteral("Grid"), body())),
      F_TesteCadastroDetalhe(new TF_TesteCadastroDetalhe(this))
{
    setObjectName(QStringLiteral("F_TesteCadastro"));
    setWindowTitle(QStringLiteral("Cadastro de Itens"));
    setKeyPreview(true);
    // The list query has the same SELECT tmp.* FROM ( ... )tmp form as the base in the query-text
    // tests.
    MainTable->setSql(QStringLiteral("SELECT tmp.*\n"
                                     "FROM (\n"
                                     "SELECT id, nome, peso, data, ativo, obs FROM public.fw_item\n"
                                     ")tmp"));
    // Parameters are named after the upper-case fields; modify and delete find the row through
    // :OLD_ID.
    UPD_MainTable.insertSql = QStringLiteral(
        "INSERT INTO public.fw_item (nome, peso, data, ativo, obs)"
        " VALUES (:NOME, :PESO, :DATA, :ATIVO, :OBS)");
    UPD_MainTable.modifySql = QStringLiteral(
        "UPDATE public.fw_item SET nome = :NOME, peso = :PESO, data = :DATA, ativo = :ATIVO,"
        " obs = :OBS WHERE id = :OLD_ID");
    UPD_MainTable.deleteSql = QStringLiteral("DELETE FROM public.fw_item WHERE id = :OLD_ID");
    MainTable->fieldSettings(QStringLiteral("NOME")).displayLabel = QStringLiteral("Nome");
    MainTable->fieldSettings(QStringLiteral("PESO")).displayFormat = QStringLiteral(",0.000");

    // Only the ativo column gets a title and a check box; the other columns are given by field
    // name alone.
    ui::GridColumn ativo;
    ativo.field = QStringLiteral("ativo");
    ativo.title = QStringLiteral("Ativo");
    ativo.checkBox = true;
    Grid->setDataset(MainTable, {{QStringLiteral("id")}, {QStringLiteral("nome")},
                                 {QStringLiteral("peso")}, {QStringLiteral("data")}, ativo});
    connect(Grid, &ui::DataGrid::titleClicked, this,
            ui::guard([this](int column) { CliqueTitulo(Grid, column); }));
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(Grid);
    // The detail form's controls read and write the same query the grid shows.
    F_TesteCadastroDetalhe->bindTo(MainTable);
    resize(640, 400);
}

void TF_TesteCadastro::B_NovoClick()
{
    F_TesteCadastroDetalhe->NovoRegistro(*MainTable);
    // Reopening after each action reloads the grid from the table.
    MainTable->reopen();
}

void TF_TesteCadastro::B_AlteraClick()
{
    F_TesteCadastroDetalhe->AlteraRegistro(*MainTable);
    MainTable->reopen();
}

void TF_TesteCadastro::B_ExcluiClick()
{
    F_TesteCadastroDetalhe->ExcluiRegistro(*MainTable, true);
    MainTable->reopen();
}

void TF_TesteCadastro::B_LocalizaClick()
{
    TF_EntryGrid5::B_LocalizaClick();
    // Runs the base class's search, then reopens the main query.
    MainTable->reopen();
}

QWidget* openTesteCadastro()
{
    createScratchTable(session::Database1());
    auto* screen = new TF_TesteCadastro();
    // Closing the screen deletes it, so the caller keeps the pointer only while the screen is
    // open.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    return screen;
}

} // namespace pcp::framework_test
