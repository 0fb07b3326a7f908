// Input consumption: the list filter, the checks of "&Fechar", stamping and
// reopening an order or one of its closings, and the detail opened through
// ExibeConsumoDentroOP on an order the list does not hold.

#include "editor/editor_fixture.h"

#include "consumption/consumo_insumos_ordem_producao.h"
#include "consumption/consumo_insumos_ordem_producao_detalhe.h"
#include "consumption/consumo_rules.h"
#include "platform/ui/data_grid.h"

using namespace pcp;
using namespace pcp::consumption;
using pcp::test::EditorTest;

namespace {

// Each test runs inside a transaction of the module's session, rolled back
// at the end; finalising and reopening join it.
class ConsumoTest : public EditorTest {
protected:
    // Runs `steps` once the detail is the modal window on top (the screens
    // handle pending events while they are built, before they show).
    static void quandoModal(std::function<void(TF_ConsumoInsumosOrdemProducaoDetalhe*)> steps)
    {
        // Checks every 10 ms and schedules itself again until the detail is the active modal
        // window; it goes on polling for as long as the detail never appears.
        QTimer::singleShot(10, [steps] {
            if (auto* d = qobject_cast<TF_ConsumoInsumosOrdemProducaoDetalhe*>(QApplication::activeModalWidget()))
                steps(d);
            else
                quandoModal(steps);
        });
    }
    void SetUp() override
    {
        EditorTest::SetUp();
        // Started after the fixture's own SetUp, so every write a test makes is rolled back in
        // TearDown.
        db().startTransaction();
    }
    void TearDown() override
    {
        // Rolls back only while a transaction is still open.
        if (db().inTransaction())
            db().rollback();
        EditorTest::TearDown();
    }
    db::Database& db() { return session::Database1(); }
    void executa(const QString& sql)
    {
        // Runs one statement per exec by splitting on ';'; a semicolon inside a string literal
        // would split that statement too.
        for (const QString& comando : sql.split(u';', Qt::SkipEmptyParts))
            db().exec(comando);
    }
    // Returns the first column of the first row as text.
    QString um(const QString& sql) { return db().exec(sql).value(0, 0).toString(); }
    Ordem ordem(qint64 id, qint64 encerramento)
    {
        // EXPECT_TRUE rather than ASSERT_TRUE, so a missing order is recorded and the test goes on
        // with a default Ordem.
        const auto o = leOrdem(db(), double(id), double(encerramento));
        EXPECT_TRUE(o) << id << "/" << encerramento;
        return o.value_or(Ordem{});
    }
    QString stamps(qint64 id)
    {
        // The result reads "<order's finalising user or -> <comma list of closings with a
        // finalisation date, or ->". For example, it gives "postgres 3,4" once both closings of
        // 1019 are finalised.
        return um(QStringLiteral("select coalesce((select usuario_finalizacao_consumo from norta_pcp.tabela_pcp where "
                                 "id_tabela_pcp = %1), '-') || ' ' || coalesce((select string_agg(e.id_tabela_pcp_encerramento"
                                 "::text, ',' order by 1) from norta_pcp.tabela_pcp_encerramento e where e.id_tabela_pcp = %1"
                                 " and e.data_finalizacao_consumo is not null), '-')")
                      .arg(id));
    }
};

TEST_F(ConsumoTest, ListFilterChecks)
{
    const QDate hoje = QDate::currentDate();
    struct {
        QDate inicio, fim;
        bool pendente, finalizado;
        QString esperado;
    } casos[] = {
        {{}, hoje, true, true, "O período de encerramento deve ser informado corretamente!"},
        {hoje, hoje.addDays(-1), true, true, "A data final deve ser maior que a data inicial!"},
        {hoje, hoje, false, false, "É Necessário Informar uma Situação!"},
        {hoje, hoje, true, false, {}},
    };
    // Each case expects the warning of the first check that fails, or an empty text when the
    // filter is accepted.
    for (const auto& c : casos) {
        const auto aviso = validaFiltro(c.inicio, c.fim, c.pendente, c.finalizado);
        EXPECT_EQ(aviso ? aviso->texto : QString(), c.esperado);
    }
    // Both boxes give T, pending alone gives P, finalised alone gives F.
    EXPECT_EQ(situacao(true, true), "T");
    EXPECT_EQ(situacao(true, false), "P");
    EXPECT_EQ(situacao(false, true), "F");
}

TEST_F(ConsumoTest, TypedWarehouseAndCostObject)
{
    // With no warehouse, an unknown one (999), or one from another company (11), each gets its own
    // warning; warehouse 3 is accepted.
    EXPECT_EQ(validaAlmoxarifado(db(), {}, 1)->texto, "Atenção! É necessário informar o almoxarifado.");
    EXPECT_EQ(validaAlmoxarifado(db(), 999, 1)->texto, "Atenção! Almoxarifado não cadastrado.");
    EXPECT_EQ(validaAlmoxarifado(db(), 11, 1)->texto,
              "Atenção! Almoxarifado não pertence a mesma Empresa da Linha de Produção.");
    EXPECT_FALSE(validaAlmoxarifado(db(), 3, 1));
    const ValidacaoObjeto desconhecido = validaObjetoCusto(db(), 999);
    EXPECT_EQ(desconhecido.aviso->texto, "Objeto de Custo não encontrado!!");
    EXPECT_TRUE(desconhecido.limpa);
    EXPECT_EQ(validaObjetoCusto(db(), 109).aviso->texto, "Objeto de Custo não esta Ativo!!");
    EXPECT_FALSE(validaObjetoCusto(db(), 105).aviso);
    EXPECT_FALSE(validaObjetoCusto(db(), {}).aviso);
    // Accounts restrict the cost-object search only with more than one object.
    EXPECT_EQ(objetosDaConta(db(), 3102, 1), 2);
    // Account 3103 restricts to no objects, while 3102 gives 2.
    EXPECT_EQ(objetosDaConta(db(), 3103, 1), 0);
}

// One input of the final closing of order 1019 (line 5, movement type 10,
// which posts to the ledger), and the first refusal of "&Fechar".
struct CasoFinalizacao {
    const char* nome;
    QString preparo;  // run on the observer first
    Insumo insumo;
    QString esperado;
};

class FinalizacaoTest : public ConsumoTest, public ::testing::WithParamInterface<CasoFinalizacao> {};

TEST_P(FinalizacaoTest, FirstFailingCheckWins)
{
    const CasoFinalizacao& c = GetParam();
    // The preparation runs in the test's transaction, so it is undone together with everything
    // else.
    if (!c.preparo.isEmpty())
        executa(c.preparo);
    // Checks the final closing (4) of order 1019 with a single input.
    const auto aviso = verificaFinalizacao(db(), ordem(1019, 4), {c.insumo});
    EXPECT_EQ(aviso ? aviso->texto : QString(), c.esperado);
}

Insumo insumo(double material, double teorico, double real, bool descartar, QVariant almoxarifado, QVariant conta,
              QVariant objeto, bool centroCusto)
{
    return {material, teorico, real, descartar, almoxarifado, conta, objeto, centroCusto};
}

// Each case is named after its nome field, which is why the names use only letters and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinalizacaoTest,
    ::testing::Values(
        CasoFinalizacao{"boxes_accepted", {}, insumo(3001, 10, 9, false, 3, 3101, 105, true), {}},
        CasoFinalizacao{"no_real_consumption", {}, insumo(3004, 4, 0, false, 1, 3102, 105, true),
                        "ATENÇÃO: O Consumo Real do Material 3004 deve ser maior que zero!"},
        CasoFinalizacao{"casing_consumed_through_its_substitute", {}, insumo(3003, 30, 0, false, 1, 3103, {}, false), {}},
        CasoFinalizacao{"substitute_without_consumption",
                        "update norta_pcp.item_tabela_pcp_insumo set consumo_real = 0 where codigo_material = 3008",
                        insumo(3003, 30, 0, false, 1, 3103, {}, false),
                        "ATENÇÃO: O Consumo Real do Material 3003 deve ser maior que zero!"},
        CasoFinalizacao{"discarded_needs_no_consumption_but_a_warehouse", {},
                        insumo(3006, 1, 0, true, 0, 3101, 105, true),
                        "ATENÇÃO: É necessário informar o Almoxarifado do Material 3006"},
        CasoFinalizacao{"ledger_movement_needs_an_account", {}, insumo(3001, 10, 9, false, 3, {}, {}, false),
                        "ATENÇÃO: O Tipo de Movimentação informado exige que o campo Conta Contábil seja informado "
                        "para o Material 3001."},
        CasoFinalizacao{"account_needs_a_cost_object", {}, insumo(3001, 10, 9, false, 3, 3101, {}, true),
                        "ATENÇÃO: A Conta Contábil informada necessita de Objeto de Custo para o Material 3001."},
        CasoFinalizacao{"inactive_account", {}, insumo(3001, 10, 9, false, 3, 3104, {}, false),
                        "ATENÇÃO: Conta contábil não cadastrada na Linha de Produção. Por favor, verifique !"},
        CasoFinalizacao{"account_not_last_level", {}, insumo(3001, 10, 9, false, 3, 3100, {}, false),
                        "ATENÇÃO: Conta contábil cadastrada na Linha de Produção não é do último nível. Por favor, "
                        "verifique !"},
        CasoFinalizacao{"cost_object_outside_the_account", {}, insumo(3001, 10, 9, false, 3, 3102, 101, true),
                        "Objeto custo não permitido para usuário OU objeto custo não permitido pra conta informada OU "
                        "\robjeto custo não está ativo, por favor, verifique !"},
        CasoFinalizacao{"without_ledger_posting_an_account_is_still_checked",
                        "update norta_pcp.linha_producao set tipo_movimentacao_requisicao = 11 where id_linha_producao = 5",
                        insumo(3001, 10, 9, false, 3, 3104, {}, false),
                        "ATENÇÃO: Conta contábil não cadastrada na Linha de Produção. Por favor, verifique !"},
        CasoFinalizacao{"without_ledger_posting_no_account_needed",
                        "update norta_pcp.linha_producao set tipo_movimentacao_requisicao = 11 where id_linha_producao = 5",
                        insumo(3001, 10, 9, false, 3, {}, {}, true), {}},
        CasoFinalizacao{"line_without_movement_type",
                        "update norta_pcp.linha_producao set tipo_movimentacao_requisicao = null where id_linha_producao = 5",
                        insumo(3001, 10, 9, false, 3, 3101, 105, true),
                        "Atenção Tipo de Movimentação não informado na Linha de Produção - Aba \"Matéria-Prima / "
                        "Insumos\" - Grupo \"Insumos\". Por Favor, verifique!"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ConsumoTest, AnOrderNotEndedIsNotFinalised)
{
    const auto aviso = verificaFinalizacao(db(), ordem(1014, 0), {insumo(3001, 10, 9, false, 3, 3101, 104, true)});
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->texto.toStdString(), "Operação não permitida! Ordem de Produção não esta Encerrada.");
}

TEST_F(ConsumoTest, PartialClosingStampsOnlyItselfAndTheFinalOneTheOrderToo)
{
    // Closing 3 is of type "E". Finalising it stamps only itself ("- 3"); finalising closing 4
    // also stamps the order with the current user ("postgres 3,4"). Reopening in reverse order
    // removes the stamps step by step, and each reabre returns no warning.
    EXPECT_EQ(ordem(1019, 3).tipoEncerramento, "E");
    finaliza(db(), ordem(1019, 3));
    EXPECT_EQ(stamps(1019), "- 3");
    finaliza(db(), ordem(1019, 4));
    EXPECT_EQ(stamps(1019), "postgres 3,4");
    EXPECT_FALSE(reabre(db(), ordem(1019, 4)));
    EXPECT_EQ(stamps(1019), "- 3");
    EXPECT_FALSE(reabre(db(), ordem(1019, 3)));
    EXPECT_EQ(stamps(1019), "- -");
}

TEST_F(ConsumoTest, ReopeningAClosedEntryIsRefused)
{
    // Order 1007 and its closing 2 are closed and their consumption finalised.
    const auto aviso = reabre(db(), ordem(1007, 2));
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->texto.toStdString(), "ATENÇÃO: a finalização da digitação dos consumos não poderá ser desfeita, "
                                          "pois a ordem de produção já foi fechada.");
    // The refused reopening leaves both the order's stamp and the closing's stamp as they were.
    EXPECT_EQ(stamps(1007), "planejador 2");
}

