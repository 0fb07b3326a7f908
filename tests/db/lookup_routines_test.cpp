// Lookup and helper routines: sales-order totals, traceability code,
// slaughter-lot texts, ledger accounts, average cost, invoice issue mode,
// company permission, accounting inconsistencies, ERP console calls.

#include "routines_fixture.h"

namespace pcp::test {
namespace {

class Lookups : public RoutinesTest {
protected:
    void SetUp() override
    {
        RoutinesTest::SetUp();
        loadPlant();
    }
};

TEST_F(Lookups, AllocatedTotalCountsLiveOrdersOfTheSalesOrder)
{
    // Sets up sales order 9401 with quantities on four orders: 100 from the header of 990001, 30
    // on 990002 in company 902, 1000 on 990003 with situacao 'X', and 9 for product 9802 on
    // 990004. Order 9402 gets 7 for product 9801 on 990004.
    script("INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES (902, 'Filial');"
           "INSERT INTO norta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo) VALUES (9902, 902, 'L2', 'D');"
           "INSERT INTO norta_ven.ordem_venda (id_ordem_venda, codigo_empresa) VALUES (9401, 901), (9402, 901);"
           "UPDATE norta_pcp.tabela_pcp SET id_ordem_venda = 9401 WHERE id_tabela_pcp = 990001;"  // item 100 via the header
           "INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, id_linha_producao, situacao) VALUES"
           " (990002, 902, 'P', 9902, 'A'), (990003, 901, 'P', 9901, 'X'), (990004, 901, 'P', 9901, 'A');"
           "INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto, quantidade_produzir, id_ordem_venda) VALUES"
           " (9900021, 990002, 902, 9801, 30, 9401), (9900031, 990003, 901, 9801, 1000, 9401),"
           " (9900041, 990004, 901, 9801, 7, 9402), (9900042, 990004, 901, 9802, 9, 9401);");
    // The third argument selects a company, and 0 means all. For 9401 and product 9801 the total
    // is 100 + 30 = 130, with the 1000 on the 'X' order left out. Company 901 gives 100, company
    // 902 gives 30, and the unknown sales order 9403 gives 0.
    struct Case {
        const char* args;
        const char* total;
    } cases[] = {
        {"9401, 9801, 0", "130"}, {"9401, 9801, 901", "100"}, {"9401, 9801, 902", "30"},
        {"9401, 9802, 0", "9"},   {"9402, 9801, 0", "7"},     {"9403, 9801, 0", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT pkg_ordem_venda.total_alocado(%1)::float8").arg(c.args)), c.total) << c.args;
}

TEST_F(Lookups, PrepaymentIsCheckedForProductionWithAnAdvanceShare)
{
    // Payment form 9421 has a 30 share and 9422 has 0. The orders combine pre_pagamento 'P', NULL
    // and 'F' with form 9421, and 'P' with form 9422 or with no form.
    script("INSERT INTO norta_ven.forma_pagamento_exportacao VALUES (9421, '30% antecipado', 30), (9422, 'A prazo', 0);"
           "INSERT INTO norta_ven.ordem_venda (id_ordem_venda, codigo_empresa, pre_pagamento, id_forma_pagamento_exportacao) VALUES"
           " (9401, 901, 'P', 9421), (9402, 901, NULL, 9421), (9403, 901, 'F', 9421), (9404, 901, 'P', 9422), (9405, 901, 'P', NULL);");
    // Only orders 9401 ('P') and 9402 (NULL) on the 30-share form are checked. Order 9406, which
    // the loop's sixth id reaches but which was never inserted, gives 0.
    const char* expected[] = {"1", "1", "0", "0", "0", "0"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(text(QStringLiteral("SELECT pkg_ordem_venda.valida_pre_pagto_faturamento(%1)").arg(9401 + i)), expected[i]) << i;
}

TEST_F(Lookups, TraceabilityCodeJoinsInspectionDayAndLot)
{
    // The code is the inspection number padded to four digits, then the date as ddmmyy, then the
    // lot. For example, 1234 on 2024-05-10 with lot 07 gives "1234" "100524" "07", and the time of
    // day is dropped. A NULL lot leaves the suffix off, while a NULL date makes the whole code
    // NULL.
    struct Case {
        const char* args;
        const char* code;
    } cases[] = {
        {"901, 1234, '2024-05-10 14:00', '07'", "1234100524" "07"},
        {"901, NULL, '2024-05-10', '07'", "0077100524" "07"},   // the company's inspection number
        {"901, 5, '2024-12-31', NULL", "0005311224"},
        {"901, 5, NULL, '07'", "<null>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT pkg_parametros.formata_cod_rastreabilidade(%1)").arg(c.args)), c.code) << c.args;
}

TEST_F(Lookups, SlaughterLotTexts)
{
    // Lot 9471 belongs to purchase 9461, which has pens C12 with 18 heads and C03 with 12 heads.
    // Purchase 9461 has no id_entidade, while purchase 9462 names entity 9432 directly.
    script("INSERT INTO norta_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (9431, 31, 'João Pecuarista'), (9432, 32, 'Agro Dono');"
           "INSERT INTO norta_pec.pecuarista VALUES (9441, 9431, 'Fazenda Boa Vista', 'Pelotas', 'RS');"
           "INSERT INTO norta_pec.especie_gado (id_especie_gado, descricao) VALUES (9451, 'Boi'), (9452, 'Vaca');"
           "INSERT INTO norta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, numero, id_pecuarista) VALUES (9461, 901, 1, 9441);"
           "INSERT INTO norta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, numero, id_pecuarista, id_entidade) VALUES (9462, 901, 2, 9441, 9432);"
           "INSERT INTO norta_pec.ordem_compra_gado_especie VALUES (9461, 9452, 10), (9461, 9451, 20);"
           "INSERT INTO norta_pec.lote_abate (id_lote_abate, codigo_empresa, numero_lote, data, id_ordem_compra_gado) VALUES (9471, 901, 7, '2024-05-10', 9461);"
           "INSERT INTO norta_pec.curral_recepcao VALUES (9481, 9461, 9471, 'C12', 18), (9482, 9461, 9471, 'C03', 12);");
    // The owner of 9461 falls back to the rancher's entity, code 31, while 9462 uses its own
    // entity, code 32. Pens and species come back sorted, which is why "Boi" precedes "Vaca" even
    // though Vaca was inserted first. An unknown lot gives 0 heads but NULL species.
    struct Case {
        const char* call;
        const char* value;
    } cases[] = {
        {"pkg_lote_abate.currais(9471)", "C03, C12"},
        {"pkg_lote_abate.quantidade_cabecas(9471)", "30"},
        {"pkg_lote_abate.quantidade_cabecas(999999)", "0"},
        {"pkg_lote_abate.pecuarista(9461)", "31 - João Pecuarista"},
        {"pkg_lote_abate.proprietario(9461)", "31 - João Pecuarista"},
        {"pkg_lote_abate.proprietario(9462)", "32 - Agro Dono"},
        {"pkg_lote_abate.propriedade(9461)", "Fazenda Boa Vista - Pelotas/RS"},
        {"pkg_especie_gado.especies_ordem_compra(9461)", "Boi, Vaca"},
        {"pkg_especie_gado.especies_lote_abate(9471)", "Boi, Vaca"},
        {"pkg_especie_gado.especies_lote_abate(999999)", "<null>"},
    };
    // fromUtf8 is needed because several expected texts contain non-ASCII letters.
    for (const auto& c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT ") + c.call), QString::fromUtf8(c.value)) << c.call;
}

TEST_F(Lookups, SubAccountsAverageCostIssueModeAndPermission)
{
    // Material 9101 has 30 units at cost 2 in warehouse 9501 and 10 units at cost 6 in warehouse
    // 9502. Material 9102 has a single stock row dated 2024-06-01. The final insert lets the
    // current user see company 901 only.
    script("INSERT INTO norta_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao, codigo_conta_contabil_pai) VALUES"
           " (96001, 901, '3', 'Custos', NULL), (96002, 901, '3.1', 'A', 96001), (96003, 901, '3.2', 'B', 96001);"
           "INSERT INTO norta_mat.almoxarifado VALUES (9502, 901, 'Outro', 1);"
           "INSERT INTO norta_mat.estoque (codigo_almoxarifado, codigo_material, quantidade, custo_medio, data_atualizacao) VALUES"
           " (9501, 9101, 30, 2, '2024-05-01'), (9502, 9101, 10, 6, '2024-05-01'), (9501, 9102, 0, 4, '2024-06-01');"
           "INSERT INTO norta.usuario_empresa VALUES (current_user, 901);");
    struct Case {
        const char* call;
        const char* value;
    } cases[] = {
        {"pkg_conta_contabil.possui_filhos(96001)", "2"},
        {"pkg_conta_contabil.possui_filhos(96002)", "0"},
        {"norta_mat.custo_medio(9101, '2024-05-10', 901)::float8", "3"},
        {"norta_mat.custo_medio(9102, '2024-06-01 10:00', 901)::float8", "4"},
        {"norta_mat.custo_medio(9102, '2024-05-10', 901)::float8", "0"},
        {"norta_mat.custo_medio(9101, '2024-05-10', 902)::float8", "0"},
        {"norta_nfe.descricao_forma_emissao(1)", "Normal"},
        {"norta_nfe.descricao_forma_emissao(9)", "Contingência off-line da NFC-e"},
        {"norta_nfe.descricao_forma_emissao(8)", "<null>"},
        {"norta.permissao_empresa(901)", "1"},
        {"norta.permissao_empresa(902)", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(QStringLiteral("SELECT ") + c.call), QString::fromUtf8(c.value)) << c.call;
}

TEST_F(Lookups, AccountingInconsistenciesAreRecordedAndCleared)
{
    // The company set here is what the recorded rows carry, since adiciona_inconsistencia's first
    // argument and the later message-only call both end up as 901.
    run("CALL pkg_norta.set_empresa(901)");
    run("CALL pkg_inconsistencia_contabil.adiciona_inconsistencia(901, 'NF 12', 'NFE', '12', 'Conta contábil não informada')");
    run("CALL pkg_inconsistencia_contabil.adiciona_inconsistencia(901, 'NF 13', 'NFE', '13', 'Centro de custo inválido')");
    // The two adiciona calls are expected to produce no rows until grava_inconsistencia writes
    // them, one row per call.
    run("CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
    EXPECT_EQ(text("SELECT string_agg(codigo_empresa || ' ' || chave || ' ' || descricao_erro, ';' ORDER BY chave)"
                   " FROM norta_fis.inconsistencia_contabilizacao"),
              "901 NF 12 Conta contábil não informada;901 NF 13 Centro de custo inválido");
    // The presenter's clean-up; afterwards only the error text itself is recorded.
    run("CALL pkg_inconsistencia_contabil.zera_inconsistencia()");
    run("DELETE FROM norta_fis.inconsistencia_contabilizacao");
    run("CALL pkg_inconsistencia_contabil.grava_inconsistencia()");
    // After zera_inconsistencia and the table delete, a bare grava must write nothing, so the
    // earlier entries can no longer be pending.
    EXPECT_EQ(text("SELECT count(*) FROM norta_fis.inconsistencia_contabilizacao"), "0");
    // Given a message, grava writes a single row whose especie is CTB_ONLINE, the word that
    // follows the code in that message.
    run("CALL pkg_inconsistencia_contabil.grava_inconsistencia('P0001: CTB_ONLINE conta sem centro de custo')");
    EXPECT_EQ(text("SELECT codigo_empresa || ' ' || especie || ' ' || descricao_erro FROM norta_fis.inconsistencia_contabilizacao"),
              "901 CTB_ONLINE P0001: CTB_ONLINE conta sem centro de custo");
}

TEST_F(Lookups, ErpConsoleProcedureIsCalledWithBoundValues)
{
    // A temporary table and procedure record each call made through the integration console, so
    // the test can check the exact values it receives.
    script("CREATE TABLE pg_temp.chamadas (chave text, operacao text, extra text);"
           "CREATE PROCEDURE pg_temp.envia_op(p_chave text, p_operacao text, p_extra text DEFAULT NULL)"
           " LANGUAGE sql AS $$ INSERT INTO pg_temp.chamadas VALUES (p_chave, p_operacao, p_extra) $$;"
           "INSERT INTO norta_mat.integracao_api (id_integracao_api, nome, url) VALUES (9481, 'Console PROTHEUS', 'http://erp'),"
           " (9482, 'Outro', 'http://x');");
    // The temporary schema's name differs per session, so the procedure is registered under that
    // name and bound as $1 instead of being written into the SQL.
    const QString esquema = text("SELECT nspname FROM pg_namespace WHERE oid = pg_my_temp_schema()");
    // Four resources are registered, each for a separate failure case: DESOSSA points at the
    // recorder, ABATE's procedure text is not a plain name, QUARTEIO names no existing procedure,
    // and REPROCESSO hangs under a different API.
    run("INSERT INTO norta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)"
        " VALUES (94811, 9481, 'DESOSSA', $1), (94812, 9481, 'ABATE', 'envia_op; DROP TABLE x'),"
        " (94813, 9481, 'QUARTEIO', 'nao_existe'), (94814, 9482, 'REPROCESSO', $1)",
        {esquema + ".envia_op"});

    // A key full of quotes and semicolons must reach the procedure as one unchanged value.
    run("CALL norta.executa_recurso_integracao('DESOSSA', $1, 'I')", {QString("12'); DROP TABLE x; --")});
    run("CALL norta.executa_recurso_integracao('DESOSSA', '13', 'D', 'OP')");
    // concat_ws skips NULL, so the first call, which has no extra value, records "key|I" with no
    // trailing separator.
    EXPECT_EQ(text("SELECT string_agg(concat_ws('|', chave, operacao, extra), ';') FROM pg_temp.chamadas"),
              "12'); DROP TABLE x; --|I;13|D|OP");

    struct Case {
        const char* recurso;
        const char* operacao;
        QString message;
    } cases[] = {
        {"REPROCESSO", "I", "Recurso (REPROCESSO) não lozalizado no Console de Integração. Por favor verifique."},
        {"ABATE", "I", "Procedimento \"envia_op; DROP TABLE x\" do recurso ABATE não é um nome válido."},
        {"QUARTEIO", "I", "Procedimento \"nao_existe\" do recurso QUARTEIO não existe no banco de dados."},
        {"DESOSSA", "X", "Operação inválida para o Console de Integração: X."},
    };
    // Each bad resource or operation must raise exactly its message, and the recurso name is added
    // to the output on a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(error("CALL norta.executa_recurso_integracao($1, '1', $2)", {QString(c.recurso), QString(c.operacao)}),
                  c.message) << c.recurso;
}

} // namespace
} // namespace pcp::test
