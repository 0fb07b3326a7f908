// Production-order routines: closing for costing, inputs and raw materials
// from the technical sheets, copies, cut mix, receipt certificates.

#include "routines_fixture.h"

namespace pcp::test {
namespace {

// Every test starts from the loaded plant. After the first calculation, its order 990001 shows
// sheet inputs 9101, 9102 and 9105 with forecasts 20, 5 and 30.
class TabelaPcp : public RoutinesTest {
protected:
    void SetUp() override
    {
        RoutinesTest::SetUp();
        loadPlant();
    }
    // Sheet inputs of the order as "material:forecast/theoretical/real;...".
    QString insumos(const QString& where = QStringLiteral("TRUE"))
    {
        // Only origem 'A' rows are shown, the ones the sheet calculation writes, so hand-entered
        // 'M' rows never appear. A null consumo_real reads '-'. The caller's condition is pasted
        // after AND, and the default TRUE keeps the clause complete.
        return text("SELECT string_agg(codigo_material || ':' || consumo_previsto::float8 || '/' || consumo_teorico::float8"
                    " || '/' || coalesce(consumo_real::float8::text, '-'), ';' ORDER BY codigo_material)"
                    " FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001 AND origem = 'A' AND "
                    + where);
    }
    // The order is ended with situação 'C' and an ending date. Whole-order closing and the final
    // partial closing are run only after this.
    void encerra() { run("UPDATE norta_pcp.tabela_pcp SET situacao = 'C', data_encerramento = '2024-05-10 18:00' WHERE id_tabela_pcp = 990001"); }
};

TEST_F(TabelaPcp, SheetInputsFollowPlanAndProduction)
{
    // With second argument 0, the theoretical consumption equals the forecast and no real
    // consumption is written.
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001, 0)");
    EXPECT_EQ(insumos(), "9101:20/20/-;9102:5/5/-;9105:30/30/-");
    EXPECT_EQ(text("SELECT min(codigo_almoxarifado) || ' ' || min(sequencial_produto) || ' ' || min(especie)"
                   " FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001"),
              "9501 9801 I");

    // Production recorded: the theoretical consumption follows it; what the
    // user entered and hand-entered inputs stay.
    script("INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, peso, data_producao)"
           " VALUES (99001, 990001, 9900011, 40, '2024-05-10 10:00'), (99002, 990001, 9900011, 10, '2024-05-10 11:00');"
           "INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, peso, cancelado, data_producao)"
           " VALUES (99003, 990001, 9900011, 500, 1, '2024-05-10 11:00');"
           "UPDATE norta_pcp.item_tabela_pcp_insumo SET consumo_real = 11 WHERE id_tabela_pcp = 990001 AND codigo_material = 9101;"
           "INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, codigo_material, origem)"
           " VALUES (99100, 990001, 9102, 'M');");
    // Ids taken before recalculating show later that the rows were updated in place, not deleted
    // and inserted again.
    const QString ids = text("SELECT string_agg(id_item_tabela_pcp_insumo::text, ',' ORDER BY codigo_material)"
                             " FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001 AND origem = 'A'");
    // With argument 1 the theoretical figures follow production. The lots of 40 and 10 count and
    // the cancelled 500 does not, and the resulting 50 halves each forecast: 20 to 10, 5 to 2.5,
    // 30 to 15. The user's consumo_real of 11 is kept.
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001, 1)");
    EXPECT_EQ(insumos(), "9101:20/10/11;9102:5/2.5/-;9105:30/15/-");
    EXPECT_EQ(text("SELECT string_agg(id_item_tabela_pcp_insumo::text, ',' ORDER BY codigo_material)"
                   " FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001 AND origem = 'A'"), ids);
    // The hand-entered 9102 row, origem 'M', survives the recalculation untouched.
    EXPECT_EQ(text("SELECT count(*) FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001 AND origem = 'M'"), "1");

    // A material that left the sheet leaves the order; the one-argument form is the ending one.
    run("DELETE FROM norta_pcp.ficha_tecnica_item WHERE id_ficha_tecnica_item = 97012");
    // With sheet item 97012 deleted, 9102 drops out of the sheet inputs. The one-argument call
    // gives the same figures as argument 1.
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001)");
    EXPECT_EQ(insumos(), "9101:20/10/11;9105:30/15/-");
}

TEST_F(TabelaPcp, EndingWithoutProductionConsumesNothing)
{
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001, 1)");
    // Ending with no lots recorded sets every theoretical figure to 0, while the forecasts stay.
    EXPECT_EQ(insumos(), "9101:20/0/-;9102:5/0/-;9105:30/0/-");
}

