// The external ERP console: configuration checks and procedure calls.
#include "services_fixture.h"

using namespace pcp::session;
using pcp::ui::MessageKind;

namespace {

class IntegrationServicesTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // Clears the 9300–9399 range so rows left by an earlier test cannot collide with the ids
        // each test inserts.
        run("DELETE FROM norta_mat.integracao_api WHERE id_integracao_api BETWEEN 9300 AND 9399");
        // Only the APIs of each test are configured; the demo plant's are not.
        run("UPDATE norta_mat.integracao_api SET url = NULL");
        // Recreated for every test: console_chamadas records each call console_envia accepts, and
        // console_envia raises for the key 'falha' before its insert, so a refused call leaves no
        // row.
        run("DROP TABLE IF EXISTS public.console_chamadas;"
            " CREATE TABLE public.console_chamadas (chave text, operacao text, extra text)");
        run("CREATE OR REPLACE PROCEDURE public.console_envia(p_chave text, p_operacao text,"
            " p_extra text DEFAULT NULL) LANGUAGE plpgsql AS $$ BEGIN"
            " IF p_chave = 'falha' THEN RAISE EXCEPTION 'Console recusou %', p_chave; END IF;"
            " INSERT INTO public.console_chamadas VALUES (p_chave, p_operacao, p_extra); END $$");
    }

    void api(int id, const QString& nome, const QString& url)
    {
        // An empty url is written as SQL NULL, any other is quoted; names and urls are spliced
        // into the text, so test values must not hold a single quote.
        run(QStringLiteral("INSERT INTO norta_mat.integracao_api (id_integracao_api, nome, url)"
                           " VALUES (%1, '%2', %3)")
                .arg(id)
                .arg(nome, url.isEmpty() ? "NULL" : "'" + url + "'"));
    }
    void resource(int id, int apiId, const QString& nome, const QString& procedure)
    {
        run(QStringLiteral("INSERT INTO norta_mat.integracao_recurso (id_integracao_recurso,"
                           " id_integracao_api, nome_recurso, stored_procedure)"
                           " VALUES (%1, %2, '%3', '%4')")
                .arg(id)
                .arg(apiId)
                .arg(nome, procedure));
    }
    // Calls joined by commas, each as key/operation/extra with a NULL part dropped by concat_ws:
    // for example ('13','D','lote 'A'') gives "13/D/lote 'A'". With no calls, string_agg yields
    // NULL and the value read is empty.
    QString calls() { return observe("SELECT string_agg(concat_ws('/', chave, operacao, extra), ',')"
                                     " FROM public.console_chamadas"); }
};

TEST_F(IntegrationServicesTest, ConsoleIsActiveOnlyWithAnAddress)
{
    api(9301, "Protheus homologação", "");
    EXPECT_FALSE(IntegracaoProtheusAtiva(*db));
    // Only 9302 has a url, since SetUp nulled the demo plant's, so it alone switches the console
    // on.
    api(9302, "Console protheus", "http://127.0.0.1:1");
    EXPECT_TRUE(IntegracaoProtheusAtiva(*db));
}

TEST_F(IntegrationServicesTest, ResourceIsActiveByApiNamePartAndResourceNameWithoutCase)
{
    api(9311, "BrevantaWebhooks produção", "https://hooks.example");
    api(9312, "BrevantaWebhooks antigo", "");
    resource(9311, 9311, "OrdemProducao", "/ordem");
    resource(9312, 9312, "Reclassificacao", "/reclassificacao");
    // A lower-case API part and an upper-case resource name still match. The Reclassificacao API
    // has no url, and 'Ordem' is only a prefix of 'OrdemProducao', so those two are inactive.
    EXPECT_TRUE(RecursoIntegracaoAtivo("brevantawebhooks", "ORDEMPRODUCAO", *db));
    EXPECT_FALSE(RecursoIntegracaoAtivo("BrevantaWebhooks", "Reclassificacao", *db));
    EXPECT_FALSE(RecursoIntegracaoAtivo("BrevantaWebhooks", "Ordem", *db));
}

TEST_F(IntegrationServicesTest, CallsTheResourceProcedureWithBoundArguments)
{
    api(9321, "PROTHEUS", "http://erp");
    resource(9321, 9321, "ABATE", "public.console_envia");
    // The upper-case procedure name still reaches public.console_envia.
    resource(9322, 9321, "RECLASSIFICACAO", "PUBLIC.CONSOLE_ENVIA");
    // Operation 0 reaches the procedure as 'I' and operation 2 as 'D'. The ABATE call's extra text
    // is not passed on, and the quotes in "O'Brien" and "lote 'A'" arrive intact.
    EXPECT_TRUE(ExecutaRecursoProtheus(TRecursoIntegracaoProtheus::riABATE, "O'Brien 12", 0,
                                       "ignorado", *db));
    EXPECT_TRUE(ExecutaRecursoProtheus(TRecursoIntegracaoProtheus::riRECLASSIFICACAO, "13", 2,
                                       "lote 'A'", *db));
    EXPECT_EQ(calls(), "O'Brien 12/I,13/D/lote 'A'");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(IntegrationServicesTest, ReportsFailuresAsInformationAndAnswersFalse)
{
    api(9331, "Protheus", "http://erp");
    resource(9331, 9331, "DESOSSA", "public.console_envia");
    // A procedure value carrying more than a name; the third case expects it to be refused before
    // anything runs.
    resource(9332, 9331, "QUARTEIO", "public.console_envia(1); DROP TABLE public.console_chamadas; --");
    const struct {
        TRecursoIntegracaoProtheus resource;
        QString key;
        QString message;
    } cases[] = {
        {TRecursoIntegracaoProtheus::riRECEPCAOPRODUTO, "1",
         "Recurso (RECEPCAOPRODUTO) não lozalizado no Console de Integração. Por favor verifique."},
        {TRecursoIntegracaoProtheus::riDESOSSA, "falha", "Console recusou falha"},
        {TRecursoIntegracaoProtheus::riQUARTEIO, "1",
         "Nome de procedimento inválido: public.console_envia(1); DROP TABLE public.console_chamadas; --"},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        // Each case calls with operation 1 and expects exactly one Information box. The cases are
        // an unconfigured resource, a procedure that raises, and a refused procedure name.
        EXPECT_FALSE(ExecutaRecursoProtheus(c.resource, c.key, 1, {}, *db));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, MessageKind::Information);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
    }
    // No case left a row. Had the DROP in the refused name run, the table would be gone and this
    // query would fail.
    EXPECT_EQ(observe("SELECT count(*) FROM public.console_chamadas"), "0");
}

TEST_F(IntegrationServicesTest, ResourceNamesDropTheirPrefix)
{
    EXPECT_EQ(nomeRecurso(TRecursoIntegracaoProtheus::riGRUPO), "GRUPO");
    EXPECT_EQ(nomeRecurso(TRecursoIntegracaoProtheus::riROMANEIOEXPEDICAO), "ROMANEIOEXPEDICAO");
}

} // namespace
