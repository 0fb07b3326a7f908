// The order and reclassification documents built from the database, and
// their posting as the closing code calls it.
#include "integration/ordem_producao.h"
#include "integration/reclassificacao.h"
#include "integration_fixture.h"
#include "webhook_server.h"

#include <map>

using namespace pcp::integration;
using pcp::test::WebhookServer;

namespace {

// A deboning order (line 1) with weighed raw material, two products (one
// without inputs), a discarded input and store requisitions; an order on the
// hanging-room line (3) with quartered carcasses and nothing drawn from the
// stores; an order on the sausage line (4).
const char* const kOrdens = R"SQL(
INSERT INTO norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, operacao, origem, id_linha_producao,
                                  data_programacao, data_abertura, data_encerramento) VALUES
  (9801, 1, 'P', 'P', 1, '2026-03-02', '2026-03-01 06:00:00', '2026-03-02 17:30:00'),
  (9802, 1, 'P', 'T', 3, '2026-03-03', '2026-03-01 07:00:00', NULL),
  (9803, 1, 'P', 'E', 4, '2026-03-03', '2026-03-01 07:00:00', NULL);
INSERT INTO norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, sequencial_produto) VALUES
  (9801, 9801, 1, 3);
INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, codigo_almoxarifado, peso) VALUES
  (9800, 3, 4, 200);
INSERT INTO norta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, peso, id_lote_entrada) VALUES
  (9801, 9801, 3, 100.5, 9800), (9802, 9801, 3, 99.5, 9800), (9803, 9801, 3, 0, 9800);
INSERT INTO norta_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, codigo_empresa, sequencial_produto) VALUES
  (9801, 9801, 1, 11), (9802, 9801, 1, 12), (9803, 9802, 1, 23);
INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, id_item_tabela_pcp, sequencial_produto,
                                    codigo_almoxarifado, peso, cancelado) VALUES
  (9801, 9801, 9801, 11, 2, 20.0, 0), (9802, 9801, 9801, 11, 2, 21.5, 0),
  (9803, 9801, 9802, 12, 2, 19.75, 0), (9804, 9801, 9802, 12, 2, 18, 1),
  (9805, 9802, 9803, 23, 2, 240, 0);
INSERT INTO norta_pcp.item_tabela_pcp_insumo (id_item_tabela_pcp_insumo, id_tabela_pcp, sequencial_produto,
                                              codigo_material, consumo_real, codigo_almoxarifado, especie, descartar) VALUES
  (9801, 9801, 11, 3001, 3, 3, 'E', 0), (9802, 9801, 11, 3002, 2, 3, 'E', 1),
  (9803, 9801, 12, 3004, 0, 3, 'I', 0);
INSERT INTO norta_mat.requisicao_material (id_requisicao_material, codigo_empresa, id_tabela_pcp, tipo,
                                           codigo_material, codigo_almoxarifado, quantidade) VALUES
  (9801, 1, 9801, 'M', 3004, 1, 1.5), (9802, 1, 9801, 'M', 3004, 1, 2.5);
INSERT INTO norta_pec.pesagem_carcaca (id_pesagem_carcaca, id_tabela_pcp, sequencial_produto, codigo_almoxarifado,
                                       peso_banda_a, peso_banda_b, estornado) VALUES
  (9801, 9802, 23, 2, 120, 118, 0), (9802, 9802, 23, 2, 121, 119, 0), (9803, 9802, 23, 2, 100, 100, 1);
)SQL";