TEST_F(TabelaPcp, SalesOrderSheetWinsAndJointProductionDropsTheProduct)
{
    script("INSERT INTO norta_pcp.ficha_tecnica (id_ficha_tecnica, descricao, fator) VALUES (9703, 'Exportação', 1);"
           "INSERT INTO norta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, especie, codigo_material, quantidade)"
           " VALUES (97031, 9703, 'M', 'I', 9101, 0.1);"
           "INSERT INTO norta_ven.ordem_venda (id_ordem_venda, codigo_empresa) VALUES (9401, 901);"
           "INSERT INTO norta_ven.ordem_venda_item (id_ordem_venda_item, id_ordem_venda, sequencial_produto, quantidade, id_ficha_tecnica)"
           " VALUES (94011, 9401, 9801, 500, 9703);"
           "UPDATE norta_pcp.tabela_pcp SET id_ordem_venda = 9401, producao_conjunta = 1 WHERE id_tabela_pcp = 990001;");
    // The order's sales order item for product 9801 names sheet 9703, which replaces the product's
    // own sheet: only 9101 appears, at 10. With producao_conjunta 1 the rows carry no product,
    // hence the filter on a null sequencial_produto.
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001, 0)");
    EXPECT_EQ(insumos("sequencial_produto IS NULL"), "9101:10/10/-");
}

TEST_F(TabelaPcp, EachItemExplodesItsOwnSheetWithItsComponentsPermissions)
{
    // Product 9802 gets a sheet of its own holding the packaging component
    // twice; the component's film may not change in production.
    script("INSERT INTO norta_pcp.ficha_tecnica (id_ficha_tecnica, descricao, fator) VALUES (9704, 'Carcaça', 1);"
           "INSERT INTO norta_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, tipo, especie,"
           " codigo_material, quantidade, id_ficha_tecnica_componente)"
           " VALUES (97041, 9704, 'M', 'I', 9101, 1, NULL), (97042, 9704, 'C', NULL, NULL, 2, 9702);"
           "UPDATE norta_pcp.ficha_tecnica_item SET permite_alteracao = 0 WHERE id_ficha_tecnica_item = 97021;"
           "UPDATE norta_ven.produto SET id_ficha_tecnica = 9704 WHERE sequencial_produto = 9802;"
           "INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa,"
           " sequencial_produto, quantidade_produzir) VALUES (9900012, 990001, 901, 9802, 40);");
    const auto porProduto = [this] {
        // Each row reads product/material:forecast/permite_alteracao, across every origin, ordered
        // by product and material.
        return text("SELECT string_agg(sequencial_produto || '/' || codigo_material || ':' || consumo_previsto::float8"
                    " || '/' || permite_alteracao, ';' ORDER BY sequencial_produto, codigo_material)"
                    " FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001");
    };
    const auto ids = [this] {
        return text("SELECT string_agg(id_item_tabela_pcp_insumo::text, ',' ORDER BY id_item_tabela_pcp_insumo)"
                    " FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001");
    };
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001, 0)");
    EXPECT_EQ(porProduto(), "9801/9101:20/1;9801/9102:5/1;9801/9105:30/0;9802/9101:40/1;9802/9105:80/0");

    // Recomputed after a change of plan: the same rows take the new figures.
    const QString antes = ids();
    run("UPDATE norta_pcp.item_tabela_pcp SET quantidade_produzir = 50 WHERE id_item_tabela_pcp = 9900012");
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001, 0)");
    // Raising the plan to 50 scales 9802's rows to 50 and 100, while the ids below stay the same.
    EXPECT_EQ(porProduto(), "9801/9101:20/1;9801/9102:5/1;9801/9105:30/0;9802/9101:50/1;9802/9105:100/0");
    EXPECT_EQ(ids(), antes);
}

TEST_F(TabelaPcp, PartialClosingCountsItsOwnWindow)
{
    script("INSERT INTO norta_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, data_encerramento)"
           " VALUES (99201, 990001, '2024-05-10 12:00'), (99202, 990001, '2024-05-10 18:00');"
           "INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, peso, data_producao)"
           " VALUES (99001, 990001, 9900011, 40, '2024-05-10 10:00'), (99002, 990001, 9900011, 20, '2024-05-10 14:00');");
    // Each partial call counts only the lots in its own window. 99201 at 12:00 takes the 40 kg
    // made at 10:00, and 99202 at 18:00 takes only the 20 kg made at 14:00, so the 40 is not
    // counted twice.
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consum_parc(990001, 0, 99201)");
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consum_parc(990001, 0, 99202)");
    // The 40 kg give two fifths of each forecast (8, 2 and 12), and the 20 kg one fifth (4, 1 and
    // 6).
    EXPECT_EQ(insumos("id_tabela_pcp_encerramento = 99201"), "9101:20/8/-;9102:5/2/-;9105:30/12/-");
    EXPECT_EQ(insumos("id_tabela_pcp_encerramento = 99202"), "9101:20/4/-;9102:5/1/-;9105:30/6/-");
    // A closing id that does not belong to this order is refused.
    EXPECT_EQ(error("CALL pkg_tabela_pcp.calc_ficha_tecnica_consum_parc(990001, 0, 999999)"),
              "O Encerramento 999999 não pertence à Ordem de Produção 990001.");
}

