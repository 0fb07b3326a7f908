// The checks run before every raw-material post and delete, the defaults of
// a new raw material, the traceability text, the regeneration from the
// technical sheets, the slaughter-lot links and the manual weighings, on
// the demo plant without a window. Each test runs inside a transaction of
// the module's session that is rolled back at the end.

#include "rules_fixture.h"

#include "editor/materia_rules.h"
#include "editor/materia_sql.h"
#include "session/norta_services.h"
#include "platform/db/transaction_scope.h"

#include <QDate>

using namespace pcp;
using namespace pcp::editor;
using pcp::test::RulesTest;

namespace {

// Taken once at load; the cases and their messages are built relative to it.
const QDate hoje = QDate::currentDate();
// Formats dates the way the messages print them, day first.
QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Same layout as the item fixture, with `materia` as the one raw-material dataset that valida
// dereferences.
class MateriaRulesTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        // Base setup comes first, since `upd` is the base fixture's member.
        preencheUpdMateriaPrima(upd);
    }
    void TearDown() override
    {
        // Released before the base teardown, so no query stays open past it.
        materia.reset();
        RulesTest::TearDown();
    }

    // The order's raw materials, positioned on `id` in edit mode.
    db::Query& abreMateria(qint64 ordem, qint64 id)
    {
        // Replaces any raw-material dataset opened earlier in the same test.
        materia = datasetEmCache(materiaPrimaSql());
        materia->setParam("id_tabela_pcp", double(ordem));
        materia->setParam("sobra", 0);
        materia->open();
        // A missing id fails the test with the id printed, but the dataset is still put in edit
        // and returned.
        EXPECT_TRUE(materia->locate({"ID_ORDEM_PRODUCAO"}, {double(id)})) << id;
        materia->edit();
        return *materia;
    }

    // What the order editor gives the checks for the order.
    ContextoMateria contexto(qint64 ordem)
    {
        // One row holding the order, its line and, through the LEFT JOIN, its family. The family
        // description stays null when the order has no family.
        const db::Result r = session::Database1().exec(
            QStringLiteral("SELECT t.id_tabela_pcp, t.id_linha_producao, t.codigo_empresa, t.id_familia, f.descricao,"
                           "       t.operacao, t.origem, l.obriga_ordem_recebimento_op, l.possui_etapas_producao,"
                           "       l.utiliza_un_medida_insumo_cons, l.dias_limite_data_abate"
                           "  FROM norta_pcp.tabela_pcp t JOIN norta_pcp.linha_producao l USING (id_linha_producao)"
                           "  LEFT JOIN norta_pcp.familia f ON f.id_familia = t.id_familia"
                           " WHERE t.id_tabela_pcp = :id"),
            {{"id", double(ordem)}});
        ContextoMateria c;
        c.idTabelaPcp = r.value(0, 0);
        c.idLinhaProducao = r.value(0, 1);
        c.codigoEmpresa = r.value(0, 2);
        c.idFamilia = r.value(0, 3);
        c.descricaoFamilia = r.value(0, 4);
        c.operacao = r.value(0, 5).toString();
        c.origem = r.value(0, 6).toString();
        // Only a stored 1 counts as true; null or any other number is false.
        c.obrigaOrdemRecebimento = r.value(0, 7).toDouble() == 1;
        c.possuiEtapasProducao = r.value(0, 8).toDouble() == 1;
        c.utilizaUnMedidaInsumoCons = r.value(0, 9).toDouble() == 1;
        // The line's day limit. The carcass cases show it at work: a date 3 days back is refused
        // and one 2 days back is accepted.
        c.diasLimiteDataAbate = r.value(0, 10);
        // These settings are fixed here rather than read from the database. Every case therefore
        // runs with the product requirement, the deboning lookup, stock-control version 2 and
        // yield turned on, unless `ajuste` changes them.
        c.exigeProdutoMateriaPrima = true;
        c.localizaMateriaPrimaDesossa = true;
        c.versaoControleEstoque = 2;
        c.utilizaRendimento = true;
        c.hoje = hoje;
        // The default valorization, which cases swap through the `valorizacao` helper. Some
        // messages depend on it: a missing slaughter date is reported differently here than under
        // manual valorization.
        c.valorizacao = QStringLiteral("ABATE DO DIA SELECIONADO");
        return c;
    }

    QString valida(const ContextoMateria& c)
    {
        // A refusal gives its `texto`; acceptance gives an empty string.
        const auto recusa = validaMateriaPrima(session::Database1(), *materia, c);
        return recusa ? recusa->texto : QString();
    }

    std::unique_ptr<db::Query> materia;
};