const Json kOrdemDesossa = Json::parse(R"({
  "documento": "OP", "operacao": "insert", "id_integracao": 9801,
  "dados": {
    "codigo_empresa": 1, "id_linha_producao": 1, "numero_op": 9801,
    "data_programacao": "2026-03-02 00:00:00", "data_producao": "2026-03-02 17:30:00",
    "origem": "D", "operacao": "P",
    "materia_prima": [
      {"codigo": 1003, "quantidade": 2, "peso": 200, "almoxarifado": 4, "tipo": "M", "id_processo": null}],
    "insumos_gerais": [
      {"codigo": 3004, "quantidade": 4, "almoxarifado": 1, "tipo": "I", "id_processo": null}],
    "produtos": [
      {"produto": 2001, "quantidade": 2, "peso": 41.5, "almoxarifado": 2, "id_processo": null,
       "insumos_produto": [{"codigo": 3001, "quantidade": 3, "almoxarifado": 3, "tipo": "E"}]},
      {"produto": 2002, "quantidade": 1, "peso": 19.75, "almoxarifado": 2, "id_processo": null}],
    "consumo_consolidado": [
      {"codigo": 1003, "quantidade": 2, "peso": 200, "almoxarifado": 4, "tipo": "M", "id_processo": null},
      {"codigo": 3004, "quantidade": 4, "peso": 0, "almoxarifado": 1, "tipo": "I", "id_processo": null},
      {"codigo": 3001, "quantidade": 3, "peso": 0, "almoxarifado": 3, "tipo": "E", "id_processo": null},
      {"codigo": 3002, "quantidade": 2, "peso": 0, "almoxarifado": 3, "tipo": "E", "id_processo": null}]
  }})");

const Json kOrdemTendal = Json::parse(R"({
  "documento": "OP", "operacao": "delete", "id_integracao": 9802,
  "dados": {
    "codigo_empresa": 1, "id_linha_producao": 3, "numero_op": 9802,
    "data_programacao": "2026-03-03 00:00:00", "data_producao": null,
    "origem": "Q", "operacao": "P",
    "materia_prima": [
      {"codigo": 2013, "quantidade": 2, "peso": 478, "almoxarifado": 2, "tipo": "M", "id_processo": null}],
    "produtos": [
      {"produto": 2013, "quantidade": 1, "peso": 240, "almoxarifado": 2, "id_processo": null}],
    "consumo_consolidado": [
      {"codigo": 2013, "quantidade": 2, "peso": 478, "almoxarifado": 2, "tipo": "M", "id_processo": null}]
  }})");

class DocumentosTest : public IntegrationTest {
protected:
    static void SetUpTestSuite()
    {
        PGconn* conn = pcp::test::TestDatabase::shared().connect();
        pcp::test::exec(conn, QString::fromUtf8(kOrdens));
        PQfinish(conn);
    }

    // Posting as the closing code does, with settings for the test server.
    void SetUp() override
    {
        IntegrationTest::SetUp();
        qputenv("PCP_INTEGRACAO_SENHA", kSenha);
        server.answer(200, R"({"status":"OK","message":"recebido"})");
        apiAt(server.port());
    }
    void TearDown() override
    {
        qunsetenv("PCP_INTEGRACAO_SENHA");
        IntegrationTest::TearDown();
    }

    Json sent(size_t index = 0)
    {
        const auto received = server.received();
        return index < received.size() ? Json::parse(received[index].body) : Json();
    }

    WebhookServer server;
};

TEST_F(DocumentosTest, DeboningOrderWithRequisitionsAndAProductWithoutInputs)
{
    const auto documento = documentoOrdemProducao(*db, "9801", "I");
    ASSERT_TRUE(documento);
    EXPECT_EQ(documento->dump(2), kOrdemDesossa.dump(2));
}

TEST_F(DocumentosTest, HangingRoomOrderWithoutRequisitionsIsSentAsQuartering)
{
    const auto documento = documentoOrdemProducao(*db, "9802", "D");
    ASSERT_TRUE(documento);
    EXPECT_EQ(documento->dump(2), kOrdemTendal.dump(2));
}

// The theoretical yield of a deboning family: 10 % standard, two
// complementary products sharing what is left. Each case adds to the base.
struct Rendimento {
    const char* caso;
    const char* dados;
    std::map<int, double> pesos;
};