TEST_F(TabelaPcp, ClosingRecordsWhoAndListsInputsWithoutStock)
{
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001, 0)");
    // Store 9501 holds 50 of 9101 and 3 of 9102, and has no row for 9105, which is marked to
    // discard.
    script("INSERT INTO norta_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES"
           " (9501, 9101, 50), (9501, 9102, 3);"
           "UPDATE norta_pcp.item_tabela_pcp_insumo SET descartar = 1 WHERE codigo_material = 9105;");
    // An order that is not yet ended cannot be closed.
    EXPECT_EQ(error("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 0)"), "É Necessário Encerrar a Ordem de Produção!");
    encerra();
    run("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 0)");
    // Closing stamps both date and user. The date is accepted within a minute of now, to allow for
    // the call's own time.
    EXPECT_EQ(text("SELECT (data_fechamento >= localtimestamp(0) - interval '1 minute') || ' ' || (usuario_fechamento = current_user)"
                   " FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = 990001"),
              "true true");
    // Only 9102 is listed, because its quantity of 5 exceeds the 3 in store 9501. 9101 needs 20 of
    // 50, and 9105, marked to discard, is absent even though it has no stock row.
    EXPECT_EQ(text("SELECT string_agg(codigo_material || ' ' || descricao || ' ' || qtde::float8 || ' ' || qtde_estoque::float8"
                   " || ' ' || codigo_almoxarifado || ' ' || codigo_unidade_medida, ';' ORDER BY codigo_material)"
                   " FROM norta_pcp.temp_item_consumo_sem_estoque"),
              "9102 Sal 5 3 9501 KG");
    // Closing the same order twice is refused.
    EXPECT_EQ(error("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 0)"),
              "Operação não permitida! A Ordem de Produção >> 990001 << ja está fechada. Por favor, verifique!");

    run("CALL pkg_tabela_pcp.reabrir_ordem_producao(990001, 0)");
    // Reopening clears both date and user; coalesce falls through to 'aberta' only when both are
    // null.
    EXPECT_EQ(text("SELECT coalesce(data_fechamento::text, usuario_fechamento, 'aberta') FROM norta_pcp.tabela_pcp"
                   " WHERE id_tabela_pcp = 990001"),
              "aberta");
    // Reopening also empties the list of inputs without stock.
    EXPECT_EQ(text("SELECT count(*) FROM norta_pcp.temp_item_consumo_sem_estoque"), "0");
    // Reopening an order that is not closed is refused, and so is closing an order that does not
    // exist.
    EXPECT_EQ(error("CALL pkg_tabela_pcp.reabrir_ordem_producao(990001, 0)"), "A Ordem de Produção 990001 não está fechada.");
    EXPECT_EQ(error("CALL pkg_tabela_pcp.fechar_ordem_producao(999999, 0)"), "A Ordem de Produção 999999 não existe.");
}

