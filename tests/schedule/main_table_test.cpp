/*
 * Checks the browser's main query as the fixture's mainTable opens it: the shape of its statement
 * text and its column list, ranking of orders that share a planned instant, the generic list of
 * undated orders by status, status columns against the database package functions, and the date
 * windows that decide which orders and mother orders are listed. Each test makes its own lines and
 * orders, opens the query on one line and walks it from first to eof, mapping ID_TABELA_PCP back
 * to what it created. Tests that need other parameters close the query, set them and open it
 * again.
 */
#include "schedule_fixture.h"

#include <map>
#include <set>

namespace pcp::test {
namespace {

using MainTableTest = ScheduleTest;

TEST_F(MainTableTest, IsABrowseTextWithTheColumnsTheBrowserReads)
{
    const auto q = mainTable(1);
    const QStringList lines = q->sql();
    // The browse text must begin with the select of tmp.* and end with the two marker lines, the
    // WHERE marker just before the ORDER BY marker.
    EXPECT_EQ(lines.first(), "SELECT tmp.*");
    EXPECT_EQ(lines.at(lines.size() - 2), "/* Clausula WHERE */");
    EXPECT_EQ(lines.last(), "/* Clausula ORDER BY */");
    EXPECT_TRUE(q->sqlText().contains("/*PRG# 7173*/"));

    // The expected field names in order, split on single spaces; the comparison below fails on any
    // missing, extra or reordered column, and names are kept exactly as the query gives them.
    const QStringList expected = QStringLiteral(
        "tipo operacao justificativa_reprocesso descricao_situacao id_tabela_pcp codigo_empresa id_ordem_venda "
        "descricao_ordem_venda situacao data_abertura data_encerramento prioridade origem descricao "
        "descricao_origem finaliza_ordem_automatico data_programacao id_familia quantidade numero_descricao_op "
        "campo_order1 campo_order2 codigo_familia descricao_familia peso_medio rendimento_total peso_total "
        "peso_liquido processado id_linha_producao descricao_linha tipo_processo desc_tipo_processo "
        "codigo_empresa_linha pesagem gera_requisicao_automatica data_fechamento usuario_fechamento "
        "dt_enc_exibicao data_finalizacao_consumo codigo_almoxarifado_insumo codigo_objeto_custo "
        "forma_entrada_padrao lote_abate_etiqueta d_situacao_tabela_pcp situacao_historico "
        "data_producao_igual_program valida_data_encerramento_op processo selecionado turno1 turno2 turno3 "
        "turno4 situacao_encerrado situacao_fechamento situacao_insumos possui_inusmos ativa_entrada ativa_saida "
        "codigo_entidade_terc nome_fantasia id_entidade_terceira liberado data_liberado usuario_liberado "
        "id_recepcao_produto nome_fornecedor certificado_sanitario dias_limite_data_abate id_tabela_pcp_mae "
        "producao_conjunta obriga_ordem_recebimento_op desc_possui_insumos situacao_tabela_pcp tabela_mae "
        "campo_resource").split(' ');
    QStringList names;
    for (int i = 0; i < q->fieldCount(); ++i)
        names << q->field(i).name;
    EXPECT_EQ(names, expected);
    // Mother order 1 sits on line 1 today.
    ASSERT_TRUE(q->locate({"TABELA_MAE", "ID_TABELA_PCP"}, {1.0, 1.0}));
    // A mother row's NUMERO_DESCRICAO_OP starts with the mother number and the process, each line
    // ended by CR LF, then a blank line.
    EXPECT_TRUE(q->asString("NUMERO_DESCRICAO_OP").startsWith("OP Mãe: 1\r\nProcesso: Desossa\r\n\r\n"));
}

TEST_F(MainTableTest, RanksOrdersPerExactPlannedInstant)
{
    const qint64 linha = novaLinha("D");
    const QString dez = "current_date + time '10:00'", meiaNoite = "current_date";
    // Two orders at 10:00 today, one at midnight today and one at 10:00 tomorrow; the map takes
    // each order id to a label of its instant, so ranks are grouped by instant rather than by
    // order.
    const std::map<qint64, QString> instante{{novaOrdem(linha, dez), dez},
                                             {novaOrdem(linha, dez), dez},
                                             {novaOrdem(linha, meiaNoite), meiaNoite},
                                             {novaOrdem(linha, "current_date + 1 + time '10:00'"), "amanhã"}};
    const auto q = mainTable(linha);
    std::map<QString, std::multiset<int>> ranks;
    // instante.at throws for an order not made here, so the line must list only these four; the
    // two orders at 10:00 must rank 0 and 1 in either order, while midnight and tomorrow each rank
    // 0 alone, so the rank restarts per exact instant, not per day.
    for (q->first(); !q->eof(); q->next())
        ranks[instante.at(q->asFloat("ID_TABELA_PCP"))].insert(q->asInteger("CAMPO_RESOURCE"));
    EXPECT_EQ(ranks[dez], (std::multiset<int>{0, 1}));
    EXPECT_EQ(ranks[meiaNoite], (std::multiset<int>{0}));
    EXPECT_EQ(ranks["amanhã"], (std::multiset<int>{0}));
}

TEST_F(MainTableTest, GenericListShowsTheLinesUndatedOrdersOfAStatus)
{
    const qint64 linha = novaLinha("D");
    // An undated order with the table's own status, one paused, a dated one on the same line and
    // an undated one on another line; the last two must never be listed.
    const qint64 ativa = novaOrdem(linha, "NULL");
    const qint64 pausa = novaOrdem(linha, "NULL", "situacao", "'P'");
    novaOrdem(linha, "current_date");
    novaOrdem(novaLinha("D"), "NULL");
    const std::vector<std::pair<QString, std::vector<qint64>>> cases{
        {"A", {ativa}}, {"P", {pausa}}, {"C", {}}};
    for (const auto& [situacao, esperadas] : cases) {
        // Tipo "G" opens the generic list for the status given; comparing whole vectors also
        // catches an order listed twice.
        const auto q = mainTable(linha, "G", situacao);
        std::vector<qint64> ids;
        for (q->first(); !q->eof(); q->next())
            ids.push_back(qint64(q->asFloat("ID_TABELA_PCP")));
        EXPECT_EQ(ids, esperadas) << situacao.toStdString();
    }
}

// The order-hours status is computed in one pass; it must equal what the
// package functions answer, and the display status follows each kind's rule.
TEST_F(MainTableTest, OrderHoursStatusAgreesWithThePackage)
{
    struct Case {
        QString historico;  // rows "(situacao, inicio offset in hours, ended)" of the order's intervals
        QString encerramento, fechamento;
        QString comum, industrializada;  // expected SITUACAO_TABELA_PCP
    };
    // Each case gives an order's intervals and closing dates, and the status expected on a common
    // and on an industrialised line; for example an open 'S' interval reads Programada on a common
    // line but Ativa on an industrialised one.
    const std::vector<Case> cases{
        {"", "NULL", "NULL", "Programada", "Programada"},
        {"('A', 1, false)", "NULL", "NULL", "Iniciada", "Ativa"},
        {"('S', 1, false)", "NULL", "NULL", "Programada", "Ativa"},
        {"('A', 1, true), ('E', 2, true)", "NULL", "NULL", "Finalizada", "Desativada"},
        {"('A', 1, true), ('E', 2, false), ('S', 3, false)", "NULL", "NULL", "Programada", "Ativa"},
        {"('A', 1, true)", "current_date", "NULL", "Finalizada", "Encerrada"},
        {"('A', 1, true)", "current_date", "current_date", "Finalizada", "Fechada"},
    };
    const qint64 comum = novaLinha("M"), industrializada = novaLinha("I");
    std::map<qint64, std::pair<const Case*, bool>> ordens;
    for (const Case& c : cases)
        for (const qint64 linha : {comum, industrializada}) {
            const qint64 id = novaOrdem(linha, "current_date", "data_encerramento, data_fechamento, usuario_fechamento",
                                        c.encerramento + ", " + c.fechamento + ", "
                                            + (c.fechamento == "NULL" ? "NULL" : "'x'"));  // set together
            // Each (s, h, fim) of the VALUES list becomes an interval starting h hours after
            // midnight today and ending 30 minutes later only when fim is true, otherwise left
            // open; ('A', 1, true) gives 01:00 to 01:30.
            if (!c.historico.isEmpty())
                run(QStringLiteral("insert into norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao,"
                                   " data_inicio, data_fim) select %1, s, current_date + h * interval '1 hour',"
                                   " case when fim then current_date + h * interval '1 hour' + interval '30 minutes'"
                                   " end from (values %2) v(s, h, fim)")
                        .arg(id)
                        .arg(c.historico));
            // Keeps which case and which line kind each order was made for, so each row of the
            // query can be checked against its own expectation.
            ordens[id] = {&c, linha == industrializada};
        }
    for (const qint64 linha : {comum, industrializada}) {
        const auto q = mainTable(linha);
        // Each line holds exactly one order per case and nothing else.
        ASSERT_EQ(q->recordCount(), int(cases.size()));
        for (q->first(); !q->eof(); q->next()) {
            const qint64 id = qint64(q->asFloat("ID_TABELA_PCP"));
            const auto [c, ind] = ordens.at(id);
            // concat_ws skips NULL arguments, so with no history status the package answer has no
            // bar; the comparison below adds the trailing bar to match the query's empty
            // SITUACAO_HISTORICO joined to its status.
            const QString pacote =
                value(QStringLiteral("select concat_ws('|', pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(%1),"
                                     " pkg_historico_horas_tabela_pcp.situacao_historico(%1))")
                          .arg(id));
            EXPECT_EQ(q->asString("D_SITUACAO_TABELA_PCP") + "|" + q->asString("SITUACAO_HISTORICO"),
                      pacote.contains('|') ? pacote : pacote + "|")
                << c->historico.toStdString();
            EXPECT_EQ(q->asString("SITUACAO_TABELA_PCP"), ind ? c->industrializada : c->comum)
                << c->historico.toStdString() << (ind ? " industrializada" : " comum");
        }
    }
}


// Industrialised orders and the mother orders of industrialised lines are
// listed by the days chosen; every other row by the month around the base
// date, a mother order by its line's kind even when it differs from its
// orders'.
TEST_F(MainTableTest, IndustrialisedRowsFollowTheDayWindow)
{
    const qint64 industrializada = novaLinha("I"), desossa = novaLinha("D");
    // Orders and mother orders take ids from different sequences and may share a number, so the
    // key also carries whether the row is a mother row.
    std::map<std::pair<qint64, bool>, QString> linhas;  // (id, mother) -> what it is
    for (const qint64 linha : {industrializada, desossa})
        for (const int dia : {-1, 0, 1, 90}) {
            const QString quando = QStringLiteral("current_date + %1").arg(dia);
            const QString nome = QStringLiteral("%1 %2").arg(linha == industrializada ? "I" : "D").arg(dia);
            linhas[{novaOrdem(linha, quando), false}] = nome;
            linhas[{novaOrdemMae(linha, quando), true}] = "mãe " + nome;
        }
    struct Case {
        qint64 linha;
        int base;  // days from today
        int dias;  // the one day chosen, from today
        std::set<QString> esperadas;
    };
    // Industrialised rows keep to the chosen day; the other line keeps to the month around the
    // base date whatever days are chosen, so base 0 with day 90 still lists D -1, 0 and 1 but
    // never D 90, and base 90 lists only D 90.
    const std::vector<Case> cases{
        {industrializada, 0, 0, {"I 0", "mãe I 0"}},
        {desossa, 0, 0, {"D -1", "D 0", "D 1", "mãe D -1", "mãe D 0", "mãe D 1"}},
        // Days chosen far from the base date's month: each window keeps to its own rows.
        {industrializada, 0, 90, {"I 90", "mãe I 90"}},
        {desossa, 0, 90, {"D -1", "D 0", "D 1", "mãe D -1", "mãe D 0", "mãe D 1"}},
        {desossa, 90, 0, {"D 90", "mãe D 90"}},
        {industrializada, 90, -1, {"I -1", "mãe I -1"}},
    };
    for (const Case& c : cases) {
        const auto q = mainTable(c.linha);
        // Parameters are set on the closed query and take effect only when it is opened again.
        q->close();
        q->setParam("DATA_BASE", hoje_.addDays(c.base));
        q->setParam("DATA_INICIO", hoje_.addDays(c.dias));
        q->setParam("DATA_FINAL", hoje_.addDays(c.dias));
        q->open();
        std::set<QString> listadas;
        for (q->first(); !q->eof(); q->next())
            listadas.insert(linhas.at({qint64(q->asFloat("ID_TABELA_PCP")), q->asFloat("TABELA_MAE") != 0}));
        EXPECT_EQ(listadas, c.esperadas) << c.linha << " base " << c.base << " dia " << c.dias;
    }
}

// The planned list reaches one month either side of the base date, month
// ends counting as month ends (28/02 reaches back to 31/01 and on to 31/03),
// for orders and mother orders alike.
TEST_F(MainTableTest, PlannedWindowFollowsMonthEnds)
{
    struct Case {
        const char* base;
        std::vector<const char*> listed;
        std::vector<const char*> left;
    };
    // With base 2027-02-28 the window reaches back to 2027-01-31, not 01-28, and on to 03-31, so
    // 01-30 and 04-01 stay out; a mid-month base such as 03-15 reaches 02-15 and ends at exactly
    // 04-15 00:00, one minute later left out.
    const std::vector<Case> cases{
        {"2027-02-28", {"2027-01-31", "2027-02-28", "2027-03-30", "2027-03-31"}, {"2027-01-29", "2027-01-30", "2027-04-01"}},
        {"2027-04-30", {"2027-03-31", "2027-05-30", "2027-05-31"}, {"2027-03-30", "2027-06-01"}},
        {"2027-06-30", {"2027-05-31", "2027-07-31"}, {"2027-05-30", "2027-08-01"}},
        {"2027-09-30", {"2027-08-31", "2027-10-31"}, {"2027-08-30", "2027-11-01"}},
        {"2027-11-30", {"2027-10-31", "2027-12-31"}, {"2027-10-30", "2028-01-01"}},
        {"2027-03-15", {"2027-02-15", "2027-04-15 00:00"}, {"2027-02-14", "2027-04-15 00:01"}},
    };
    for (const Case& c : cases) {
        // A new line per case keeps earlier cases' rows out of this one's list.
        const qint64 linha = novaLinha("D");
        std::map<qint64, QString> ordens, maes;
        for (const auto* dias : {&c.listed, &c.left})
            for (const char* dia : *dias) {
                // Days are timestamp literals, so a bare date stands for midnight.
                const QString quando = QStringLiteral("timestamp '%1'").arg(dia);
                ordens[novaOrdem(linha, quando)] = dia;
                maes[novaOrdemMae(linha, quando)] = dia;
            }
        const auto q = mainTable(linha);
        q->close();
        // Only the base date changes; the other parameters keep the fixture's values.
        q->setParam("DATA_BASE", QDate::fromString(QString::fromLatin1(c.base), Qt::ISODate));
        q->open();
        std::set<QString> listadas, listadasMae;
        for (q->first(); !q->eof(); q->next()) {
            const qint64 id = qint64(q->asFloat("ID_TABELA_PCP"));
            if (q->asFloat("TABELA_MAE") != 0)
                listadasMae.insert(maes.at(id));
            else
                listadas.insert(ordens.at(id));
        }
        const std::set<QString> esperadas(c.listed.begin(), c.listed.end());
        EXPECT_EQ(listadas, esperadas) << "base " << c.base;
        // Mother orders must be listed for exactly the same instants as the orders.
        EXPECT_EQ(listadasMae, esperadas) << "base " << c.base << ", OP Mãe";
    }
}

} // namespace
} // namespace pcp::test