const Rendimento kRendimentos[] = {
    // 200 kg weighed; 20 kg of the order's lots count for yield.
    {"base", "", {{2003, 20}, {2004, 80}, {2005, 80}}},
    // 5 kg of leftovers made today count as produced; yesterday's 10 kg box,
    // weighed in two pieces, is taken off once (and its pieces are input).
    {"sobras",
     "INSERT INTO norta_pcp.lote_entrada (id_lote_entrada, id_tabela_pcp, sequencial_produto, id_parametro_lote,"
     " codigo_almoxarifado, peso) VALUES (9811, 9801, 24, 4, 4, 5), (9810, NULL, 24, 4, 4, 10);"
     "INSERT INTO norta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, peso,"
     " id_lote_entrada) VALUES (9805, 9801, 3, 8, 9810), (9806, 9801, 3, 2, 9810)",
     // 210 kg in: 21 standard; (210 - (20 + 5 - 10) - 21) / 2.
     {{2003, 21}, {2004, 87}, {2005, 87}}},
    // The raw material in two groups of the family counts once; a weighed
    // product outside the family not at all.
    {"materia-prima por familia",
     "INSERT INTO norta_pcp.grupo_materia_prima (id_grupo, sequencial_produto) VALUES (9802, 3), (9803, 3);"
     "INSERT INTO norta_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, peso)"
     " VALUES (9807, 9801, 2, 50)",
     {{2003, 20}, {2004, 80}, {2005, 80}}},
};

TEST_F(DocumentosTest, DeboningOrderOfAFamilyListsTheTheoreticalYieldOfItsGroups)
{
    for (const Rendimento& caso : kRendimentos) {
        SCOPED_TRACE(caso.caso);
        db->startTransaction();
        db->exec("INSERT INTO norta_pcp.familia (id_familia, codigo_familia, descricao) VALUES (9801, 9801, 'TESTE')");
        db->exec("INSERT INTO norta_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia, sequencial_produto,"
                 " apuracao_rendimento, rendimento_padrao) VALUES"
                 " (9801, 1, 'PADRÃO', 9801, 13, 'R', 10), (9802, 2, 'COMPLEMENTO A', 9801, 14, 'D', NULL),"
                 " (9803, 3, 'COMPLEMENTO B', 9801, 15, 'D', NULL), (9804, 4, 'APURADO', 9801, 16, 'P', 50)");
        db->exec("INSERT INTO norta_pcp.grupo_materia_prima (id_grupo, sequencial_produto) VALUES (9801, 3)");
        db->exec("UPDATE norta_pcp.tabela_pcp SET id_familia = 9801 WHERE id_tabela_pcp = 9801");
        db->exec("UPDATE norta_pcp.lote_entrada SET id_parametro_lote = 1 WHERE id_lote_entrada = 9801");
        for (const QString& sql : QString::fromUtf8(caso.dados).split(u';', Qt::SkipEmptyParts))
            db->exec(sql);
        const auto documento = documentoOrdemProducao(*db, "9801", "I");
        db->rollback();
        ASSERT_TRUE(documento);
        std::map<int, double> pesos;
        for (const Json& produto : documento->at("dados").at("produtos"))
            if (produto.at("quantidade") == 0)
                pesos[produto.at("produto").get<int>()] = produto.at("peso").get<double>();
        EXPECT_EQ(pesos, caso.pesos);
    }
}

TEST_F(DocumentosTest, PostingAnOrderSendsItsDocumentAndLogsIt)
{
    EXPECT_EQ(TOrdem_Producao(*db).Post_Ordem_Producao("9801", "I", "N"), "OK");
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].path, "/api/v1/ordem-producao");
    EXPECT_EQ(sent().dump(), kOrdemDesossa.dump());
    EXPECT_EQ(observe("SELECT concat_ws('|', chave, identificador, situacao) FROM norta_mat.integracao_log"),
              QStringLiteral("9801|INCLUSÃO|Integração Concluida"));
}

TEST_F(DocumentosTest, OrdersThatAreNotReportedAnswerWithTheirNumber)
{
    EXPECT_EQ(TOrdem_Producao(*db).Post_Ordem_Producao("9803", "I", "N"),
              "Não foi localizado a Ordem de Produção 9803");
    EXPECT_EQ(TOrdem_Producao(*db).Post_Ordem_Producao("98x", "I", "N"),
              "Não foi localizado a Ordem de Produção 98x");
    EXPECT_TRUE(server.received().empty());
}

TEST_F(DocumentosTest, UnregisteredResourceSendsNothingAndSucceeds)
{
    db->startTransaction();
    db->exec("DELETE FROM norta_mat.integracao_recurso WHERE nome_recurso IN ('OrdemProducao', 'Reclassificacao')");
    EXPECT_EQ(TOrdem_Producao(*db).Post_Ordem_Producao("9801", "I", "N"), "OK");
    EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9801", "I", "N", "EP"), "OK");
    db->rollback();
    EXPECT_TRUE(server.received().empty());
}

