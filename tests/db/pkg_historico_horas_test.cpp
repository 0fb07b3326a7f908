// Order-hours package: each switch of a side closes the open working
// interval and opens the next one; the status functions read the history.

#include "routines_fixture.h"

namespace pcp::test {
namespace {

class HistoricoHoras : public RoutinesTest {
protected:
    void SetUp() override
    {
        RoutinesTest::SetUp();
        loadPlant();
    }
    // It joins four readings with '|': the history letter (or '-' with no history), the order's
    // status word, and the entry and exit switches.
    QString estado()
    {
        return text("SELECT concat_ws('|', coalesce(pkg_historico_horas_tabela_pcp.situacao_historico(990001), '-'),"
                    " pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(990001), ativa_entrada, ativa_saida)"
                    " FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = 990001");
    }
};

TEST_F(HistoricoHoras, SwitchingSidesWalksThroughTheStates)
{
    EXPECT_EQ(estado(), "-|Programada|0|0");
    // Each step toggles one side. The history letter follows which sides are on: E for entry only,
    // A for both, S for exit only, P for neither. The status word is Iniciada while a side is on
    // and Finalizada once both are off.
    struct Step {
        const char* lado;
        const char* estado;
    } steps[] = {
        {"E", "E|Iniciada|1|0"},
        {"S", "A|Iniciada|1|1"},
        {"E", "S|Iniciada|0|1"},
        {"S", "P|Finalizada|0|0"},
        {"S", "S|Iniciada|0|1"},
    };
    for (const auto& s : steps) {
        run("CALL pkg_historico_horas_tabela_pcp.ativa_desativa(990001, 'Troca de faca', $1)", {QString(s.lado)});
        EXPECT_EQ(estado(), s.estado) << "after switching " << s.lado;
    }
    // One open interval at most; every closed one carries the reason and its closer.
    EXPECT_EQ(text("SELECT count(*) FILTER (WHERE data_fim IS NULL) || '/' || count(*) FILTER (WHERE data_fim IS NOT NULL"
                   " AND motivo_parada = 'Troca de faca' AND usuario_fim = current_user)"
                   " FROM norta_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 990001"),
              "1/3");
}

TEST_F(HistoricoHoras, EndOfProductionIsTheLastEndOnceNothingRuns)
{
    // With no history there is no end, and it reads back as <null>.
    EXPECT_EQ(text("SELECT pkg_historico_horas_tabela_pcp.termino_producao(990001)"), "<null>");
    script("INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_inicio, data_fim) VALUES"
           " (990001, 'A', '2024-05-10 06:00', '2024-05-10 09:00'), (990001, 'E', '2024-05-10 10:00', '2024-05-10 15:30')");
    // With both intervals closed, the end is the later data_fim, 15:30, and the history letter is
    // P.
    EXPECT_EQ(text("SELECT pkg_historico_horas_tabela_pcp.termino_producao(990001)"), "2024-05-10 15:30:00");
    EXPECT_EQ(text("SELECT pkg_historico_horas_tabela_pcp.situacao_historico(990001)"), "P");
    run("CALL pkg_historico_horas_tabela_pcp.ativa_desativa(990001, NULL, 'E')");
    // Opening a new interval makes the end null again.
    EXPECT_EQ(text("SELECT pkg_historico_horas_tabela_pcp.termino_producao(990001)"), "<null>");
}

TEST_F(HistoricoHoras, EndingAnOrderLeavesItFinalised)
{
    run("CALL pkg_historico_horas_tabela_pcp.ativa_desativa(990001, NULL, 'E')");
    // What the browser runs when production ends.
    run("UPDATE norta_pcp.historico_horas_tabela_pcp SET data_fim = localtimestamp(0), usuario_fim = current_user,"
        " situacao = 'P' WHERE data_fim IS NULL AND id_tabela_pcp = 990001");
    // Closing the open interval with situação P is enough for the order to read Finalizada.
    EXPECT_EQ(text("SELECT pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(990001)"), "Finalizada");
}

TEST_F(HistoricoHoras, RefusesWhatCannotBeSwitched)
{
    EXPECT_EQ(error("CALL pkg_historico_horas_tabela_pcp.ativa_desativa(999999, NULL, 'E')"),
              "A Ordem de Produção 999999 não existe.");
    // Any side other than E or S is refused.
    EXPECT_EQ(error("CALL pkg_historico_horas_tabela_pcp.ativa_desativa(990001, NULL, 'X')"),
              "Informe E (Entrada) ou S (Saída) para ativar ou desativar a Ordem de Produção 990001.");
    run("UPDATE norta_pcp.tabela_pcp SET situacao = 'W' WHERE id_tabela_pcp = 990001");
    // A status of W blocks the switch, and the refusal is a raised exception.
    EXPECT_EQ(error("CALL pkg_historico_horas_tabela_pcp.ativa_desativa(990001, NULL, 'E')"),
              "A Ordem de Produção 990001 está aguardando aprovação.");
    EXPECT_EQ(sqlstate_, "P0001");
}

} // namespace
} // namespace pcp::test