// Closing posts the consumption it closes as stock movements, once per
// input; reopening the same closing takes them back.
TEST_F(TabelaPcp, ClosingPostsTheConsumptionToStockAndReopeningReturnsIt)
{
    // Stock starts at 50, 3 and 100 in store 9501, with one 'E' closing at 12:00 and a 40 kg lot
    // inside it.
    script("INSERT INTO norta_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES"
           " (9501, 9101, 50), (9501, 9102, 3), (9501, 9105, 100);"
           "INSERT INTO norta_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, data_encerramento, tipo_encerramento)"
           " VALUES (99201, 990001, '2024-05-10 12:00', 'E');"
           "INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, peso, data_producao)"
           " VALUES (99001, 990001, 9900011, 40, '2024-05-10 10:00');");
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consum_parc(990001, 0, 99201)");
    // Two inputs outside any closing are added after the partial calculation: 1.5 of 9102 and 0 of
    // 9101.
    script("INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, codigo_material, consumo_real)"
           " VALUES (99301, 990001, 9102, 1.5), (99302, 990001, 9101, 0);");
    const QString movimentos = QStringLiteral(
        "SELECT coalesce(string_agg(codigo_material || ' ' || operacao || ' ' || quantidade::float8 || ' '"
        " || coalesce(id_tabela_pcp_encerramento::text, 'OP'), ';' ORDER BY id_movimento_estoque), '-')"
        " FROM norta_mat.movimento_estoque WHERE id_tabela_pcp = 990001");
    const QString saldos = QStringLiteral(
        "SELECT string_agg(codigo_material || ':' || quantidade::float8, ';' ORDER BY codigo_material)"
        " FROM norta_mat.estoque WHERE codigo_almoxarifado = 9501");
    // Closing 99201 posts its 8, 2 and 12 as exits 'S', taking stock to 42, 1 and 88, and ending
    // the order posts nothing. Whole-order closing then posts only what no closing holds: 1.5 of
    // 9102, which takes that stock to -0.5, while the 0 of 9101 posts no movement. Reopening the
    // order takes back that one movement, and reopening 99201 takes back the rest, restoring the
    // starting stock.
    struct Case {
        const char* call;
        const char* movements;
        const char* stock;
    } cases[] = {
        {"CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 99201)",
         "9101 S 8 99201;9102 S 2 99201;9105 S 12 99201", "9101:42;9102:1;9105:88"},
        // The whole order adds only what no closing has posted yet.
        {"UPDATE norta_pcp.tabela_pcp SET situacao = 'C', data_encerramento = '2024-05-10 18:00' WHERE id_tabela_pcp = 990001",
         "9101 S 8 99201;9102 S 2 99201;9105 S 12 99201", "9101:42;9102:1;9105:88"},
        {"CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 0)",
         "9101 S 8 99201;9102 S 2 99201;9105 S 12 99201;9102 S 1.5 OP", "9101:42;9102:-0.5;9105:88"},
        {"CALL pkg_tabela_pcp.reabrir_ordem_producao(990001, 0)",
         "9101 S 8 99201;9102 S 2 99201;9105 S 12 99201", "9101:42;9102:1;9105:88"},
        {"CALL pkg_tabela_pcp.reabrir_ordem_producao(990001, 99201)", "-", "9101:50;9102:3;9105:100"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE attaches the step's call to any failure reported by the checks below it.
        SCOPED_TRACE(c.call);
        run(QString::fromUtf8(c.call));
        EXPECT_EQ(text(movimentos), QString::fromUtf8(c.movements));
        EXPECT_EQ(text(saldos), QString::fromUtf8(c.stock));
    }
    // A refused closing posts nothing.
    EXPECT_EQ(error("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 99299)"),
              "O Encerramento 99299 não pertence à Ordem de Produção 990001.");
    // After the refused closing, the movement list is still empty from the reopenings above.
    EXPECT_EQ(text(movimentos), "-");
}

TEST_F(TabelaPcp, PartialClosingClosesTheClosingAndTheFinalOneTheOrder)
{
    script("INSERT INTO norta_pcp.tabela_pcp_encerramento (id_tabela_pcp_encerramento, id_tabela_pcp, data_encerramento, tipo_encerramento)"
           " VALUES (99201, 990001, '2024-05-10 12:00', 'E'), (99202, 990001, '2024-05-10 18:00', 'F');");
    // It reads, for each closing in id order, whether the current user closed it, then whether the
    // order itself has a closing date.
    const QString estado = QStringLiteral(
        "SELECT string_agg(coalesce(usuario_fechamento = current_user, false)::text, ',' ORDER BY id_tabela_pcp_encerramento)"
        " || ' ' || (SELECT (data_fechamento IS NOT NULL)::text FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = 990001)"
        " FROM norta_pcp.tabela_pcp_encerramento WHERE id_tabela_pcp = 990001");
    // Closing the 'E' closing closes only that closing; the order keeps no closing date.
    run("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 99201)");
    EXPECT_EQ(text(estado), "true,false false");
    encerra();
    // Closing the 'F' closing of an ended order also closes the order.
    run("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 99202)");
    EXPECT_EQ(text(estado), "true,true true");
    // Reopening the 'F' closing reopens the order too, while 99201 stays closed.
    run("CALL pkg_tabela_pcp.reabrir_ordem_producao(990001, 99202)");
    EXPECT_EQ(text(estado), "true,false false");
    // 99201 is still closed, so closing it again is refused as already closed.
    EXPECT_EQ(error("CALL pkg_tabela_pcp.fechar_ordem_producao(990001, 99201)"),
              "Operação não permitida! A Ordem de Produção >> 990001 << ja está fechada. Por favor, verifique!");
}

TEST_F(TabelaPcp, RawMaterialsFollowTheSheetsAndKeepWeighedLines)
{
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_mat_prima(990001)");
    // Each raw material line reads as product, quantity, status, date and leftover flag, ordered
    // so the leftover comes last.
    const QString linhas = QStringLiteral(
        "SELECT string_agg(sequencial_produto || ' ' || quantidade::float8 || ' ' || situacao || ' ' || data::date || ' ' || sobra,"
        " ';' ORDER BY sequencial_produto, sobra) FROM norta_pcp.ordem_producao WHERE id_tabela_pcp = 990001");
    // From the sheets the order gets one raw material line: 120 of 9802, status P, dated on the
    // plan day, not a leftover.
    EXPECT_EQ(text(linhas), "9802 120 P 2024-05-10 0");

    // A weighed line stays and takes the new quantity; a leftover stays as it is.
    script("INSERT INTO norta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso)"
           " SELECT 99301, id_ordem_producao, 10 FROM norta_pcp.ordem_producao WHERE id_tabela_pcp = 990001;"
           "INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, sobra, data)"
           " VALUES (99401, 990001, 901, 9802, 7, 1, '2024-05-10');"
           "UPDATE norta_pcp.item_tabela_pcp SET quantidade_produzir = 50 WHERE id_item_tabela_pcp = 9900011;");
    // With the item's plan at 50, the weighed line is kept and goes from 120 to 60, while the
    // leftover line of 7 is left as it was.
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_mat_prima(990001)");
    EXPECT_EQ(text(linhas), "9802 60 P 2024-05-10 0;9802 7 P 2024-05-10 1");
    // The weighing itself still exists after the recalculation.
    EXPECT_EQ(text("SELECT count(*) FROM norta_pec.pesagem_desossa WHERE id_pesagem_desossa = 99301"), "1");
}

TEST_F(TabelaPcp, CopiesCarryLineDatesAndRawMaterials)
{
    script("INSERT INTO norta.config_norta (utiliza_rendimento) VALUES (1) ON CONFLICT (id) DO UPDATE SET utiliza_rendimento = 1;"
           "INSERT INTO norta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) VALUES (9902, 901, 'Miúdos', 'M');"
           "INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, data_abate)"
           " VALUES (99401, 990001, 901, 9802, 120, '2024-05-09');"
           "INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, codigo_material, origem, consumo_previsto)"
           " VALUES (99100, 990001, 9102, 'M', 4);"
           "UPDATE norta_pcp.tabela_pcp SET situacao = 'C', data_encerramento = '2024-05-10', liberado = 1 WHERE id_tabela_pcp = 990001;");
    run("CALL pkg_tabela_pcp.copiar_ordem_producao(990001, '2024-06-02', '2024-06-01', '2024-06-03', 9902, NULL, 1, 2)");
    // Both copies are on 9902 with status A, not released, not ended, and with the source's
    // description, although the source is ended and released.
    EXPECT_EQ(text("SELECT string_agg(concat_ws(' ', id_linha_producao, origem, situacao, liberado, data_programacao::date,"
                   " coalesce(data_encerramento::text, '-'), descricao), ';') FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp <> 990001"
                   " AND id_linha_producao = 9902"),
              "9902 M A 0 2024-06-03 - OP TESTE;9902 M A 0 2024-06-03 - OP TESTE");
    // Items of both copies take the production date, with 100 as the lowest quantity to produce.
    EXPECT_EQ(text("SELECT count(*) || ' ' || min(i.data_producao::date) || ' ' || min(i.quantidade_produzir)::float8"
                   " FROM norta_pcp.item_tabela_pcp i JOIN norta_pcp.tabela_pcp t USING (id_tabela_pcp) WHERE t.id_linha_producao = 9902"),
              "2 2024-06-02 100");
    // The copied raw material lines carry the slaughter date that was passed in.
    EXPECT_EQ(text("SELECT count(*) || ' ' || min(op.data_abate::date) FROM norta_pcp.ordem_producao op"
                   " JOIN norta_pcp.tabela_pcp t USING (id_tabela_pcp) WHERE t.id_linha_producao = 9902"),
              "2 2024-06-01");
    // Each copy brings one hand-entered 'M' input and three sheet inputs, so 2 and 6 in all.
    EXPECT_EQ(text("SELECT count(*) FILTER (WHERE i.origem = 'M') || ' ' || count(*) FILTER (WHERE i.origem = 'A')"
                   " FROM norta_pcp.item_tabela_pcp_insumo i JOIN norta_pcp.tabela_pcp t USING (id_tabela_pcp) WHERE t.id_linha_producao = 9902"),
              "2 6");
}

TEST_F(TabelaPcp, CopyLeavesOutRepeatedProductsAndReadsTheScratchList)
{
    script("INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade_produzir)"
           " VALUES (9900012, 990001, 901, 9802, 5), (9900013, 990001, 901, 9802, 6);"
           "INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao, id_linha_producao, data_programacao)"
           " VALUES (990002, 901, 'P', 'OUTRA', 9901, '2024-05-11');"
           "INSERT INTO norta.clausula_in (chave, numero) VALUES (11, 990001), (11, 990002);");
    run("CALL pkg_tabela_pcp.copiar_ordem_producao(0, NULL, NULL, NULL, 0, NULL, 0, 1)");
    // The copy of 990001 ends up with one item of its three, and 990002, which has no items, is
    // copied empty.
    EXPECT_EQ(text("SELECT string_agg(t.descricao || ' ' || t.data_programacao::date || ' ' ||"
                   " (SELECT count(*) FROM norta_pcp.item_tabela_pcp i WHERE i.id_tabela_pcp = t.id_tabela_pcp), ';' ORDER BY t.descricao)"
                   " FROM norta_pcp.tabela_pcp t WHERE t.id_tabela_pcp NOT IN (990001, 990002) AND t.id_linha_producao = 9901"),
              "OP TESTE 2024-05-10 1;OUTRA 2024-05-11 0");
}

TEST_F(TabelaPcp, CopyRefusesWhatItCannotCopy)
{
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"CALL pkg_tabela_pcp.copiar_ordem_producao(999999, NULL, NULL, NULL, 0, NULL, 0, 1)",
         "Não foi possível copiar: a Ordem de Produção 999999 não existe."},
        {"CALL pkg_tabela_pcp.copiar_ordem_producao(990001, NULL, NULL, NULL, 0, NULL, 0, 0)",
         "A quantidade de cópias deve ser maior que zero."},
        {"CALL pkg_tabela_pcp.copiar_ordem_producao(990001, NULL, NULL, NULL, 999999, NULL, 0, 1)",
         "Não foi possível copiar: a Linha de Produção 999999 não existe."},
        {"CALL pkg_tabela_pcp.copiar_ordem_producao(0, NULL, NULL, NULL, 0, NULL, 0, 1)",
         "Nenhuma Ordem de Produção foi selecionada para a cópia."},
    };
    // Each refusal is checked on its own, from an unknown order, zero copies, an unknown line and
    // an empty selection.
    for (const auto& c : cases)
        EXPECT_EQ(error(c.call), QString::fromUtf8(c.message)) << c.call;
    EXPECT_EQ(text("SELECT count(*) FROM norta_pcp.tabela_pcp WHERE id_linha_producao = 9901"), "1");
}

