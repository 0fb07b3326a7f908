/*
 * Tests the schedule browser's actions against the database through the ScheduleTest helpers. Each
 * test builds its own lines and orders, scripts the answer to the confirmation dialog, and then
 * checks both the returned result and the rows left behind. Covered are deleting a mother order,
 * the caption of the close button, the theoretical consumption action and the order of the line
 * list.
 */
#include "schedule_fixture.h"

#include "schedule/browser_actions.h"
#include "schedule/browser_queries.h"
#include "schedule/closing_caption.h"
#include "schedule/header_messages.h"

namespace pcp::test {
namespace {

using BrowserActionsTest = ScheduleTest;

TEST_F(BrowserActionsTest, DeletingAMotherOrderKeepsItsOrdersDetached)
{
    // Runs once answering Yes and once answering No, each time on a fresh line and mother order.
    for (const bool sim : {true, false}) {
        const qint64 linha = novaLinha("D");
        const qint64 mae = value("select nextval('norta_pcp.sq_tabela_pcp_mae')").toLongLong();
        run(QStringLiteral("insert into norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao)"
                           " values (%1, 1, %2)").arg(mae).arg(linha));
        const QString filha = QString::number(mae);
        // Two orders are linked to the mother through id_tabela_pcp_mae.
        novaOrdem(linha, "current_date", "id_tabela_pcp_mae", filha);
        novaOrdem(linha, "current_date", "id_tabela_pcp_mae", filha);
        dialogs_.clear();
        dialogs_.answer(sim ? ui::Button::Yes : ui::Button::No);
        EXPECT_EQ(schedule::ExcluiOpMae(db_, mae), sim);
        EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("Deseja excluir a OP Mãe %1?").arg(mae)});
        EXPECT_EQ(value(QStringLiteral("select count(*) from norta_pcp.tabela_pcp_mae where id_tabela_pcp_mae = %1").arg(mae)),
                  sim ? "0" : "1");
        // Gives the line's orders with no mother over all its orders. A deletion must detach both
        // orders rather than delete them (2/2); a refusal leaves both linked (0/2).
        EXPECT_EQ(value(QStringLiteral("select count(*) filter (where id_tabela_pcp_mae is null) || '/' || count(*)"
                                       " from norta_pcp.tabela_pcp where id_linha_producao = %1").arg(linha)),
                  sim ? "2/2" : "0/2");
    }
}

// The close button's caption: from the order's closing date on lines that
// close whole orders, from the latest partial closing on the others.
TEST_F(BrowserActionsTest, TheCloseButtonCaptionFollowsTheOrderOrItsLatestPartialClosing)
{
    struct Case {
        int parcial;
        QStringList encerramentos;  // tipo + 1/0 closed, oldest first
        bool ordemFechada;
        QString legenda;
    };
    // Taken together, the cases give the rule for partial lines. The newest closing row decides:
    // an E row gives the Parcial captions and an F row the plain ones, and a closed row means
    // Reabrir. With no rows, the caption is Fechar Parcial even for a closed order.
    const Case cases[] = {
        {0, {}, false, "&Fechar"},
        {0, {}, true, "&Reabrir"},
        {0, {"F1"}, false, "&Fechar"},  // the partial rows do not count here
        {1, {}, true, "&Fechar Parcial"},
        {1, {"E0"}, false, "&Fechar Parcial"},
        {1, {"F0", "E1"}, false, "&Reabrir Parcial"},
        {1, {"E1", "F0"}, true, "&Fechar"},
        {1, {"E0", "F1"}, false, "&Reabrir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.parcial).arg(c.encerramentos.join(',')).arg(c.ordemFechada).toStdString());
        const qint64 linha = novaLinha("I");
        run(QStringLiteral("update norta_pcp.linha_producao set permite_fechar_op_elaboracao = %1"
                           " where id_linha_producao = %2").arg(c.parcial).arg(linha));
        const qint64 ordem = novaOrdem(linha, "current_date", "data_encerramento, data_fechamento, usuario_fechamento",
                                       c.ordemFechada ? "localtimestamp(0), localtimestamp(0), current_user"
                                                      : "NULL, NULL, NULL");
        // Rows are inserted in list order, so the sequence makes the last one the newest. The
        // letter becomes tipo_encerramento, and a trailing 1 fills the closing date and user.
        for (const QString& e : c.encerramentos)
            run(QStringLiteral("insert into norta_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento,"
                               " id_tabela_pcp, tipo_encerramento, data_fechamento, usuario_fechamento) values"
                               " (nextval('norta_pcp.sq_tabela_pcp_encerramento'), %1, '%2', %3)")
                    .arg(ordem).arg(e.left(1), e.endsWith('1') ? "localtimestamp(0), current_user" : "NULL, NULL"));
        db::Query linhaAtual(&db_);
        linhaAtual.setSql(QStringLiteral("select * from norta_pcp.linha_producao where id_linha_producao = %1").arg(linha));
        linhaAtual.open();
        db::Query status(&db_);
        status.setSql(schedule::statusEncerramentoParcialSql());
        EXPECT_EQ(schedule::legendaBotaoFechar(db_, linhaAtual, status, double(ordem)), c.legenda);
    }
}

TEST_F(BrowserActionsTest, TheoreticalConsumptionRunsOnlyWhenConfirmed)
{
    for (const bool sim : {true, false}) {
        dialogs_.clear();
        dialogs_.answer(sim ? ui::Button::Yes : ui::Button::No);
        // The question is always asked; the completion message follows only a Yes.
        EXPECT_EQ(schedule::GerarConsumoTeorico(db_, 1, hoje_), sim);
        QStringList esperado{schedule::mensagens::kGerarConsumoTeorico};
        if (sim)
            esperado << schedule::mensagens::kConsumoTeoricoGerado;
        EXPECT_EQ(dialogs_.texts(), esperado);
    }
}

TEST_F(BrowserActionsTest, LinesOfTheCurrentCompanyComeFirst)
{
    for (const int empresa : {1, 2}) {
        // Switches the session's company, whose lines linhasSql must list first.
        run(QStringLiteral("call pkg_norta.set_empresa(%1)").arg(empresa));
        db::Query linhas(&db_);
        linhas.setSql(schedule::linhasSql());
        linhas.open();
        QList<int> empresas;
        for (; !linhas.eof(); linhas.next())
            empresas << linhas.asInteger("codigo_empresa");
        ASSERT_FALSE(empresas.isEmpty());
        EXPECT_EQ(empresas.first(), empresa);
        // The current company's lines must form one block at the front. Their count equals the
        // position of the first line of the other company (3 - empresa swaps 1 and 2), or the
        // whole size if there is none: [1, 1, 2] for company 1 gives 2 = 2.
        EXPECT_EQ(empresas.count(empresa), empresas.indexOf(3 - empresa) < 0 ? empresas.size()
                                                                           : empresas.indexOf(3 - empresa));
    }
}

} // namespace
} // namespace pcp::test