// A raw material of order 1002 without its links, so that its slaughter date may change.
const QString kSemLotes = QStringLiteral("DELETE FROM norta_pcp.ordem_producao_lote WHERE id_ordem_producao = 3");
// The deboning line asks for a goods receipt on every raw material.
const QString kObrigaRecepcao =
    QStringLiteral("UPDATE norta_pcp.linha_producao SET obriga_ordem_recebimento_op = 1 WHERE id_linha_producao = 1");
// One case: a raw material of a demo order, what is changed before the
// post, and the message of the first check that refuses it (empty: accepted).
struct Caso {
    const char* nome;
    // `id` is located in the dataset by ID_ORDEM_PRODUCAO.
    qint64 ordem, id;
    QString preparo;  // SQL run first
    QList<QPair<QString, QVariant>> campos;
    std::function<void(ContextoMateria&)> ajuste;
    QString esperado;
};

class ValidacaoMateriaTest : public MateriaRulesTest, public ::testing::WithParamInterface<Caso> {};

TEST_P(ValidacaoMateriaTest, FirstFailingCheckWins)
{
    const Caso& caso = GetParam();
    // The SQL runs before the dataset is opened, so the opened rows reflect it.
    if (!caso.preparo.isEmpty())
        sql(caso.preparo);
    db::Query& q = abreMateria(caso.ordem, caso.id);
    // contexto reads only the database, not the dataset, so its place relative to the field
    // changes does not matter here.
    ContextoMateria c = contexto(caso.ordem);
    for (const auto& [campo, valor] : caso.campos)
        q.setValue(campo, valor);
    if (caso.ajuste)
        caso.ajuste(c);
    EXPECT_EQ(valida(c), caso.esperado);
}

// Makes the check compare the items' slaughter dates. The same data passes when this is not set.
const auto producaoNoItem = [](ContextoMateria& c) { c.producaoItemAtual = true; };
// In leftover mode the destination's date check runs even when a date is given, and the process
// check is skipped.
const auto sobra = [](ContextoMateria& c) { c.modoSobra = true; };
// Returns an `ajuste` that sets the valorization text. The literal is converted from UTF-8 when
// applied, since the texts carry accented letters.
const auto valorizacao = [](const char* texto) {
    return [texto](ContextoMateria& c) { c.valorizacao = QString::fromUtf8(texto); };
};