TEST_F(TabelaPcp, CopyOfAProductionOrderKeepsOnlyProductsOfItsYieldFamily)
{
    // Yield use is off, and 9801's group belongs to the order's family 9551, while 9802 is not
    // placed in any group here.
    script("INSERT INTO norta.config_norta (utiliza_rendimento) VALUES (0) ON CONFLICT (id) DO UPDATE SET utiliza_rendimento = 0;"
           "INSERT INTO norta_pcp.familia (id_familia, codigo_familia, descricao) VALUES (9551, 1, 'Traseiro'), (9552, 2, 'Dianteiro');"
           "INSERT INTO norta_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia) VALUES (9561, 1, 'Nobres', 9551);"
           "UPDATE norta_ven.produto SET id_grupo = 9561 WHERE sequencial_produto = 9801;"
           "UPDATE norta_pcp.tabela_pcp SET id_familia = 9551 WHERE id_tabela_pcp = 990001;"
           "INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade_produzir)"
           " VALUES (9900012, 990001, 901, 9802, 5);");
    run("CALL pkg_tabela_pcp.copiar_ordem_producao(990001, NULL, NULL, NULL, 0, NULL, 0, 1)");
    // Only 9801 reaches the copy.
    EXPECT_EQ(text("SELECT string_agg(i.sequencial_produto::text, ',') FROM norta_pcp.item_tabela_pcp i"
                   " WHERE i.id_tabela_pcp IN (SELECT id_tabela_pcp FROM norta_pcp.tabela_pcp WHERE id_linha_producao = 9901)"
                   " AND i.id_tabela_pcp <> 990001"),
              "9801");
}

