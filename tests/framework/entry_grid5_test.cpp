/*
 * Exercises the browse screen of the test register: which buttons and menu items are enabled under
 * each permission set, and how the global filter rewrites MainTable's SQL. The filter helper
 * queues a callback that records the criteria the dialog offers, replaces them and confirms or
 * cancels, and then clicks B_Filtro to open it. Each filter test checks the resulting SQL text,
 * the stored Q_Criterio_Filtro2 and the names listed, and an invalid filter must leave the earlier
 * query and criteria as they were.
 */
#include "framework_fixture.h"

#include "framework/filtro_global2.h"
#include "framework/query_text.h"
#include "platform/ui/data_grid.h"

#include <QAction>
#include <QToolButton>

using namespace pcp;
using framework::TF_FiltroGlobal2;
using framework_test::TF_TesteCadastro;
using ui::Criterion;

namespace {

class BrowseTest : public FrameworkTest {
protected:
    TF_TesteCadastro* showBrowse()
    {
        auto* browse = new TF_TesteCadastro();
        browse->setAttribute(Qt::WA_DeleteOnClose);
        browse->show();
        return browse;
    }

    // Opens the filter, checks what it offers, and confirms or cancels it.
    void filter(TF_TesteCadastro* browse, const QList<Criterion>& criteria, bool confirm = true)
    {
        // The callback captures criteria and confirm by value and the fixture through this, so it
        // stores the criteria found in the dialog into offered before replacing them.
        whenShown([=, this] {
            offered = browse->F_FiltroGlobal2->criteria();
            browse->F_FiltroGlobal2->setCriteria(criteria);
            (confirm ? browse->F_FiltroGlobal2->B_OK : browse->F_FiltroGlobal2->B_Cancela)->click();
        });
        browse->B_Filtro->click();
    }

    // Reads the nome column of every row in dataset order.
    static QStringList names(const db::Query& q)
    {
        QStringList result;
        for (int r = 0; r < q.recordCount(); ++r)
            result << q.valueAt(r, q.fieldIndex("nome")).toString();
        return result;
    }

    QList<Criterion> offered;
};

struct ButtonCase {
    const char* name;
    // Nonzero values deny inserts, updates or deletes respectively, as passed to setPermissions.
    int noInsert, noUpdate, noDelete;
    bool emptyTable;
    // Expected enabled state of each button, and of its matching menu item.
    bool novo, altera, exclui, print;
};

class ButtonStates : public BrowseTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonStates, FollowPermissionsAndRows)
{
    const ButtonCase& c = GetParam();
    if (c.emptyTable)
        session::Database1().exec("DELETE FROM public.fw_item");
    setPermissions(c.noInsert, c.noUpdate, c.noDelete);
    TF_TesteCadastro* browse = showBrowse();
    EXPECT_EQ(browse->B_Novo->isEnabled(), c.novo);
    EXPECT_EQ(browse->B_Altera->isEnabled(), c.altera);
    EXPECT_EQ(browse->B_Exclui->isEnabled(), c.exclui);
    EXPECT_EQ(browse->B_Print->isEnabled(), c.print);
    EXPECT_EQ(browse->Novo1->isEnabled(), c.novo);
    EXPECT_EQ(browse->Altera1->isEnabled(), c.altera);
    EXPECT_EQ(browse->Exclui1->isEnabled(), c.exclui);
    EXPECT_EQ(browse->Imprime1->isEnabled(), c.print);
}