// With a receipt required, traced item 2 has a balance and passes, while item 3 has none. A raw
// material already on traced item 1 makes item 2 differ from the first one, and product 1003
// differs from item 2's product. The carcass pair sits on both sides of the line's day limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidacaoMateriaTest,
    ::testing::Values(
        Caso{"deboning_raw_material_accepted", 1002, 3, {}, {}, {}, {}},
        Caso{"sausage_raw_material_accepted", 1014, 9, {}, {}, valorizacao("CUSTO MÉDIO PONDERADO"), {}},
        Caso{"slaughter_date_fixed_by_deboning_weighings", 1001, 1, {},
             {{"DATA_ABATE", QDateTime(hoje, QTime(0, 0), Qt::UTC)}}, {},
             "Atenção! A Data de Abate da Pesagem Matéria-Prima não pode ser alterada, existe pesagem da Desossa!"},
        Caso{"slaughter_date_fixed_by_slaughter_lots", 1002, 3, {},
             {{"DATA_ABATE", QDateTime(hoje, QTime(0, 0), Qt::UTC)}}, {},
             "Não é permitido alterar a Data de Abate, existem lotes de abate informados!"},
        Caso{"items_with_two_slaughter_dates", 1002, 3,
             "UPDATE norta_pcp.item_tabela_pcp SET data_abate = current_date WHERE id_item_tabela_pcp = 4;"
             "UPDATE norta_pcp.item_tabela_pcp SET data_abate = current_date - 1 WHERE id_item_tabela_pcp = 5",
             {}, producaoNoItem,
             "Existem itens à produzir com \"data de abate\" diferentes.\rAcerte os itens para deixar com uma data de "
             "abate única!"},
        Caso{"items_with_another_slaughter_date", 1002, 3,
             "UPDATE norta_pcp.item_tabela_pcp SET data_abate = current_date WHERE id_tabela_pcp = 1002", {},
             producaoNoItem,
             "A \"data de abate\" informada é diferente da cadastrada nos itens à serem produzidos.\rTodos os itens "
             "possuem data de abate \"" + dia(hoje) + "\"!"},
        Caso{"items_dates_ignored_without_production", 1002, 3,
             "UPDATE norta_pcp.item_tabela_pcp SET data_abate = current_date WHERE id_tabela_pcp = 1002", {}, {}, {}},
        Caso{"destination_demands_a_slaughter_date", 1002, 3,
             kSemLotes + ";UPDATE norta_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 1",
             {{"DATA_ABATE", QVariant()}}, valorizacao("VALORIZAÇÃO MANUAL"),
             "Operação não realizada! Data Abate não foi informada. Por favor Verifique!"},
        Caso{"leftover_checks_the_destination_even_with_a_date", 1002, 3,
             "UPDATE norta_pec.destino_abate SET data_abate = 1 WHERE id_destino_abate = 1", {}, sobra,
             "Operação não realizada! Data Abate não foi informada. Por favor Verifique!"},
        Caso{"no_origin", 1002, 3, {}, {{"ID_PROCEDENCIA", QVariant()}}, {},
             "Operação não realizada! Procedência não foi informada."},
        Caso{"invoice_origin_without_receipt", 1002, 3, {}, {}, valorizacao("NOTA FISCAL DE COMPRA"),
             "Operação não realizada! Ordem de Recebimento deve ser informada."},
        Caso{"day_slaughter_origin_without_date", 1002, 3, kSemLotes, {{"DATA_ABATE", QVariant()}}, {},
             "Operação não realizada! Data do Abate deve ser informada."},
        Caso{"slaughter_lot_without_date", 1002, 3, kSemLotes, {{"DATA_ABATE", QVariant()}},
             valorizacao("VALORIZAÇÃO MANUAL"), "Atenção, informe a data do Abate!"},
        Caso{"no_product", 1002, 3, {}, {{"CODIGO_PRODUTO", QVariant()}}, {}, "É Necessário Informar o Produto!"},
        Caso{"product_already_on_the_order", 1002, 3,
             "INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, id_procedencia,"
             " quantidade, sequencial_produto) VALUES (9001, 1002, 1, 1, 10, 2)",
             {{"CODIGO_PRODUTO", 1002}}, {}, "Produto Informado já Cadastrado para Esta O.P."},
        Caso{"lot_of_another_family", 1002, 3, {}, {{"NUMERO_LOTE_PRODUCAO", 5}}, {},
             "Este Lote não pertence à Família DESOSSA TRASEIRO BOVINO!"},
        Caso{"reprocess_lot_on_a_production_order", 1002, 3, {}, {{"NUMERO_LOTE_PRODUCAO", 2}}, {},
             "Lote não permitido! Utilize lotes que sejam do tipo \"Produção\"."},
        Caso{"no_lot_with_the_second_stock_control", 1002, 3, {}, {{"NUMERO_LOTE_PRODUCAO", 99}}, {},
             "É Necessário Informar o Lote!"},
        Caso{"both_ignore_flags", 1002, 3, {}, {{"IGNORA_PESAGEM_CONFERENCIA", 1}, {"IGNORA_LEITURA_ETIQUETA", 1}}, {},
             "Operação não Permitida! É Necessário informar somente um dos campos \"Ignorar Pesagem Conferência\" ou "
             "\"Ignorar Leitura Etiqueta\"!"},
        Caso{"new_product_on_a_running_order", 1002, 3,
             "INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao) VALUES (1002, 'A')",
             {{"CODIGO_PRODUTO", 1002}}, {}, "Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."},
        Caso{"no_process_on_a_line_with_stages", 1014, 9, {}, {{"ID_PROCESSO", QVariant()}},
             valorizacao("CUSTO MÉDIO PONDERADO"),
             "Operação não permitida! É obrigatório informar o Processo. Por favor verifique."},
        Caso{"process_not_on_the_line", 1014, 9, {}, {{"ID_PROCESSO", 5}}, valorizacao("CUSTO MÉDIO PONDERADO"),
             "ATENÇÃO! Processo não localizado ou não parametrizado na Linha de Produção. Por favor verifique."},
        Caso{"process_of_another_group_than_the_items", 1014, 9, {}, {{"ID_PROCESSO", 1}},
             valorizacao("CUSTO MÉDIO PONDERADO"),
             "OPERAÇÃO NÃO PERMITIDA! Já foi(ram) incluído(s) iten(s) a produzir para o Grupo de Processo \"2\", "
             "somente é permitido incluír processos pertencentes a este grupo. Por favor verifique."},
        Caso{"leftover_takes_no_process", 1014, 9, {}, {{"ID_PROCESSO", 5}},
             [](ContextoMateria& c) {
                 // A leftover with process 5, which is not on the line, passes; without leftover
                 // mode the same process is refused.
                 c.modoSobra = true;
                 c.valorizacao = QStringLiteral("CUSTO MÉDIO PONDERADO");
             },
             {}},
        Caso{"carcass_slaughter_date_too_old", 1013, 8,
             "UPDATE norta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 8;"
             "DELETE FROM norta_pcp.ordem_producao_lote WHERE id_ordem_producao = 8",
             {{"DATA_ABATE", QDateTime(hoje.addDays(-3), QTime(0, 0), Qt::UTC)}}, {},
             "OPERAÇÃO NÃO PERMITIDA! A Data do Abate tem que ser maior ou igual a " + dia(hoje.addDays(-2))},
        Caso{"carcass_slaughter_date_at_the_limit_accepted", 1013, 8,
             "UPDATE norta_pcp.ordem_producao SET data_abate = NULL WHERE id_ordem_producao = 8;"
             "DELETE FROM norta_pcp.ordem_producao_lote WHERE id_ordem_producao = 8",
             {{"DATA_ABATE", QDateTime(hoje.addDays(-2), QTime(0, 0), Qt::UTC)}}, {}, {}},
        Caso{"receipt_required", 1002, 3, kObrigaRecepcao, {}, {}, "Necessário informar o campo Ordem Recebimento!"},
        Caso{"another_receipt_on_the_order", 1003, 4,
             kObrigaRecepcao + ";INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa,"
                               " id_procedencia, quantidade, sequencial_produto, id_recepcao_produto)"
                               " VALUES (9001, 1003, 1, 2, 10, 3, 1)",
             {{"ID_RECEPCAO_PRODUTO", 2}, {"ID_RECEPCAO_ITEM_RASTREADO", QVariant()}},
             valorizacao("NOTA FISCAL DE COMPRA"),
             "Operação não Permitida! Esta O.P já possui uma Matéria-Prima com a Ordem de Recebimento ( 1 ), divergente "
             "da que esta inserindo!"},
        Caso{"traced_receipt_needs_the_traced_item", 1003, 4, kObrigaRecepcao,
             {{"ID_RECEPCAO_ITEM_RASTREADO", QVariant()}}, valorizacao("NOTA FISCAL DE COMPRA"),
             "Atenção é Obrigatório informar o ID Rastreamento para Ordens de Recebimento com Rastreabilidade Produto "
             "Acabado! Verifique."},
        // Item 3 is left out of the receipt's balances.
        Caso{"traced_item_without_balance", 1003, 4, kObrigaRecepcao, {{"ID_RECEPCAO_ITEM_RASTREADO", 3}},
             valorizacao("NOTA FISCAL DE COMPRA"), "Atenção! O ID Rastreamento não possui saldo a produzir"},
        Caso{"traced_item_with_balance_accepted", 1003, 4, kObrigaRecepcao,
             {{"ID_RECEPCAO_ITEM_RASTREADO", 2}}, valorizacao("NOTA FISCAL DE COMPRA"), {}},
        Caso{"traced_item_other_than_the_first", 1003, 4,
             kObrigaRecepcao +
                 ";INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa,"
                 " id_procedencia, quantidade, sequencial_produto, id_recepcao_produto, id_recepcao_item_rastreado)"
                 " VALUES (9002, 1003, 1, 2, 10, 3, 1, 1)",
             {{"ID_RECEPCAO_ITEM_RASTREADO", 2}}, valorizacao("NOTA FISCAL DE COMPRA"),
             "ID Rastreamento não pode ser diferente do Inserido Inicialmente ( 1 ) ! Verifique."},
        Caso{"traced_item_of_another_product", 1003, 4, kObrigaRecepcao,
             {{"ID_RECEPCAO_ITEM_RASTREADO", 2}, {"CODIGO_PRODUTO", 1003}}, valorizacao("NOTA FISCAL DE COMPRA"),
             "Produto informado no Rastreamento divergênte do produto da Matéria-Prima! Verifique."}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(RastreabilidadeAbate, SifAsFourDigitsThenTheDayThenFourMarks)
{
    // Worked through the first case: SIF 15 becomes 0015, 3 April 2024 becomes 030424, and the
    // four Ø marks follow. A null SIF gives 0000.
    const struct {
        QVariant sif;
        QDate data;
        const char* esperado;
    } casos[] = {{15, QDate(2024, 4, 3), "0015030424ØØØØ"},
                 {3210, QDate(2024, 12, 31), "3210311224ØØØØ"},
                 {QVariant(), QDate(2025, 1, 9), "0000090125ØØØØ"}};
    for (const auto& c : casos)
        EXPECT_EQ(rastreabilidadeAbate(c.sif, c.data), QString::fromUtf8(c.esperado)) << c.esperado;
}

TEST_F(MateriaRulesTest, SlaughterDatePropagatesToTheItemsOfTheOrder)
{
    db::Query& q = abreMateria(1002, 3);
    // The links are removed after the dataset is open. The row already loaded is unchanged, and
    // its date may now change.
    sql(kSemLotes);
    q.setValue("SIF", 15);
    q.setValue("DATA_ABATE", QDateTime(QDate(2024, 4, 3), QTime(0, 0), Qt::UTC));
    q.setValue("NUMERO_LOTE", QVariant());
    q.setValue("OBSERVACAO", QString(300, u'x'));
    // Accepted, and the post writes to the order's items as a side effect.
    EXPECT_EQ(valida(contexto(1002)), QString());
    // Both items of order 1002 now carry the date, SIF 15 and the traceability text built from
    // them.
    EXPECT_EQ(um("SELECT string_agg(concat_ws(' ', to_char(data_abate, 'DD/MM/YYYY'), sif, rastreabilidade), ', '"
                 " ORDER BY id_item_tabela_pcp) FROM norta_pcp.item_tabela_pcp WHERE id_tabela_pcp = 1002")
                  .toString(),
              QString::fromUtf8("03/04/2024 15 0015030424ØØØØ, 03/04/2024 15 0015030424ØØØØ"));
    // A 300-character observation is cut to its first 250 characters in the reduced field.
    EXPECT_EQ(q.value("OBSERVACAO_REDUZIDA").toString(), QString(250, u'x'));
}

TEST_F(MateriaRulesTest, RefusedPostLeavesTheItemsAsTheyWere)
{
    db::Query& q = abreMateria(1002, 3);
    sql(kSemLotes);
    q.setValue("DATA_ABATE", QDateTime(QDate(2024, 4, 3), QTime(0, 0), Qt::UTC));
    // Lot 99 makes the check refuse, as in no_lot_with_the_second_stock_control.
    q.setValue("NUMERO_LOTE_PRODUCAO", 99);
    {
        // Nothing is committed inside the block, so leaving it undoes whatever the check wrote
        // before refusing.
        db::TransactionScope salvar(session::Database1());
        EXPECT_EQ(valida(contexto(1002)), QStringLiteral("É Necessário Informar o Lote!"));
    }
    // The save's scope is undone, and the items' dates with it.
    EXPECT_EQ(um("SELECT count(*) FROM norta_pcp.item_tabela_pcp WHERE data_abate = DATE '2024-04-03'").toInt(), 0);
}

TEST_F(MateriaRulesTest, SlaughterLotFoundByNumberDateAndLine)
{
    db::Query& q = abreMateria(1002, 3);
    // Lot number 2, with the raw material's date and line, finds slaughter lot 2 and writes it
    // into ID_LOTE_ABATE.
    q.setValue("NUMERO_LOTE", 2);
    EXPECT_EQ(valida(contexto(1002)), QString());
    EXPECT_EQ(q.value("ID_LOTE_ABATE").toInt(), 2);
    // On another line no lot matches. The link is cleared and the post is still accepted.
    q.setValue("ID_LINHA_PRODUCAO_ABATE", 2);
    EXPECT_EQ(valida(contexto(1002)), QString());
    EXPECT_TRUE(q.value("ID_LOTE_ABATE").isNull());
}

TEST_F(MateriaRulesTest, ReclassificationOrderTakesOneRawMaterial)
{
    // Order 1010 with type C and a single raw material is not refused.
    EXPECT_FALSE(origemUnica(session::Database1(), 1010, QStringLiteral("C")));
    // Adds a second raw material to the same order.
    sql("INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, quantidade)"
        " VALUES (9001, 1010, 1, 10)");
    const auto recusa = origemUnica(session::Database1(), 1010, QStringLiteral("C"));
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->texto, QStringLiteral("Atenção! Para reclassificação de Produtos só é permitido um produto de "
                                            "origem para cada Ordem de Produção!"));
    // Type P on order 1002 is not refused.
    EXPECT_FALSE(origemUnica(session::Database1(), 1002, QStringLiteral("P")));
}

