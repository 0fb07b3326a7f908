#include "schedule_fixture.h"

#include "schedule/browser_actions.h"
#include "schedule/browser_queries.h"
#include "schedule/header_messages.h"

namespace pcp::test {
namespace {

using BrowserActionsTest = ScheduleTest;

TEST_F(BrowserActionsTest, DeletingAMotherOrderKeepsItsOrdersDetached)
{
    for (const bool sim : {true, false}) {
        const qint64 linha = novaLinha("D");
        const qint64 mae = value("select nextval('norta_pcp.sq_tabela_pcp_mae')").toLongLong();
        run(QStringLiteral("insert into norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao)"
                           " values (%1, 1, %2)").arg(mae).arg(linha));
        const QString filha = QString::number(mae);
        novaOrdem(linha, "current_date", "id_tabela_pcp_mae", filha);
        novaOrdem(linha, "current_date", "id_tabela_pcp_mae", filha);
        dialogs_.clear();
        dialogs_.answer(sim ? ui::Button::Yes : ui::Button::No);
        EXPECT_EQ(schedule::ExcluiOpMae(db_, mae), sim);
        EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("Deseja excluir a OP Mãe %1?").arg(mae)});
        EXPECT_EQ(value(QStringLiteral("select count(*) from norta_pcp.tabela_pcp_mae where id_tabela_pcp_mae = %1").arg(mae)),
                  sim ? "0" : "1");
        EXPECT_EQ(value(QStringLiteral("select count(*) filter (where id_tabela_pcp_mae is null) || '/' || count(*)"
                                       " from norta_pcp.tabela_pcp where id_linha_producao = %1").arg(linha)),
                  sim ? "2/2" : "0/2");
    }
}

TEST_F(BrowserActionsTest, TheoreticalConsumptionRunsOnlyWhenConfirmed)
{
    for (const bool sim : {true, false}) {
        dialogs_.clear();
        dialogs_.answer(sim ? ui::Button::Yes : ui::Button::No);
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
        run(QStringLiteral("call pkg_norta.set_empresa(%1)").arg(empresa));
        db::Query linhas(&db_);
        linhas.setSql(schedule::linhasSql());
        linhas.open();
        QList<int> empresas;
        for (; !linhas.eof(); linhas.next())
            empresas << linhas.asInteger("codigo_empresa");
        ASSERT_FALSE(empresas.isEmpty());
        EXPECT_EQ(empresas.first(), empresa);
        EXPECT_EQ(empresas.count(empresa), empresas.indexOf(3 - empresa) < 0 ? empresas.size()
                                                                           : empresas.indexOf(3 - empresa));
    }
}

} // namespace
} // namespace pcp::test
