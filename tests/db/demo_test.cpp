// Sanity checks of the plant schema and the demo plant as the template holds
// them: the demo must be consistent enough for a person to click through it.

#include "support/test_database.h"

#include <QString>
#include <gtest/gtest.h>
#include <libpq-fe.h>

namespace {

using pcp::test::TestDatabase;
using pcp::test::exec;
using pcp::test::scalar;

class DemoPlant : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn_ = TestDatabase::shared().connect();
        exec(conn_, QStringLiteral("BEGIN"));
    }
    void TearDown() override
    {
        PQclear(PQexec(conn_, "ROLLBACK"));
        PQfinish(conn_);
    }

    // QString::toInt yields 0 for text that is not an integer, so a query whose first value cannot
    // be read as a number counts as zero.
    int count(const QString& sql) { return scalar(conn_, sql).toInt(); }

    // Runs a statement that must fail and returns its SQLSTATE (empty when
    // it succeeded); the transaction goes on.
    QString failure(const QString& sql)
    {
        // The savepoint lets an expected error be undone without aborting the transaction opened
        // in SetUp; without it every later statement in the test would be refused until ROLLBACK.
        exec(conn_, QStringLiteral("SAVEPOINT expect_failure"));
        // Plain PQexec is used here because the error is expected, and its SQLSTATE is read from
        // the raw result before that result is cleared.
        PGresult* r = PQexec(conn_, sql.toUtf8().constData());
        // Only PGRES_FATAL_ERROR counts as a failure; any other status takes the success path and
        // returns an empty string.
        const bool failed = PQresultStatus(r) == PGRES_FATAL_ERROR;
        const QString state = failed ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)) : QString();
        PQclear(r);
        // After a failure the transaction is rolled back to the savepoint so the test can
        // continue. After a success the savepoint is released and the statement's effects stay
        // until TearDown rolls everything back.
        exec(conn_, failed ? QStringLiteral("ROLLBACK TO SAVEPOINT expect_failure")
                           : QStringLiteral("RELEASE SAVEPOINT expect_failure"));
        return state;
    }

    // Owned by the fixture from SetUp to TearDown; it is closed by PQfinish and must not be used
    // afterwards.
    PGconn* conn_ = nullptr;
};

// The first check guards against an empty table, which would make the anti-join count of lines
// without a company pass trivially.
TEST_F(DemoPlant, EveryLineBelongsToACompany)
{
    EXPECT_GT(count("select count(*) from norta_pcp.linha_producao"), 0);
    EXPECT_EQ(count("select count(*) from norta_pcp.linha_producao l"
                    " where not exists (select 1 from norta_fis.empresa e where e.codigo_empresa = l.codigo_empresa)"),
              0);
}

// The left join flags two kinds of order: one whose line is missing (l.id_linha_producao is null)
// and one whose line belongs to a different company than the order.
TEST_F(DemoPlant, EveryOrderHasALineOfItsCompany)
{
    EXPECT_GT(count("select count(*) from norta_pcp.tabela_pcp"), 0);
    EXPECT_EQ(count("select count(*) from norta_pcp.tabela_pcp t"
                    " left join norta_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao"
                    " where l.id_linha_producao is null or l.codigo_empresa <> t.codigo_empresa"),
              0);
}

TEST_F(DemoPlant, EachProcessTypeHasAnActiveLine)
{
    // SCOPED_TRACE adds the letter to any failure message, so a missing process type can be told
    // apart from the others in the loop.
    for (const char* type : {"D", "M", "T", "E", "I", "B"}) {
        SCOPED_TRACE(type);
        EXPECT_GT(count(QStringLiteral("select count(*) from norta_pcp.linha_producao"
                                       " where ativa = 1 and tipo_processo = '%1'").arg(QLatin1String(type))),
                  0);
    }
}

// Each listed situacao letter must occur at least once. The checks that follow require orders in
// several date combinations: never scheduled, with data_encerramento set but no data_fechamento,
// with data_fechamento set, released, and attached to a mother order.
TEST_F(DemoPlant, OrdersCoverEveryState)
{
    for (const char* state : {"A", "C", "P", "W", "X"}) {
        SCOPED_TRACE(state);
        EXPECT_GT(count(QStringLiteral("select count(*) from norta_pcp.tabela_pcp where situacao = '%1'")
                            .arg(QLatin1String(state))),
                  0);
    }
    EXPECT_GT(count("select count(*) from norta_pcp.tabela_pcp where data_programacao is null"), 0);
    EXPECT_GT(count("select count(*) from norta_pcp.tabela_pcp where data_encerramento is not null and data_fechamento is null"), 0);
    EXPECT_GT(count("select count(*) from norta_pcp.tabela_pcp where data_fechamento is not null"), 0);
    EXPECT_GT(count("select count(*) from norta_pcp.tabela_pcp where liberado = 1"), 0);
    EXPECT_GT(count("select count(*) from norta_pcp.tabela_pcp where id_tabela_pcp_mae is not null"), 0);
    // The demo sits around today whenever it is loaded.
    EXPECT_GT(count("select count(*) from norta_pcp.tabela_pcp where data_programacao::date = current_date"), 0);
}