TEST_F(MateriaRulesTest, NewLeftoverTakesTheSifOfTheFirstRawMaterial)
{
    db::Query& q = abreMateria(1002, 3);
    // Leaves the edit that abreMateria opened; each case then inserts its own row.
    q.cancel();
    // A leftover with no item SIF takes 1234 from the first raw material, and a non-zero item SIF
    // wins. Outside leftover mode, a zero stays 0. Origin T with operation R keeps SIF 5 and sets
    // IGNORA_LEITURA_ETIQUETA.
    const struct {
        bool sobra;
        QVariant sifItem;
        QString origem, operacao;
        int sif, ignoraLeitura;
    } casos[] = {{true, 0, "P", "P", 1234, 0}, {true, 77, "P", "P", 77, 0}, {false, 0, "P", "P", 0, 0},
                 {false, 5, "T", "R", 5, 1}};
    for (const auto& c : casos) {
        q.insert();
        PadroesMateriaPrima p;
        p.idTabelaPcp = 1002;
        p.codigoEmpresa = 1;
        p.sobra = c.sobra;
        p.sifItem = c.sifItem;
        p.origem = c.origem;
        p.operacao = c.operacao;
        // turnos[1] maps to TURNO2, as the expectations below check.
        p.turnos[1] = 1;
        preencheNovaMateriaPrima(session::Database1(), q, p);
        EXPECT_EQ(q.value("SIF").toInt(), c.sif);
        EXPECT_EQ(q.value("IGNORA_LEITURA_ETIQUETA").toInt(), c.ignoraLeitura);
        EXPECT_EQ(q.value("SITUACAO").toString(), QStringLiteral("P"));
        EXPECT_EQ(q.value("TURNO2").toInt(), 1);
        EXPECT_EQ(q.value("TURNO1").toInt(), 0);
        // The defaults give each new row an id.
        EXPECT_GT(q.value("ID_ORDEM_PRODUCAO").toLongLong(), 0);
        // Cancelled so the next case inserts on a clean dataset.
        q.cancel();
    }
}