TEST_F(ConsumoTest, DetailOfAnOrderTheListDoesNotHoldStampsThatOrderOnly)
{
    // The user no longer plans lines 1, 4 and 6, so order 1006 is not listed;
    // the list holds the ground-meat order 1019 of line 5, ended the same day.
    executa("delete from norta_pcp.usuario_linha_producao where id_linha_producao IN (1, 4, 6) and usuario = current_user;"
            "update norta_pcp.item_tabela_pcp_insumo set consumo_real = 1950 where id_item_tabela_pcp_insumo = 22");
    // Yesterday at midnight UTC is passed as both the start and the end of the closing range.
    const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(0, 0), Qt::UTC);
    TF_ConsumoInsumosOrdemProducao lista;
    // Registered before ExibeConsumoDentroOP, because that call blocks while the detail is shown
    // modally.
    quandoModal([&](TF_ConsumoInsumosOrdemProducaoDetalhe* detalhe) {
        // The list's current row is still 1019, while all three input rows of the detail belong to
        // 1006.
        EXPECT_EQ(lista.Q_OrdemProducao->value("ID_TABELA_PCP").toDouble(), 1019);
        EXPECT_EQ(detalhe->Q_Insumos->recordCount(), 3);
        for (int row = 0; row < detalhe->Q_Insumos->recordCount(); ++row)
            EXPECT_EQ(db::RowRef(*detalhe->Q_Insumos, row).value("ID_TABELA_PCP").toDouble(), 1006);
        detalhe->b_finalizar->click();
        // Once finalised, the button switches to reopening.
        EXPECT_EQ(detalhe->b_finalizar->text(), "&Reabrir");
        detalhe->close();
    });
    lista.ExibeConsumoDentroOP(1006, 1, 0, ontem, ontem);
    // Only order 1006 is stamped, none of its closings are, and 1019 is not touched.
    EXPECT_EQ(stamps(1006), "postgres -");
    EXPECT_EQ(stamps(1019), "- -");
}

} // namespace