// The demo's cut-mix order already holds what its mixes call for, so
// regenerating it from the mixes changes nothing.
TEST_F(DemoPlant, CutMixOrderMatchesItsMixes)
{
    // Builds one text of the form "seq:qty;seq:qty seq:qty;…", with the items of order 1101 before
    // the space and its production orders after it, each sorted by sequencial_produto. The float8
    // cast keeps numeric scale out of the text, so items 10 with 5 and 20 with 2.5 give
    // "10:5;20:2.5". If either side has no rows, string_agg gives NULL and the concatenation is
    // NULL as well.
    const QString linhas = QStringLiteral(
        "select (select string_agg(sequencial_produto || ':' || quantidade_produzir::float8, ';' order by sequencial_produto)"
        " from norta_pcp.item_tabela_pcp where id_tabela_pcp = 1101) || ' ' ||"
        " (select string_agg(sequencial_produto || ':' || quantidade::float8, ';' order by sequencial_produto)"
        " from norta_pcp.ordem_producao where id_tabela_pcp = 1101)");
    const QString antes = scalar(conn_, linhas);
    EXPECT_FALSE(antes.isEmpty());
    // Comparing the snapshot taken after the procedure with the one taken before it shows the
    // procedure left both the item quantities and the production orders unchanged.
    exec(conn_, QStringLiteral("call pkg_tabela_pcp.atualizar_produtos_mix(1101)"));
    EXPECT_EQ(scalar(conn_, linhas), antes);
}

TEST_F(DemoPlant, SequencesAreAheadOfTheDemoKeys)
{
    // Each entry pairs a sequence with the table and key column it feeds.
    const struct { const char* sequence; const char* table; const char* key; } keys[] = {
        {"norta_pcp.sq_tabela_pcp", "norta_pcp.tabela_pcp", "id_tabela_pcp"},
        {"norta_pcp.sq_tabela_pcp_mae", "norta_pcp.tabela_pcp_mae", "id_tabela_pcp_mae"},
        {"norta_pcp.sq_item_tabela_pcp", "norta_pcp.item_tabela_pcp", "id_item_tabela_pcp"},
        {"norta_pcp.sq_ordem_producao", "norta_pcp.ordem_producao", "id_ordem_producao"},
        {"norta_pcp.sq_ordem_producao_lote", "norta_pcp.ordem_producao_lote", "id_ordem_producao_lote"},
        {"norta_pcp.sq_ordem_producao_terminal", "norta_pcp.ordem_producao_terminal", "id_ordem_producao_terminal"},
        {"norta_pcp.sq_ordem_producao_procedencia", "norta_pcp.ordem_producao_procedencia", "id_ordem_producao_procedencia"},
        {"norta_pcp.sq_item_tabela_pcp_insumo", "norta_pcp.item_tabela_pcp_insumo", "id_item_tabela_pcp_insumo"},
        {"norta_pcp.sq_item_tabela_pcp_mix", "norta_pcp.item_tabela_pcp_mix", "id_item_tabela_pcp_mix"},
        {"norta_pcp.sq_mix_corte_produto", "norta_pcp.mix_corte_produto", "id_mix_corte_produto"},
        {"norta_pcp.sq_tabela_pcp_encerramento", "norta_pcp.tabela_pcp_encerramento", "id_tabela_pcp_encerramento"},
        {"norta_pcp.sq_tabela_pcp_liberacao", "norta_pcp.tabela_pcp_liberacao", "id_tabela_pcp_liberacao"},
        {"norta_pcp.sq_tabela_pcp_rendimento", "norta_pcp.tabela_pcp_rendimento", "id_tabela_pcp_rendimento"},
        {"norta_pcp.sq_tabela_pcp_rem_benef", "norta_pcp.tabela_pcp_rem_beneficiamento", "id_tabela_pcp_rem_benefi"},
        {"norta_pcp.sq_tabela_pcp_ret_benef", "norta_pcp.tabela_pcp_ret_beneficiamento", "id_tabela_pcp_ret_benefi"},
        {"norta_pec.sq_pesagem_desossa", "norta_pec.pesagem_desossa", "id_pesagem_desossa"},
        {"norta_mat.sq_integracao_log", "norta_mat.integracao_log", "id_integracao_log"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.sequence);
        // nextval advances the sequence, and the rollback in TearDown does not undo that. This
        // does not affect the check, because a sequence that is ahead stays ahead.
        const QString next = scalar(conn_, QStringLiteral("select nextval('%1')").arg(QLatin1String(k.sequence)));
        // coalesce turns the max of an empty table into 0, so any positive next value passes for
        // it.
        const QString top = scalar(conn_, QStringLiteral("select coalesce(max(%1), 0) from %2")
                                              .arg(QLatin1String(k.key), QLatin1String(k.table)));
        // The values are compared as 64-bit integers, since sequence values can exceed the int
        // range.
        EXPECT_GT(next.toLongLong(), top.toLongLong());
    }
}