TEST_F(MateriaRulesTest, DeletionRefusedWithWeighingsOrWhileRunning)
{
    ContextoMateria c = contexto(1002);
    // Raw material 1 has deboning weighings, so it cannot be deleted.
    EXPECT_EQ(validaExclusaoMateria(session::Database1(), 1, c)->texto,
              QStringLiteral("Atenção! Pesagem Matéria-Prima não pode ser excluída, existe pesagem da Desossa!"));
    EXPECT_FALSE(validaExclusaoMateria(session::Database1(), 3, c));
    // Marks order 1002 as running.
    sql("INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao) VALUES (1002, 'A')");
    EXPECT_EQ(validaExclusaoMateria(session::Database1(), 3, c)->texto,
              QStringLiteral("Operação não Permitida! Esta O.P. esta Ativa no Controle de Produção."));
    // With the deboning lookup off, the running order no longer refuses raw material 3.
    c.localizaMateriaPrimaDesossa = false;
    EXPECT_FALSE(validaExclusaoMateria(session::Database1(), 3, c));
}

TEST_F(MateriaRulesTest, RegenerationListsProductsWithoutASheet)
{
    // Product 2013 on order 1013 has no sheet; order 1014 lacks none.
    EXPECT_EQ(produtosSemFicha(session::Database1(), 1013), QStringList{"2013"});
    EXPECT_EQ(produtosSemFicha(session::Database1(), 1014), QStringList());
    // The products are joined with ", " and placed between carriage returns.
    EXPECT_EQ(mensagemSemFicha({"2013", "2014"}),
              QStringLiteral("Não foi Possível gerar as Matérias-Primas pois o(s) Produto(s) \r2013, 2014\r não "
                             "possuem Ficha Técnica."));
    // Rebuilds order 1014's raw materials from its sheets.
    atualizaMateriaPrima(session::Database1(), 1014);
    // 2000 kg of sausage at 0.92 kg of pork trimmings each.
    EXPECT_EQ(um("SELECT string_agg(sequencial_produto || ' ' || quantidade::numeric(15,2), ', ')"
                 " FROM norta_pcp.ordem_producao WHERE id_tabela_pcp = 1014").toString(),
              QStringLiteral("4 1840.00"));
}

