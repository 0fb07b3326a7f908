// The schedule list's stored rows follow every table they show: after each
// change below the order's or mother order's shown value moved and every
// stored row equals its definition (norta_pcp.schedule_list_source) again.

#include "routines_fixture.h"

#include <span>
#include <utility>

namespace pcp::test {
namespace {

// Test helpers for the schedule list. Every statement runs in the fixture's transaction, so the
// changes below vanish at the end of each test and the second test starts from the installed data
// again.
class ScheduleList : public RoutinesTest {
protected:
    // Reads one column of one list row as text, keyed by order id and by tabela_mae (0 for an
    // order, 1 for a mother order). When there is no such row or the value is NULL, it returns
    // "<null>", as text() does.
    QString shown(qint64 id, const QString& column, int tabelaMae = 0)
    {
        // The column name is pasted into the SQL with arg() because an identifier cannot be a
        // bound parameter. Only the fixed column names of the Change tables go there.
        return text(QStringLiteral("SELECT %1::text FROM norta_pcp.schedule_list_row"
                                   " WHERE id_tabela_pcp = $1 AND tabela_mae = $2")
                        .arg(column),
                    {QString::number(id), QString::number(tabelaMae)});
    }
    // Counts the rows in which the stored list and its definition disagree, in both directions.
    // EXCEPT ALL keeps duplicates, so "0" means the two sides hold exactly the same rows. Example:
    // if the stored peso_total of 990101 is 10 and the source gives 20, each side has one row the
    // other lacks, and the result is "2".
    QString differingRows()
    {
        // As text, so that a number stored with another scale also counts.
        return text("SELECT count(*) FROM ((SELECT CAST(r AS text) FROM norta_pcp.schedule_list_row r"
                    "                      EXCEPT ALL SELECT CAST(s AS text) FROM norta_pcp.schedule_list_source s)"
                    "                     UNION ALL (SELECT CAST(s AS text) FROM norta_pcp.schedule_list_source s"
                    "                      EXCEPT ALL SELECT CAST(r AS text) FROM norta_pcp.schedule_list_row r)) d");
    }
};

// One step of the list test: a statement, plus the row and the column whose shown value that
// statement must change.
struct Change {
    // Label streamed into a failed expectation's message, so the report shows which step broke.
    const char* what;
    // Run through run() with no parameters. A server error fails the test but leaves the
    // transaction open.
    const char* sql;
    qint64 id;  // of the order, or of the mother order
    // Column of norta_pcp.schedule_list_row to compare before and after; it is passed to shown().
    const char* column;
};

// One transaction, one change after another: later cases start from what
// earlier ones left.
const Change kChanges[] = {
    {"a new order", "INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao,"
                    " id_linha_producao, id_familia, quantidade, data_programacao)"
                    " VALUES (990101, 1, 'P', 'OP LISTA', 1, 1, 10, '2024-05-10')",
     990101, "id_tabela_pcp"},
    {"its quantity", "UPDATE norta_pcp.tabela_pcp SET quantidade = 20 WHERE id_tabela_pcp = 990101", 990101,
     "peso_total"},
    {"an interval opens", "INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio)"
                          " VALUES (990101, 'A', '2024-05-10 06:00')",
     990101, "situacao_historico"},
    {"the interval ends", "UPDATE norta_pcp.historico_horas_tabela_pcp SET data_fim = '2024-05-10 07:00',"
                          " situacao = 'P' WHERE id_tabela_pcp = 990101",
     990101, "situacao_tabela_pcp"},
    {"the interval goes", "DELETE FROM norta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 990101", 990101,
     "situacao_historico"},
    {"requirements processed", "UPDATE norta_pcp.necessidade_bruta SET processado = 0"
                               " WHERE id_item_tabela_pcp IN (SELECT id_item_tabela_pcp FROM norta_pcp.item_tabela_pcp"
                               "                               WHERE id_tabela_pcp = 1001)",
     1001, "processado"},
    {"a requirement added", "INSERT INTO norta_pcp.necessidade_bruta (id_item_tabela_pcp, processado) VALUES (4, 1)",
     1002, "processado"},
    {"a requirement removed", "DELETE FROM norta_pcp.necessidade_bruta WHERE id_item_tabela_pcp = 4", 1002,
     "processado"},
    {"an item's process", "UPDATE norta_pcp.item_tabela_pcp SET id_processo = 6 WHERE id_item_tabela_pcp = 19", 1016,
     "processo"},
    {"an industrialised order", "INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao,"
                                " id_linha_producao, id_familia, quantidade, data_programacao)"
                                " VALUES (990102, 1, 'I', 'OP LISTA I', 5, 5, 10, '2024-05-10')",
     990102, "descricao_linha"},
    {"its first item", "INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa,"
                       " sequencial_produto, id_processo)"
                       " SELECT 9901021, 990102, codigo_empresa, sequencial_produto, 1 FROM norta_pcp.item_tabela_pcp"
                       "  WHERE id_item_tabela_pcp = 19",
     990102, "processo"},
    {"the item goes", "DELETE FROM norta_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9901021", 990102, "processo"},
    {"an input added", "INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp,"
                       " codigo_material) SELECT 990201, 1017, min(codigo_material) FROM norta_mat.material",
     1017, "desc_possui_insumos"},
    {"the input goes", "DELETE FROM norta_pcp.item_tabela_pcp_insumo WHERE id_item_tabela_pcp_insumo = 990201", 1017,
     "desc_possui_insumos"},
    {"the process renamed", "UPDATE norta_pcp.processo SET descricao = 'MOAGEM FINA' WHERE id_processo = 1", 1017,
     "processo"},
    {"the line's stage order", "UPDATE norta_pcp.linha_producao_processo SET sequencia = 7"
                               " WHERE id_linha_producao = 5 AND id_processo = 1",
     1017, "processo"},
    {"the family's weight", "UPDATE norta_pcp.familia SET peso_medio = peso_medio + 1 WHERE id_familia = 2", 1003,
     "peso_liquido"},
    {"the line renamed", "UPDATE norta_pcp.linha_producao SET descricao = 'TENDAL NOVO' WHERE id_linha_producao = 3",
     1013, "descricao_linha"},
    {"the sales order", "UPDATE norta_ven.ordem_venda SET descricao = 'PEDIDO NOVO' WHERE id_ordem_venda = 3", 1016,
     "descricao_ordem_venda"},
    {"the third party", "UPDATE norta_ven.entidade SET nome_fantasia = 'TERCEIRO NOVO' WHERE id_entidade = 8", 1021,
     "nome_fantasia"},
    {"the supplier", "UPDATE norta_ven.entidade SET nome = 'FORNECEDOR NOVO' WHERE id_entidade = 5", 1007,
     "nome_fornecedor"},
    {"the reception", "UPDATE norta_ven.recepcao_produto SET certificado_sanitario = 'CSI-1' WHERE id_recepcao_produto = 1",
     1007, "certificado_sanitario"},
};

// The same for a mother order, whose row shows the first process of its
// orders' items (after the changes above).
const Change kMotherChanges[] = {
    {"a new mother order", "INSERT INTO norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, descricao,"
                           " id_linha_producao, data_programacao, id_familia)"
                           " VALUES (990301, 1, 'OP MÃE LISTA', 5, '2024-05-10', 5)",
     990301, "id_tabela_pcp"},
    {"its description", "UPDATE norta_pcp.tabela_pcp_mae SET descricao = 'OP MÃE NOVA' WHERE id_tabela_pcp_mae = 990301",
     990301, "numero_descricao_op"},
    {"an order joins it", "UPDATE norta_pcp.tabela_pcp SET id_tabela_pcp_mae = 990301 WHERE id_tabela_pcp = 1016",
     990301, "processo"},
    {"its item's process", "UPDATE norta_pcp.item_tabela_pcp SET id_processo = 1 WHERE id_item_tabela_pcp = 19",
     990301, "processo"},
    {"the process renamed", "UPDATE norta_pcp.processo SET descricao = 'MOAGEM GROSSA' WHERE id_processo = 1", 990301,
     "processo"},
    {"the line's stage order", "UPDATE norta_pcp.linha_producao_processo SET sequencia = 8"
                               " WHERE id_linha_producao = 5 AND id_processo = 1",
     990301, "processo"},
    {"the family renamed", "UPDATE norta_pcp.familia SET descricao = 'FAMÍLIA NOVA' WHERE id_familia = 5", 990301,
     "descricao_familia"},
    {"the line renamed", "UPDATE norta_pcp.linha_producao SET descricao = 'LINHA NOVA' WHERE id_linha_producao = 5",
     990301, "descricao_linha"},
    {"the order leaves it", "UPDATE norta_pcp.tabela_pcp SET id_tabela_pcp_mae = NULL WHERE id_tabela_pcp = 1016",
     990301, "processo"},
    {"the mother order goes", "DELETE FROM norta_pcp.tabela_pcp_mae WHERE id_tabela_pcp_mae = 990301", 990301,
     "id_tabela_pcp"},
};

// Walks both change tables inside a single transaction, so each step's expected value depends on
// the steps before it. Reordering or removing entries can turn a later "changed" check into a
// no-op.
TEST_F(ScheduleList, StoredRowsFollowEveryTableTheyShow)
{
    // A mismatch at install time would make every later check meaningless, so the test stops here.
    ASSERT_EQ(differingRows(), "0") << "as installed";
    // Pairs each table with the tabela_mae value its rows carry in the list: 0 for orders, 1 for
    // mother orders. The span lets both arrays, which differ in length, share one loop.
    const std::pair<std::span<const Change>, int> kinds[] = {{kChanges, 0}, {kMotherChanges, 1}};
    for (const auto& [changes, tabelaMae] : kinds)
        for (const Change& c : changes) {
            // For a row that an insert will create, this reads "<null>", so the row's appearance
            // counts as a change. A delete likewise turns the value into "<null>".
            const QString before = shown(c.id, QString::fromUtf8(c.column), tabelaMae);
            run(QString::fromUtf8(c.sql));
            // The row must actually move. A list that stayed stale while the source query happened
            // to match could otherwise pass the consistency check.
            EXPECT_NE(shown(c.id, QString::fromUtf8(c.column), tabelaMae), before) << c.what;
            // Checks the whole list, not just the row changed, so a side effect on another order's
            // row is caught too.
            EXPECT_EQ(differingRows(), "0") << c.what;
        }
    // A table emptied at once.
    run("UPDATE norta_pcp.necessidade_bruta SET processado = 1 WHERE id_item_tabela_pcp IN"
        " (SELECT id_item_tabela_pcp FROM norta_pcp.item_tabela_pcp WHERE id_tabela_pcp = 1001)");
    // Sets the order's requirements to processed first, so that emptying the table has a visible
    // effect going from "1" to "0". ASSERT, because without this the next check would prove
    // nothing.
    ASSERT_EQ(shown(1001, "processado"), "1");
    // All rows go at once by TRUNCATE, not by DELETE; the list must still follow.
    run("TRUNCATE norta_pcp.necessidade_bruta");
    EXPECT_EQ(shown(1001, "processado"), "0");
    EXPECT_EQ(differingRows(), "0");
    // Removes both orders that kChanges inserted; the other order ids come from the installed
    // data.
    run("DELETE FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp IN (990101, 990102)");
    // shown() returns "<null>" when no list row matches.
    EXPECT_EQ(shown(990101, "id_tabela_pcp"), "<null>") << "a deleted order leaves the list";
    EXPECT_EQ(differingRows(), "0");
}

// A change that shows nothing new rewrites no row, so the floor's every
// weighing does not leave dead rows behind in the list.
TEST_F(ScheduleList, AnUnchangedRowIsNotRewritten)
{
    // Shared by both reads so they look at the same row.
    const QString where = QStringLiteral(" FROM norta_pcp.schedule_list_row WHERE id_tabela_pcp = 1001");
    // ctid is the row's physical position. A PostgreSQL UPDATE writes a new row version at a new
    // ctid, so an equal ctid afterwards means the row was not rewritten.
    const QString before = text("SELECT ctid::text" + where);
    // Changes a column of the order's items that the list does not show.
    run("UPDATE norta_pcp.item_tabela_pcp SET quantidade_produzida = 1 WHERE id_tabela_pcp = 1001");
    // The list row keeps the same physical position.
    EXPECT_EQ(text("SELECT ctid::text" + where), before);
}

} // namespace
} // namespace pcp::test