TEST_F(TabelaPcp, CutMixAndReceiptCertificatesReachTheLines)
{
    script("INSERT INTO norta_pcp.mix_corte VALUES (9571, 'Mix A', 1), (9572, 'Mix B', 1);"
           "INSERT INTO norta_pcp.procedencia VALUES (9581, 'Própria', 'AB');"
           "INSERT INTO norta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao) VALUES (9591, 901, 3, 'Lote 3');"
           "INSERT INTO norta_pcp.item_tabela_pcp_mix VALUES (99501, 990001, 9571, 9581, 9591, '2024-05-09', 300),"
           " (99502, 990001, 9572, 9581, 9591, '2024-05-09', 200);"
           "INSERT INTO norta_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, certificado_sanitario) VALUES (9411, 901, 'GTA-123'), (9412, 901, 'GTA-999');"
           "UPDATE norta_pcp.tabela_pcp SET id_recepcao_produto = 9411 WHERE id_tabela_pcp = 990001;"
           "INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, id_recepcao_produto)"
           " VALUES (99401, 990001, 901, 9802, 120, NULL), (99402, 990001, 901, 9802, 10, 9412);");
    // The order's quantity becomes the sum of the mixes, 300 plus 200. Its raw material lines and
    // item take the mix's origin, lot and slaughter date.
    run("CALL pkg_tabela_pcp.atualizar_produtos_mix(990001)");
    EXPECT_EQ(text("SELECT quantidade::float8 FROM norta_pcp.tabela_pcp WHERE id_tabela_pcp = 990001"), "500");
    EXPECT_EQ(text("SELECT string_agg(id_procedencia || ' ' || id_parametro_lote || ' ' || data_abate::date, ';')"
                   " FROM norta_pcp.ordem_producao WHERE id_tabela_pcp = 990001"),
              "9581 9591 2024-05-09;9581 9591 2024-05-09");
    EXPECT_EQ(text("SELECT id_parametro_lote || ' ' || data_abate::date FROM norta_pcp.item_tabela_pcp WHERE id_item_tabela_pcp = 9900011"),
              "9591 2024-05-09");

    run("CALL pkg_tabela_pcp.atualizar_certificado_recepcao(990001)");
    EXPECT_EQ(text("SELECT string_agg(numero_certificado, ',' ORDER BY id_ordem_producao) FROM norta_pcp.ordem_producao"
                   " WHERE id_tabela_pcp = 990001"),
              "GTA-123,GTA-999");
    // An order that does not exist is refused.
    EXPECT_EQ(error("CALL pkg_tabela_pcp.atualizar_certificado_recepcao(999999)"), "A Ordem de Produção 999999 não existe.");
}

