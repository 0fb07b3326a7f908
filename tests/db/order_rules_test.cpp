// Rules the database keeps on orders and sessions whatever the program that
// writes them: a closed order's consumption stays as it was posted, a closing
// is its date and user together, the entry switch leaves ended orders alone,
// session rows are private and do not outlive their session, and the
// per-order routines and foreign keys are typed and indexed for look-ups.

#include "routines_fixture.h"

namespace pcp::test {
namespace {

// Order 990001 gets two closings, 99201 at 12:00 and 99202 at 18:00, and three inputs: 99301 in
// the first, 99302 in the second and 99303 in none. Each test can then tell which consumption a
// given closing guards.
class OrderRules : public RoutinesTest {
protected:
    void SetUp() override
    {
        RoutinesTest::SetUp();
        loadPlant();
        // Closing 99201 is of type 'E' and 99202 of type 'F'. The consumo_real values 2, 3 and 4
        // are what later reads show wherever a row was left untouched.
        script("INSERT INTO norta_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp,"
               " data_encerramento, tipo_encerramento) VALUES (99201, 990001, '2024-05-10 12:00', 'E'),"
               " (99202, 990001, '2024-05-10 18:00', 'F');"
               "INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, codigo_material,"
               " consumo_real, id_tabela_pcp_encerramento) VALUES (99301, 990001, 9101, 2, 99201),"
               " (99302, 990001, 9102, 3, 99202), (99303, 990001, 9105, 4, NULL);");
    }
    // This is the exact sentence raised for any write to a closed order's consumption, and the
    // checks compare it whole.
    static constexpr const char* kRefused =
        "Operação não permitida! A Ordem de Produção >> 990001 << está fechada e o consumo dos seus insumos"
        " não pode ser alterado.";
};

TEST_F(OrderRules, AClosedOrderKeepsItsConsumption)
{
    // The order is ended with situação 'C' and an ending date before the whole-order closing,
    // which is closing id 0. The order tests show that closing refuses an order that is not ended.
    run("UPDATE norta_pcp.tabela_pcp SET situacao = 'C', data_encerramento = '2024-05-10 18:00' WHERE id_tabela_pcp = 990001");
    run("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 0)");
    // Each kind of write is tried on its own: a consumo_real change, a descartar change, a delete
    // and an insert. The inserted row names no closing, so a whole-order closing also guards rows
    // outside every partial closing.
    for (const char* change : {"UPDATE norta_pcp.item_tabela_pcp_insumo SET consumo_real = 621 WHERE id_item_tabela_pcp_insumo = 99303",
                               "UPDATE norta_pcp.item_tabela_pcp_insumo SET descartar = 1 WHERE id_item_tabela_pcp_insumo = 99303",
                               "DELETE FROM norta_pcp.item_tabela_pcp_insumo WHERE id_item_tabela_pcp_insumo = 99301",
                               "INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp,"
                               " codigo_material, consumo_real) VALUES (99304, 990001, 9101, 1)"}) {
        // The streamed statement names the failing case. sqlstate_ is read after error(), and
        // P0001 is the code a PL/pgSQL RAISE EXCEPTION carries when none is given.
        EXPECT_EQ(error(QString::fromUtf8(change)), kRefused) << change;
        EXPECT_EQ(sqlstate_, "P0001");
    }
    // What does not touch the consumption still may change; reopening frees it all.
    run("UPDATE norta_pcp.item_tabela_pcp_insumo SET codigo_almoxarifado_anterior = 9501 WHERE id_item_tabela_pcp_insumo = 99303");
    // Reopening with closing id 0 undoes the whole-order closing, so the consumo_real change that
    // was refused above now goes through.
    run("CALL pkg_tabela_pcp.reabrir_ordem_producao(990001, 0)");
    run("UPDATE norta_pcp.item_tabela_pcp_insumo SET consumo_real = 621 WHERE id_item_tabela_pcp_insumo = 99303");
    // The sentence comes through the error translation unchanged.
    EXPECT_EQ(text("SELECT pkg_erro.mensagem_erro($1)", {QString("P0001: ") + kRefused}), kRefused);
}

TEST_F(OrderRules, AClosedPartialClosingKeepsOnlyItsOwnConsumption)
{
    // Only closing 99201 is closed and the order is not ended, so 99301 is the only row it guards.
    run("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 99201)");
    EXPECT_EQ(error("UPDATE norta_pcp.item_tabela_pcp_insumo SET consumo_real = 9 WHERE id_item_tabela_pcp_insumo = 99301"),
              kRefused);
    // A row whose own closing, 99202, is still open is also refused when it is moved into the
    // closed closing.
    EXPECT_EQ(error("UPDATE norta_pcp.item_tabela_pcp_insumo SET id_tabela_pcp_encerramento = 99201"
                    " WHERE id_item_tabela_pcp_insumo = 99302"),
              kRefused)
        << "nothing moves into a closed closing either";
    run("UPDATE norta_pcp.item_tabela_pcp_insumo SET consumo_real = 9 WHERE id_item_tabela_pcp_insumo IN (99302, 99303)");
    // Values are read in id order: 99301 keeps its 2 while 99302 and 99303 took 9. The float8 cast
    // makes 2 print as 2 whatever the column's scale.
    EXPECT_EQ(text("SELECT string_agg(consumo_real::float8::text, ',' ORDER BY id_item_tabela_pcp_insumo)"
                   " FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001"),
              "2,9,9");
}

TEST_F(OrderRules, AClosingIsItsDateAndItsUserTogether)
{
    run("UPDATE norta_pcp.tabela_pcp SET data_encerramento = '2024-05-10 18:00' WHERE id_tabela_pcp = 990001");
    // %1 appears twice, and QString::arg fills every occurrence, so the table name lands both in
    // quotes and in the rule name, for example tabela_pcp_fechamento.
    const QString sentence = QStringLiteral(
        "Operação não permitida! Os valores informados nos campos \"DATA_FECHAMENTO\", \"USUARIO_FECHAMENTO\""
        " de \"%1\" não são aceitos pela regra %1_fechamento.");
    // Each case sets only one of data_fechamento and usuario_fechamento, on one of the two tables.
    // The check constraint named after the table plus _fechamento refuses it with SQLSTATE 23514.
    struct Case {
        const char* table;
        const char* key;
        const char* set;
    } cases[] = {
        {"tabela_pcp", "id_tabela_pcp = 990001", "data_fechamento = localtimestamp(0)"},
        {"tabela_pcp", "id_tabela_pcp = 990001", "usuario_fechamento = 'ana'"},
        {"tabela_pcp_encerramento", "id_tabela_pcp_encerramento = 99201", "data_fechamento = localtimestamp(0)"},
        {"tabela_pcp_encerramento", "id_tabela_pcp_encerramento = 99201", "usuario_fechamento = 'ana'"},
    };
    for (const auto& c : cases) {
        const QString sql = QStringLiteral("UPDATE norta_pcp.%1 SET %2 WHERE %3").arg(c.table, c.set, c.key);
        EXPECT_FALSE(error(sql).isEmpty()) << sql.toStdString();
        EXPECT_EQ(sqlstate_, "23514");
        // The raw text has no DETAIL line, yet the expected sentence names both columns, so the
        // column names do not come from this text.
        const QString raw = QStringLiteral("23514: new row for relation \"%1\" violates check constraint \"%1_fechamento\"")
                                .arg(c.table);
        EXPECT_EQ(text("SELECT pkg_erro.mensagem_erro($1)", {raw}), sentence.arg(c.table));
    }
    // Setting the date and the user in one statement passes the same constraint.
    run("UPDATE norta_pcp.tabela_pcp SET data_fechamento = localtimestamp(0), usuario_fechamento = 'ana'"
        " WHERE id_tabela_pcp = 990001");
}

TEST_F(OrderRules, TheEntrySwitchLeavesAnEndedOrderAlone)
{
    run("UPDATE norta_pcp.tabela_pcp SET situacao = 'C', data_encerramento = '2024-05-10 18:00' WHERE id_tabela_pcp = 990001");
    EXPECT_EQ(error("CALL pkg_historico_horas_tabela_pcp.ativa_desativa(990001, NULL, 'E')"),
              QString::fromUtf8("ATENÇÃO! Não é possível Ativar/Desativar a Ordem de Produção 990001 pois ela já foi"
                                " encerrada. Por favor verifique."));
    // The refused switch leaves no history row behind.
    EXPECT_EQ(text("SELECT count(*) FROM norta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 990001"), "0");
}

TEST_F(OrderRules, SessionRowsArePrivateAndEndWithTheirSession)
{
    // Rows left by a session that ended, by one whose pid was reused since,
    // and this session's own.
    script("INSERT INTO norta.clausula_in_sessao (session_key, chave, numero) VALUES"
           " ('999999999@1', 11, 1),"
           " (pg_backend_pid() || '@1', 11, 2);"
           "INSERT INTO norta.norta_session_parametro (session_key, name, c_value) VALUES"
           " ('999999999@1', '*BDE*SERVER NAME', 'dbname=plant');"
           "INSERT INTO norta.clausula_in (chave, numero) VALUES (11, 3);");
    // This write through norta.norta_session is what the next two checks follow. Afterwards
    // clausula_in_sessao holds only 3, the row written through norta.clausula_in, and
    // norta_session_parametro holds only this write. Neither the ended session's rows nor the
    // reused pid's row survive.
    run("INSERT INTO norta.norta_session (name, c_value) VALUES ('*BDE*USER NAME', 'ana')");
    EXPECT_EQ(text("SELECT string_agg(numero::text, ',') FROM norta.clausula_in_sessao"), "3");
    EXPECT_EQ(text("SELECT string_agg(c_value, ',') FROM norta.norta_session_parametro"), "ana");

    // The session tables refuse norta_user any direct read or write, while norta.norta_session and
    // norta.clausula_in are granted. has_table_privilege returns a boolean, which is read here as
    // t or f.
    struct Case {
        const char* relation;
        const char* privilege;
        const char* granted;
    } cases[] = {
        {"norta.norta_session_parametro", "SELECT", "f"}, {"norta.norta_session_parametro", "INSERT", "f"},
        {"norta.clausula_in_sessao", "SELECT", "f"},      {"norta.clausula_in_sessao", "DELETE", "f"},
        {"norta.norta_session", "SELECT", "t"},           {"norta.norta_session", "DELETE", "t"},
        {"norta.clausula_in", "INSERT", "t"},             {"norta.clausula_in", "SELECT", "t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text("SELECT has_table_privilege('norta_user', $1, $2)", {QString(c.relation), QString(c.privilege)}),
                  c.granted)
            << c.relation << " " << c.privilege;
}

TEST_F(OrderRules, OrderRoutinesTakeKeysOfTheKeysType)
{
    // The query lists every routine in a pkg_* or norta* schema that has an argument named p_id_…
    // or p_ plus one of the listed key names whose type is not bigint; '-' means none. The C++
    // double backslash reaches SQL as a single one, so the underscore after pkg matches only
    // itself.
    EXPECT_EQ(text("SELECT coalesce(string_agg(p.oid::regprocedure::text, ', '), '-')"
                   " FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
                   " CROSS JOIN LATERAL unnest(p.proargnames, p.proargtypes::oid[]) a(nome, tipo)"
                   " WHERE (n.nspname LIKE 'pkg\\_%' OR n.nspname LIKE 'norta%')"
                   "   AND a.nome ~ '^p_(id_|codigo_empresa|codigo_material|codigo_objeto_custo|codigo_conta_contabil|sequencial_produto)'"
                   "   AND a.tipo <> 'bigint'::regtype"),
              "-");
}

// The query names every foreign key pointing at tabela_pcp, or at any table with an id_tabela_pcp
// column, whose table has no index whose leading columns include all the key's columns. indkey is
// cast to a zero-based int2 array, so the slice 0 to n-1 takes the first n index columns. Only the
// key's first column is printed.
TEST_F(OrderRules, ForeignKeysOfOrderTablesAreIndexed)
{
    // Every foreign key to an order or to a table owned by an order, which
    // deletes and the per-order routines follow.
    EXPECT_EQ(text(R"SQL(
SELECT coalesce(string_agg(c.conrelid::regclass || '(' || a.attname || ')', ', '), '-')
FROM pg_constraint c
JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
WHERE c.contype = 'f'
  AND (c.confrelid = 'norta_pcp.tabela_pcp'::regclass
       OR EXISTS (SELECT 1 FROM pg_attribute r WHERE r.attrelid = c.confrelid AND r.attname = 'id_tabela_pcp'))
  AND NOT EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.conrelid
                  AND (i.indkey::int2[])[0:cardinality(c.conkey) - 1] @> c.conkey))SQL"),
              "-");
    // Closing finds the stock postings of an input by its index.
    run("SET LOCAL enable_seqscan = off");
    // With sequential scans off for the transaction, the planner takes an index if one fits, and
    // the JSON plan must name movimento_estoque_insumo.
    EXPECT_TRUE(text("EXPLAIN (FORMAT JSON) SELECT 1 FROM norta_mat.movimento_estoque WHERE id_item_tabela_pcp_insumo = 1")
                    .contains("movimento_estoque_insumo"));
}

} // namespace
} // namespace pcp::test