TEST_F(MateriaRulesTest, SeveralSlaughterLotsLinkedAllOrNone)
{
    db::Database& db = session::Database1();
    // Raw material 7 is already linked to lot 3; lots 4 and 5 are added beside it.
    vinculaLotesAbate(db, 7, 7, {"4", "5"});
    EXPECT_EQ(um("SELECT string_agg(id_lote_abate::text, ',' ORDER BY id_lote_abate) FROM norta_pcp.ordem_producao_lote"
                 " WHERE id_ordem_producao = 7").toString(),
              QStringLiteral("3,4,5"));
    // The unknown lot 999999 makes the call throw, and lot 1, given with it, is not linked either.
    // Raw material 3 keeps only lot 2.
    EXPECT_ANY_THROW(vinculaLotesAbate(db, 3, 7, {"1", "999999"}));
    EXPECT_EQ(um("SELECT string_agg(id_lote_abate::text, ',') FROM norta_pcp.ordem_producao_lote"
                 " WHERE id_ordem_producao = 3").toString(),
              QStringLiteral("2"));
    EXPECT_TRUE(loteAbateComEtiquetas(db, 1001, 1));
    EXPECT_FALSE(loteAbateComEtiquetas(db, 1001, 2));
}

TEST_F(MateriaRulesTest, ManualWeighingsUpToTheRawMaterialsQuantity)
{
    // Raw material 9001 of order 1005: product 2 with quantity 4, which is the number of manual
    // weighings allowed.
    sql("INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, quantidade,"
        " sequencial_produto) VALUES (9001, 1005, 1, 4, 2)");
    db::Database& db = session::Database1();
    PesagemManual p;
    // Product 1003 is not a raw material of the order.
    EXPECT_EQ(validaPesagemManual(db, 1005, 1, 1003, 1, true, p)->texto,
              QStringLiteral("Este produto não está cadastrado como Matéria-Prima para esta Ordem de Produção! Verifique!"));
    for (int n = 1; n <= 4; ++n) {
        // Each accepted call fills p with the raw material and lot parameter used in the insert
        // below. The ASSERT stops the test at the first early refusal.
        ASSERT_FALSE(validaPesagemManual(db, 1005, 1, 1002, 1, true, p)) << n;
        // The next number is one past the weighings recorded so far.
        EXPECT_EQ(proximoNumeroPesagem(db, p.idOrdemProducao), n);
        // Records the weighing, so the next call sees n of them.
        sql(QStringLiteral("INSERT INTO norta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso,"
                           " sequencial_produto, id_parametro_lote, forma_entrada) VALUES (%1, 9001, %2, 90, 2, %3, 'M')")
                .arg(9000 + n)
                .arg(n)
                .arg(p.idParametroLote.toLongLong()));
    }
    EXPECT_EQ(p.idOrdemProducao.toInt(), 9001);
    EXPECT_EQ(p.idParametroLote.toInt(), 1);
    // After four weighings against a quantity of 4, the fifth piece is refused.
    EXPECT_EQ(validaPesagemManual(db, 1005, 1, 1002, 1, true, p)->texto,
              QStringLiteral("ATENÇÃO!  Já foi informado a quantidade total de peças para a Matéria-Prima 1002."));
    // A weight changed on a weighing already counted is not a new piece.
    EXPECT_FALSE(validaPesagemManual(db, 1005, 1, 1002, 1, false, p));
}