TEST_F(DocumentosTest, ServiceFailuresBecomeTheResultText)
{
    server.answer(200, R"({"status":"Erro","mensagem":"OP já integrada"})");
    EXPECT_EQ(TOrdem_Producao(*db).Post_Ordem_Producao("9801", "I", "N"), "OP já integrada");
    apiAt(pcp::test::closedPort());
    EXPECT_TRUE(TOrdem_Producao(*db).Post_Ordem_Producao("9801", "I", "N").startsWith("Conexão recusada"));
}

TEST_F(DocumentosTest, CompositionReclassificationOfAnOrder)
{
    EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9801", "I", "N", "EP"), "OK");
    EXPECT_TRUE(server.received().empty()) << "no composition output: nothing to report";

    db->startTransaction();
    db->exec("INSERT INTO norta_pcp.movimento_estoque_produto (id_movimento_estoque_produto, codigo_empresa,"
             " id_tabela_pcp, sequencial_produto, codigo_almoxarifado, especie, operacao, quantidade, peso) VALUES"
             " (9801, 1, 9801, 1, 4, 'R', 'S', 1, 250), (9802, 1, 9801, 1, 4, 'R', 'S', 1, 240),"
             " (9803, 1, 9801, 1, 4, 'R', 'E', 1, 230), (9804, 1, 9801, 1, 4, 'P', 'S', 1, 220)");
    EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9801", "U", "N", "EP"), "OK");
    db->rollback();
    EXPECT_EQ(sent().dump(2), Json::parse(R"({
      "documento": "Reclassificacao", "operacao": "update", "id_integracao": 9801,
      "dados": {"codigo_empresa": 1, "data": "2026-03-01 06:00:00", "documento": "EP9801",
        "itens": [
          {"codigo_produto_origem": 1002, "codigo_almoxarifado_origem": 4, "id_endereco_origem": " ",
           "codigo_produto_destino": 1001, "codigo_almoxarifado_destino": 4, "id_endereco_destino": " ",
           "quantidade": 2, "peso": 490},
          {"codigo_produto_origem": 1003, "codigo_almoxarifado_origem": 4, "id_endereco_origem": " ",
           "codigo_produto_destino": 1001, "codigo_almoxarifado_destino": 4, "id_endereco_destino": " ",
           "quantidade": 2, "peso": 490}]}})")
                                .dump(2));
    EXPECT_EQ(observe("SELECT concat_ws('|', chave, identificador, situacao) FROM norta_mat.integracao_log"),
              QStringLiteral("9801|ALTERAÇÃO|Integração Concluida"));
}

TEST_F(DocumentosTest, ReclassificationOrderOfOneProductIntoAnother)
{
    EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9801", "I", "N", "OP"), "OK");
    EXPECT_TRUE(server.received().empty()) << "not a reclassification order";

    db->startTransaction();
    db->exec("UPDATE norta_pcp.tabela_pcp SET operacao = 'C' WHERE id_tabela_pcp = 9801");
    db->exec("UPDATE norta_pcp.item_tabela_pcp SET sequencial_produto = 3 WHERE id_item_tabela_pcp = 9802");
    EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9801", "I", "N", "OP"), "OK");
    db->rollback();
    // Lots of the item of the same product (1003 into 1003) are never sent.
    EXPECT_EQ(sent().dump(), Json::parse(R"({
      "documento": "Reclassificacao", "operacao": "insert", "id_integracao": 9801,
      "dados": {"codigo_empresa": 1, "data": "2026-03-01 06:00:00", "documento": "OP9801",
        "itens": [
          {"codigo_produto_origem": 1003, "codigo_almoxarifado_origem": 2, "id_endereco_origem": " ",
           "codigo_produto_destino": 2001, "codigo_almoxarifado_destino": 2, "id_endereco_destino": " ",
           "quantidade": 2, "peso": 41.5}]}})")
                             .dump());
}