// On a line planned by mix, the order's items and raw materials are the
// mixes' contents times their quantities, and follow every change of them.
TEST_F(TabelaPcp, CutMixContentsBuildTheItemsAndRawMaterials)
{
    script("UPDATE norta_pcp.linha_producao SET utiliza_mix_corte = 1 WHERE id_linha_producao = 9901;"
           "INSERT INTO norta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha)"
           " VALUES (9803, 98003, 'Alcatra', 9104, 9601);"
           "INSERT INTO norta_pcp.mix_corte VALUES (9571, 'Mix A', 1), (9572, 'Mix B', 1);"
           "INSERT INTO norta_pcp.mix_corte_produto (id_mix_corte, sequencial_produto, tipo, quantidade) VALUES"
           " (9571, 9801, 'P', 2), (9571, 9802, 'M', 10), (9572, 9803, 'P', 3), (9572, 9802, 'M', 5);"
           "INSERT INTO norta_pcp.procedencia VALUES (9581, 'Própria', 'AB');"
           "INSERT INTO norta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao) VALUES (9591, 901, 3, 'Lote 3');"
           "INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade, sobra)"
           " VALUES (99409, 990001, 901, 9801, 7, 1);");
    // It lists the order's items as product:quantity, or '-' when there are none.
    const QString itens = QStringLiteral(
        "SELECT coalesce(string_agg(sequencial_produto || ':' || quantidade_produzir::float8, ';' ORDER BY sequencial_produto), '-')"
        " FROM norta_pcp.item_tabela_pcp WHERE id_tabela_pcp = 990001");
    // It lists raw material lines as product:quantity:leftover:origin, with '-' for a line without
    // an origin.
    const QString materias = QStringLiteral(
        "SELECT coalesce(string_agg(sequencial_produto || ':' || quantidade::float8 || ':' || sobra"
        " || ':' || coalesce(id_procedencia::text, '-'), ';' ORDER BY sequencial_produto, sobra), '-')"
        " FROM norta_pcp.ordem_producao WHERE id_tabela_pcp = 990001");
    // Mix A at 30 gives item 9801 at 2×30 = 60 and raw material 9802 at 10×30 = 300. Mix B at 10
    // adds 9803 at 3×10 = 30 and 5×10 = 50 more of 9802, for 350. Mix A at zero leaves 9803 and
    // 50. Deleting both mixes leaves only the leftover line of 7.
    struct Case {
        const char* change;
        const char* items;
        const char* rawMaterials;
    } cases[] = {
        // The hand-made item of a mix product is taken over; the leftover stays.
        {"INSERT INTO norta_pcp.item_tabela_pcp_mix VALUES (99501, 990001, 9571, 9581, 9591, '2024-05-09', 30)",
         "9801:60", "9801:7:1:-;9802:300:0:9581"},
        {"INSERT INTO norta_pcp.item_tabela_pcp_mix VALUES (99502, 990001, 9572, 9581, 9591, '2024-05-09', 10)",
         "9801:60;9803:30", "9801:7:1:-;9802:350:0:9581"},
        // A mix at zero drops its products.
        {"UPDATE norta_pcp.item_tabela_pcp_mix SET quantidade_programada = 0 WHERE id_item_tabela_pcp_mix = 99501",
         "9803:30", "9801:7:1:-;9802:50:0:9581"},
        {"DELETE FROM norta_pcp.item_tabela_pcp_mix WHERE id_tabela_pcp = 990001", "-", "9801:7:1:-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        run(QString::fromUtf8(c.change));
        run("CALL pkg_tabela_pcp.atualizar_produtos_mix(990001)");
        EXPECT_EQ(text(itens), QString::fromUtf8(c.items));
        EXPECT_EQ(text(materias), QString::fromUtf8(c.rawMaterials));
    }

    // Produced items and weighed raw materials are kept when their mix goes.
    run("INSERT INTO norta_pcp.item_tabela_pcp_mix VALUES (99503, 990001, 9571, 9581, 9591, '2024-05-09', 1)");
    // A mix of 1 makes 9801:2 and 9802:10 before production and a weighing are recorded on them.
    run("CALL pkg_tabela_pcp.atualizar_produtos_mix(990001)");
    script("UPDATE norta_pcp.item_tabela_pcp SET quantidade_produzida = 1 WHERE id_tabela_pcp = 990001;"
           "INSERT INTO norta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, numero, peso, sequencial_produto)"
           " SELECT 99601, id_ordem_producao, 1, 9, 9802 FROM norta_pcp.ordem_producao WHERE id_tabela_pcp = 990001 AND sobra = 0;"
           "DELETE FROM norta_pcp.item_tabela_pcp_mix WHERE id_tabela_pcp = 990001;");
    // With the mix deleted, the produced item and the weighed raw material line both stay at their
    // last figures.
    run("CALL pkg_tabela_pcp.atualizar_produtos_mix(990001)");
    EXPECT_EQ(text(itens), "9801:2");
    EXPECT_EQ(text(materias), "9801:7:1:-;9802:10:0:9581");

    // Errors: unknown order, closed order.
    EXPECT_EQ(error("CALL pkg_tabela_pcp.atualizar_produtos_mix(999999)"), "A Ordem de Produção 999999 não existe.");
    encerra();
    // Closing date and user are set together, which the closing check accepts. The order is then
    // closed, and the mix update refuses it.
    run("UPDATE norta_pcp.tabela_pcp SET data_fechamento = localtimestamp(0), usuario_fechamento = current_user"
        " WHERE id_tabela_pcp = 990001");
    EXPECT_EQ(error("CALL pkg_tabela_pcp.atualizar_produtos_mix(990001)"),
              "Operação não permitida! A Ordem de Produção >> 990001 << está fechada.");
}

TEST_F(TabelaPcp, OpenOrdersBlockingAnExitAreListed)
{
    script("INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, id_linha_producao) VALUES"
           " (990002, 901, 'P', 9901), (990003, 901, 'P', 9901), (990004, 901, 'P', 9901), (990005, 901, 'P', 9901);"
           "INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao) VALUES"
           " (990002, 'S'), (990003, 'E'), (990004, 'A'), (990001, 'A');"
           "INSERT INTO norta_pcp.historico_horas_tabela_pcp (id_tabela_pcp, situacao, data_fim) VALUES (990005, 'A', localtimestamp);");
    EXPECT_EQ(text("SELECT pkg_tabela_pcp.op_abertas(990001, 9901)"), "990002, 990004");
    run("UPDATE norta_pcp.tabela_pcp SET data_encerramento = localtimestamp WHERE id_tabela_pcp IN (990002, 990004)");
    // Once 990002 and 990004 are ended, no order blocks, and the result is null.
    EXPECT_EQ(text("SELECT pkg_tabela_pcp.op_abertas(990001, 9901)"), "<null>");
}

TEST_F(TabelaPcp, InputAccountComesFromTheCostObject)
{
    script("INSERT INTO norta_ger.objeto_custo (codigo_objeto_custo, codigo_empresa, descricao) VALUES (9651, 901, 'Desossa');"
           "INSERT INTO norta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_contabil_pai, ativa) VALUES"
           " (96001, 901, '3', 'Custos', NULL, 1), (96002, 901, '3.1', 'Embalagens', 96001, 1), (96003, 901, '3.0', 'Inativa', 96001, 0);"
           "INSERT INTO norta_fis.conta_contabil_objeto_custo VALUES (96001, 9651), (96002, 9651), (96003, 9651);");
    // Of the two active accounts linked to cost object 9651, 96002 is returned, and the inactive
    // 96003 is not.
    EXPECT_EQ(text("SELECT pkg_tabela_pcp.conta_contabil_insumo(9101, 9651, 901)"), "96002");
    // The same material and cost object under company 902 find no account and give 0.
    EXPECT_EQ(text("SELECT pkg_tabela_pcp.conta_contabil_insumo(9101, 9651, 902)"), "0");
    // New sheet inputs take it when the line names no consumption account.
    run("UPDATE norta_pcp.linha_producao SET codigo_objeto_custo = 9651 WHERE id_linha_producao = 9901");
    // A new sheet calculation writes this account and the line's cost object on every input of the
    // order.
    run("CALL pkg_tabela_pcp.calc_ficha_tecnica_consumido(990001, 0)");
    EXPECT_EQ(text("SELECT string_agg(DISTINCT codigo_conta_contabil || ' ' || codigo_objeto_custo, ',')"
                   " FROM norta_pcp.item_tabela_pcp_insumo WHERE id_tabela_pcp = 990001"),
              "96002 9651");
}

TEST_F(TabelaPcp, TheoreticalConsumptionCoversTheDaysOpenOrders)
{
    script("INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, id_linha_producao, data_programacao,"
           " data_encerramento, data_fechamento, usuario_fechamento)"
           " VALUES (990002, 901, 'P', 9901, '2024-05-10 08:00', '2024-05-10', '2024-05-10', 'ana');"
           "INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade_produzir)"
           " VALUES (9900021, 990002, 901, 9801, 10);"
           "INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, id_linha_producao, data_programacao)"
           " VALUES (990003, 901, 'P', 9901, '2024-05-11');"
           "INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade_produzir)"
           " VALUES (9900031, 990003, 901, 9801, 10);");
    // Only 990001 gets inputs: 990002 on the same day is already closed, and 990003 is programmed
    // for the next day.
    run("CALL pkg_ficha_tecnica.consumo_teorico(901, '2024-05-10 15:00')");
    EXPECT_EQ(text("SELECT string_agg(DISTINCT id_tabela_pcp::text, ',') FROM norta_pcp.item_tabela_pcp_insumo"
                   " WHERE id_tabela_pcp >= 990000"), "990001");
    // A null company is refused with a sentence asking for company and date.
    EXPECT_EQ(error("CALL pkg_ficha_tecnica.consumo_teorico(NULL, '2024-05-10')"),
              "Informe a empresa e a data para gerar o Consumo Teórico.");
}

} // namespace
} // namespace pcp::test