TEST_F(MateriaRulesTest, SlaughterScheduleOfTheDayWithExpectedStarts)
{
    // Columns 1, 7, 8 and 10 are compared. The 06:00 in the date does not set the first start,
    // which comes out at 05:30.
    const db::Result r = session::Database1().exec(escalaAbateSql(), {{"data_abate", QDateTime(hoje, QTime(6, 0), Qt::UTC)},
                                                                     {"codigo_empresa", 1},
                                                                     {"id_familia", 3}});
    ASSERT_EQ(r.rowCount(), 3);
    QStringList linhas;
    for (int i = 0; i < r.rowCount(); ++i)
        linhas << QStringLiteral("%1 %2 %3 %4").arg(r.value(i, 1).toString(), r.value(i, 7).toString(),
                                                     r.value(i, 8).toString(),
                                                     r.value(i, 10).toDateTime().time().toString("HH:mm:ss"));
    // 92 heads at 90 an hour take 1:01:20, then 80 more take 53:20.
    EXPECT_EQ(linhas, QStringList({"1 92 Sim 05:30:00", "2 80 Sim 06:31:20", "3 54 Não 07:24:40"}));
    // Without a start hour there is no expected start.
    sql("UPDATE norta_pec.parametros SET hora_inicio_abate = NULL WHERE codigo_empresa = 1");
    const db::Result semHora = session::Database1().exec(
        escalaAbateSql(), {{"data_abate", QDateTime(hoje, QTime(0, 0), Qt::UTC)}, {"codigo_empresa", 1}, {"id_familia", 3}});
    // With the start hour null, the first row's expected start is null.
    EXPECT_TRUE(semHora.isNullAt(0, 10));
    // A family whose raw materials no lot's species gives lists nothing.
    EXPECT_EQ(session::Database1()
                  .exec(escalaAbateSql(), {{"data_abate", QDateTime(hoje, QTime(0, 0), Qt::UTC)},
                                           {"codigo_empresa", 1},
                                           {"id_familia", 4}})
                  .rowCount(),
              0);
}

} // namespace