// Invoices and shipping lists reach the same service; each case's document
// holds one movement that is never sent (same product, or not a composition
// of what was invoiced).
struct OutraReclassificacao {
    const char* tipo;
    const char* dados;
    const char* itens;
    const char* esperado;
};

const OutraReclassificacao kOutrasReclassificacoes[] = {
    {"NF",
     "INSERT INTO norta_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, numero_nota, data_entrada)"
     " VALUES (9801, 1, 555, '2026-03-05 08:00:00')",
     // Carcasses (1001) received for invoiced quarters; a quarter received as
     // itself and a carcass invoiced as offal are no reclassification.
     "INSERT INTO norta_nfe.item_nota (id_item_nota, sequencial_nota_entrada, codigo_material, sequencial_produto,"
     " quantidade) VALUES (9801, 9801, 1002, 1, 250), (9802, 9801, 1003, 1, 240), (9803, 9801, 1003, 1, 230),"
     " (9804, 9801, 1002, 2, 100), (9805, 9801, 1005, 1, 90)",
     R"({"codigo_empresa": 1, "data": "2026-03-05 08:00:00", "documento": "NE9801", "itens": [
          {"codigo_produto_origem": 1002, "codigo_almoxarifado_origem": 4, "id_endereco_origem": " ",
           "codigo_produto_destino": 1001, "codigo_almoxarifado_destino": 4, "id_endereco_destino": " ",
           "quantidade": 1, "peso": 250},
          {"codigo_produto_origem": 1003, "codigo_almoxarifado_origem": 4, "id_endereco_origem": " ",
           "codigo_produto_destino": 1001, "codigo_almoxarifado_destino": 4, "id_endereco_destino": " ",
           "quantidade": 2, "peso": 470}]})"},
    {"FAT",
     "INSERT INTO norta_ven.ordem_venda (id_ordem_venda, codigo_empresa, data_emissao)"
     " VALUES (9801, 1, '2026-03-06 09:15:00');"
     "INSERT INTO norta_ven.romaneio (sequencial_romaneio, codigo_empresa, id_ordem_venda)"
     " VALUES (9801, 1, 9801)",
     // Two boxes of 2001 shipped as 2002 (one without its own weight and
     // store: the box's), one box of 2002 shipped as itself.
     "INSERT INTO norta_ven.item_romaneio (id_item_romaneio, sequencial_romaneio, sequencial_produto,"
     " id_lote_entrada, codigo_almoxarifado, peso) VALUES (9801, 9801, 12, 9801, 2, 20),"
     " (9802, 9801, 12, 9802, NULL, NULL), (9803, 9801, 12, 9803, 2, 19.75)",
     R"({"codigo_empresa": 1, "data": "2026-03-06 09:15:00", "documento": "ROM9801", "itens": [
          {"codigo_produto_origem": 2001, "codigo_almoxarifado_origem": 2, "id_endereco_origem": " ",
           "codigo_produto_destino": 2002, "codigo_almoxarifado_destino": 2, "id_endereco_destino": " ",
           "quantidade": 2, "peso": 41.5}]})"},
};

TEST_F(DocumentosTest, InvoiceAndShippingListReclassifications)
{
    for (const OutraReclassificacao& caso : kOutrasReclassificacoes) {
        SCOPED_TRACE(caso.tipo);
        const size_t antes = server.received().size();
        db->startTransaction();
        for (const QString& sql : QString::fromUtf8(caso.dados).split(u';'))
            db->exec(sql);
        EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9801", "I", "N", caso.tipo), "OK");
        EXPECT_EQ(server.received().size(), antes) << "a document without items is not reported";
        db->exec(QString::fromUtf8(caso.itens));
        EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9801", "I", "N", caso.tipo), "OK");
        db->rollback();
        EXPECT_EQ(sent(antes).dump(2), (Json{{"documento", "Reclassificacao"},
                                        {"operacao", "insert"},
                                        {"id_integracao", 9801},
                                        {"dados", Json::parse(caso.esperado)}})
                                      .dump(2));
    }
    EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9899", "I", "N", "NF"), "OK");
    EXPECT_EQ(TReclassificacao(*db).Post_Reclassificacao("9899", "I", "N", "FAT"), "OK");
}

} // namespace