TEST_F(DemoPlant, AllowedCompaniesFollowTheSessionUser)
{
    EXPECT_EQ(count("select count(*) from norta.empresas_permitidas"), 2);  // postgres
    // Grants norta_user company 2 inside the test transaction, so the grant disappears with the
    // rollback.
    exec(conn_, QStringLiteral("insert into norta.usuario_empresa (usuario, codigo_empresa) values ('norta_user', 2)"));
    // set local role lasts only until the transaction ends. From here on,
    // norta.empresas_permitidas is evaluated for norta_user and must list exactly company 2.
    exec(conn_, QStringLiteral("set local role norta_user"));
    EXPECT_EQ(scalar(conn_, QStringLiteral("select string_agg(codigo_empresa::text, ',') from norta.empresas_permitidas")),
              QStringLiteral("2"));
    // The second role switch must again see two companies, so the view's result follows whichever
    // role is current rather than staying fixed for the session.
    exec(conn_, QStringLiteral("set local role planejador"));
    EXPECT_EQ(count("select count(*) from norta.empresas_permitidas"), 2);
    // The planner sees its lines the way the schedule's line list asks for them.
    EXPECT_GT(count("select count(*) from norta_pcp.linha_producao l"
                    " join norta_pcp.usuario_linha_producao u on u.id_linha_producao = l.id_linha_producao"
                    " where u.usuario = trim(current_user) and l.ativa = 1"
                    "   and l.codigo_empresa in (select codigo_empresa from norta.empresas_permitidas)"),
              0);
    // count() here reads the encerrar_ordem_producao flag itself, not a row count. The planner's
    // employee row must therefore have the flag set to 1.
    EXPECT_EQ(count("select encerrar_ordem_producao from norta_rh.funcionario where username = current_user"), 1);
}

TEST_F(DemoPlant, ChecksRejectBadValues)
{
    // 23514 is PostgreSQL's check_violation SQLSTATE. The unique-index case further down expects
    // 23505, unique_violation.
    const QString checkViolation = QStringLiteral("23514");
    EXPECT_EQ(failure("update norta_pcp.tabela_pcp set situacao = 'Z' where id_tabela_pcp = 1001"), checkViolation);
    EXPECT_EQ(failure("update norta_pcp.linha_producao set tipo_processo = 'Q' where id_linha_producao = 1"), checkViolation);
    EXPECT_EQ(failure("update norta_pcp.tabela_pcp set liberado = 2 where id_tabela_pcp = 1001"), checkViolation);
    // Each flag alone is not tested here; setting both to 1 in the same row is what the check is
    // expected to reject.
    EXPECT_EQ(failure("update norta_pcp.ordem_producao set ignora_pesagem_conferencia = 1, ignora_leitura_etiqueta = 1"
                      " where id_ordem_producao = 1"),
              checkViolation);
    EXPECT_EQ(failure("update norta_mat.integracao_api set senha = 'segredo' where id_integracao_api = 1"), checkViolation);
    // One mix line per order and mix.
    EXPECT_EQ(failure("insert into norta_pcp.item_tabela_pcp_mix (id_item_tabela_pcp_mix, id_tabela_pcp, id_mix_corte)"
                      " select nextval('norta_pcp.sq_item_tabela_pcp_mix'), id_tabela_pcp, id_mix_corte"
                      " from norta_pcp.item_tabela_pcp_mix limit 1"),
              QStringLiteral("23505"));
    // A valid situacao must succeed, and failure() then returns an empty string. The update is
    // kept until the rollback in TearDown.
    EXPECT_EQ(failure("update norta_pcp.tabela_pcp set situacao = 'P' where id_tabela_pcp = 1001"), QString());
}

TEST_F(DemoPlant, NewOrderTakesServerDefaults)
{
    // Only the columns without defaults are given, so data_abertura and the other columns come
    // from the server defaults.
    exec(conn_, QStringLiteral("insert into norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, id_linha_producao)"
                               " values (nextval('norta_pcp.sq_tabela_pcp'), 1, 'P', 1)"));
    // currval returns the id that nextval just assigned in this session. Both ends of the window
    // are truncated to whole seconds by localtimestamp(0), so a default stamped within the last
    // minute matches.
    EXPECT_EQ(count("select count(*) from norta_pcp.tabela_pcp"
                    " where id_tabela_pcp = currval('norta_pcp.sq_tabela_pcp')"
                    "   and data_abertura between localtimestamp(0) - interval '1 minute' and localtimestamp(0)"),
              1);
    exec(conn_, QStringLiteral("insert into norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, codigo_material)"
                               " values (nextval('norta_pcp.sq_item_tabela_pcp_insumo'), currval('norta_pcp.sq_tabela_pcp'), 3001)"));
    // The insumo row's usuario column is expected to be filled with the session user, postgres.
    EXPECT_EQ(scalar(conn_, QStringLiteral("select usuario from norta_pcp.item_tabela_pcp_insumo"
                                           " where id_item_tabela_pcp_insumo = currval('norta_pcp.sq_item_tabela_pcp_insumo')")),
              QStringLiteral("postgres"));
}

} // namespace