// Denying updates still leaves Altera enabled, and an empty table disables Altera, Exclui and
// Print while Novo stays enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonStates,
    ::testing::Values(ButtonCase{"all_allowed", 0, 0, 0, false, true, true, true, true},
                      ButtonCase{"no_insert", 1, 0, 0, false, false, true, true, true},
                      ButtonCase{"no_update_still_changes", 0, 1, 0, false, true, true, true, true},
                      ButtonCase{"no_delete", 0, 0, 1, false, true, true, false, true},
                      ButtonCase{"no_rows", 0, 0, 0, true, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Recomputing the button states must not show or enable a button that was hidden.
TEST_F(BrowseTest, AHiddenButtonIsNeverTouched)
{
    TF_TesteCadastro* browse = showBrowse();
    browse->B_Exclui->hide();
    browse->B_Exclui->setEnabled(false);
    browse->Ativa_Desativa_Botoes();
    EXPECT_TRUE(browse->B_Exclui->isHidden());
    EXPECT_FALSE(browse->B_Exclui->isEnabled());
}

// A second filter replaces the first instead of adding to it: the marker appears once and is
// followed only by the new WHERE lines, and reopening the dialog offers the criteria confirmed the
// first time.
TEST_F(BrowseTest, FilteringTwiceReplacesTheEarlierFilterAndKeepsTheCriteria)
{
    TF_TesteCadastro* browse = showBrowse();
    filter(browse, {{"E", "nome", "INICIADO", "P", ""}});
    const QList<Criterion> second = {{"E", "peso", "MAIOR", "2", ""}, {"OU", "nome", "IGUAL", "Picanha", ""}};
    filter(browse, second);

    EXPECT_EQ(offered, (QList<Criterion>{{"E", "nome", "INICIADO", "P", ""}}));
    EXPECT_EQ(browse->Q_Criterio_Filtro2, second);
    const QStringList sql = browse->MainTable->sql();
    EXPECT_EQ(sql.count(framework::kWhereMarker), 1);
    EXPECT_EQ(sql.mid(sql.indexOf(framework::kWhereMarker)),
              (QStringList{framework::kWhereMarker, "WHERE ", "  \"peso\" > 2", "OR  \"nome\" = 'Picanha'"}));
    EXPECT_EQ(names(*browse->MainTable), (QStringList{"Picanha", "Alcatra", "Costela D'Ouro"}));
}

// Clicking the nome column title sorts by it, and the ORDER BY line stays last after the WHERE
// clause is rebuilt.
TEST_F(BrowseTest, AnOrderingChosenByTitleSurvivesAFilter)
{
    TF_TesteCadastro* browse = showBrowse();
    browse->CliqueTitulo(browse->Grid, browse->Grid->datasetModel()->columnOfField("nome"));
    filter(browse, {{"E", "ativo", "IGUAL", "1", ""}});
    EXPECT_EQ(browse->MainTable->sql().last(), "ORDER BY \"nome\"");
    EXPECT_EQ(names(*browse->MainTable), (QStringList{"Costela D'Ouro", "Picanha"}));
}

TEST_F(BrowseTest, AQuoteInATextValueIsMatchedLiterally)
{
    TF_TesteCadastro* browse = showBrowse();
    filter(browse, {{"E", "nome", "IGUAL", "Costela D'Ouro", ""}});
    EXPECT_EQ(names(*browse->MainTable), QStringList{"Costela D'Ouro"});
    // The quote ends neither the query nor any statement; the table still holds its three rows.
    EXPECT_EQ(observe("select count(*) from public.fw_item"), "3");
}

// A backslash is an ordinary character; "%" and "_" are wild cards, as the
// plant's users know them. No value ends in a database error.
TEST_F(BrowseTest, PatternValuesMatchBackslashesLiterally)
{
    session::Database1().exec(
        "INSERT INTO public.fw_item (nome) VALUES ('Corte A\\B'), ('Corte \\'), ('Corte 50% magro'),"
        " ('Corte 50 magro'), ('Corte_1'), ('CorteX1')");
    // Each case is a LIKE-style operator, the typed value and the names it must list. "50%magro"
    // also matches "Corte 50 magro", "e_1" matches "CorteX1", and "FINALIZADO" with "%" lists all
    // nine rows.
    struct Case {
        const char* op;
        const char* value;
        QStringList names;
    } cases[] = {
        {"CONTENDO", "\\", {"Corte A\\B", "Corte \\"}},
        {"FINALIZADO", "\\", {"Corte \\"}},
        {"INICIADO", "Corte A\\", {"Corte A\\B"}},
        {"CONTENDO", "A\\B", {"Corte A\\B"}},
        {"CONTENDO", "50%magro", {"Corte 50% magro", "Corte 50 magro"}},
        {"CONTENDO", "e_1", {"Corte_1", "CorteX1"}},
        {"INICIADO", "Corte_", {"Corte A\\B", "Corte \\", "Corte 50% magro", "Corte 50 magro", "Corte_1",
                             "CorteX1"}},
        {"FINALIZADO", "%", {"Picanha", "Alcatra", "Costela D'Ouro", "Corte A\\B", "Corte \\", "Corte 50% magro",
                             "Corte 50 magro", "Corte_1", "CorteX1"}},
    };
    TF_TesteCadastro* browse = showBrowse();
    for (const Case& c : cases) {
        filter(browse, {{"E", "nome", c.op, c.value, ""}});
        // No pattern may raise a message; dialogs is cleared so each case is checked on its own.
        EXPECT_TRUE(dialogs.texts().isEmpty()) << c.op << " " << c.value << ": " << dialogs.texts().join(' ').toStdString();
        dialogs.clear();
        EXPECT_TRUE(browse->MainTable->isActive()) << c.op << " " << c.value;
        QStringList listed = names(*browse->MainTable);
        // Both lists are sorted because the filter fixes no order.
        listed.sort();
        QStringList expected = c.names;
        expected.sort();
        EXPECT_EQ(listed, expected) << c.op << " " << c.value;
    }
}

// 31/02/2026 is not a date, so the filter shows kInvalidDate and keeps the previous SQL and
// criteria.
TEST_F(BrowseTest, ABadDateIsRefusedWithItsMessageAndChangesNothing)
{
    TF_TesteCadastro* browse = showBrowse();
    filter(browse, {{"E", "nome", "INICIADO", "P", ""}});
    const QStringList before = browse->MainTable->sql();
    filter(browse, {{"E", "data", "IGUAL", "31/02/2026", ""}});
    EXPECT_EQ(dialogs.texts(), QStringList{TF_FiltroGlobal2::kInvalidDate});
    EXPECT_EQ(TF_FiltroGlobal2::kInvalidDate, QString::fromUtf8("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
    EXPECT_EQ(browse->MainTable->sql(), before);
    EXPECT_EQ(browse->Q_Criterio_Filtro2, (QList<Criterion>{{"E", "nome", "INICIADO", "P", ""}}));
}

// Cancelling keeps everything, and a weight of "abc" is refused with its own message, again
// without touching the query or the stored criteria.
TEST_F(BrowseTest, ACancelledOrRejectedFilterKeepsTheQueryAndCriteria)
{
    TF_TesteCadastro* browse = showBrowse();
    const QList<Criterion> first = {{"E", "nome", "INICIADO", "P", ""}};
    filter(browse, first);
    const QStringList before = browse->MainTable->sql();
    filter(browse, {{"E", "nome", "IGUAL", "x", ""}}, false);
    filter(browse, {{"E", "peso", "IGUAL", "abc", ""}});
    EXPECT_EQ(dialogs.texts(), QStringList{"Erro no Critério de Seleção!"});
    EXPECT_EQ(browse->MainTable->sql(), before);
    EXPECT_EQ(browse->Q_Criterio_Filtro2, first);
}

// A criterion inserted through the navigator starts as E, id, IGUAL with empty values, and
// changing the operator from ENTRE to IGUAL clears the second value typed for it.
TEST_F(BrowseTest, NewCriterionDefaultsAndOperatorRules)
{
    TF_TesteCadastro* browse = showBrowse();
    Criterion added;
    QString secondAfterIgual = "?";
    whenShown([&] {
        ui::CriteriaPanel* panel = browse->F_FiltroGlobal2->DBCtrlGrid1;
        panel->findChild<QWidget*>("DBNavigator1")->findChild<QToolButton*>("nbInsert")->click();
        added = panel->criteria().first();
        panel->row(0).op->setCurrentText("ENTRE");
        panel->row(0).value2->setText("5");
        panel->row(0).op->setCurrentText("IGUAL");
        secondAfterIgual = panel->row(0).value2->text();
        browse->F_FiltroGlobal2->B_Cancela->click();
    });
    browse->B_Filtro->click();
    EXPECT_EQ(added, (Criterion{"E", "id", "IGUAL", "", ""}));
    EXPECT_EQ(secondAfterIgual, "");
}

} // namespace
