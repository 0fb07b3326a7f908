/*
 * Exercises HeaderRules, which is installed on the browser's main table, through inserts, edits
 * and posts. Each case opens a fresh line with abrir, which loads the line row, then that line's
 * company parameters, then the table, and hands all of them to a new HeaderRules. Results are read
 * from the table fields, from the dialogs the rules showed, and from the database through stored.
 * post turns a silent refusal into false.
 */
#include "schedule_fixture.h"

#include "schedule/browser_queries.h"
#include "schedule/header_messages.h"
#include "schedule/header_rules.h"

#include "platform/ui/event_guard.h"
#include "platform/db/wall_clock.h"

namespace pcp::test {
namespace {

namespace msg = schedule::mensagens;

// The browser's MainTable with the header rules installed, the selected
// line and its company's parameters.
class HeaderRulesTest : public ScheduleTest {
protected:
    // The parameters query is opened after the line query because it is bound to the line's
    // codigo_empresa. Each call replaces the queries and rules, so loops get a clean state per
    // case.
    void abrir(qint64 linha, bool editorVisivel = false)
    {
        linhaQuery_ = std::make_unique<db::Query>(&db_, "Q_Empresa", nullptr);
        linhaQuery_->setSql("select * from norta_pcp.linha_producao where id_linha_producao = :ID");
        linhaQuery_->setParam("ID", linha);
        linhaQuery_->open();
        parametros_ = std::make_unique<db::Query>(&db_, "Q_Parametros", nullptr);
        parametros_->setSql(schedule::parametrosSql());
        parametros_->setParam("CODIGO_EMPRESA", linhaQuery_->value("codigo_empresa"));
        parametros_->open();
        table_ = mainTable(linha);
        schedule::OrderEditorLink editor;
        // The editor's visibility is fixed per call through this lambda; the family check depends
        // on it.
        editor.shown = [editorVisivel] { return editorVisivel; };
        rules_ = std::make_unique<schedule::HeaderRules>(db_, *table_, *linhaQuery_, *parametros_, editor);
    }

    // Posts the row; false when a check refused it (silent abort).
    bool post()
    {
        // Only ui::Abort counts as a refusal; any other exception still fails the test.
        try {
            table_->post();
            return true;
        } catch (const ui::Abort&) {
            return false;
        }
    }

    // The column name is spliced in as text, so expressions such as the concat_ws used in the
    // shift test also work. A NULL comes back as an empty string.
    QString stored(qint64 id, const QString& coluna)
    {
        return value(QStringLiteral("select %1 from norta_pcp.tabela_pcp where id_tabela_pcp = %2").arg(coluna).arg(id));
    }

    // These are members rather than locals because HeaderRules is given references to the queries
    // and table.
    std::unique_ptr<db::Query> linhaQuery_, parametros_, table_;
    std::unique_ptr<schedule::HeaderRules> rules_;
};

TEST_F(HeaderRulesTest, NewOrderTakesTheNextPriorityOfItsLine)
{
    // A line with no orders starts at priority 1. Orders with priorities 3, 7 and 2 give max 7 + 1
    // = 8. Each case uses its own line, so orders from one case don't count in the other.
    const std::vector<std::pair<std::vector<int>, int>> cases{{{}, 1}, {{3, 7, 2}, 8}};
    for (const auto& [existentes, esperada] : cases) {
        const qint64 linha = novaLinha("D");
        for (int prioridade : existentes)
            run(QStringLiteral("update norta_pcp.tabela_pcp set prioridade = %1 where id_tabela_pcp = %2")
                    .arg(prioridade)
                    .arg(novaOrdem(linha, "NULL")));
        abrir(linha);
        table_->insert();
        EXPECT_EQ(table_->asInteger("PRIORIDADE"), esperada);
    }
}

TEST_F(HeaderRulesTest, NewOrderDefaults)
{
    const qint64 linha = novaLinha("D", 2);  // company 2 finishes orders automatically
    // This is counted before the insert, because the new order's CAMPO_RESOURCE is expected to
    // equal the number of orders already planned for today.
    const qint64 jaPlanejadas = value("select count(*) from norta_pcp.tabela_pcp where data_programacao = current_date")
                                    .toLongLong();
    abrir(linha);
    table_->insert();
    EXPECT_GT(table_->asFloat("ID_TABELA_PCP"), 0);
    EXPECT_EQ(table_->asFloat("CODIGO_EMPRESA"), 2);
    EXPECT_EQ(table_->asFloat("ID_LINHA_PRODUCAO"), linha);
    EXPECT_EQ(table_->asDateTime("DATA_PROGRAMACAO"), pcp::db::wallClock(hoje_, QTime(0, 0)));
    // SITUACAO 'A', OPERACAO 'P' and ORIGEM 'P' are checked together as one concatenated string.
    EXPECT_EQ(table_->asString("SITUACAO") + table_->asString("OPERACAO") + table_->asString("ORIGEM"), "APP");
    EXPECT_EQ(table_->asInteger("LIBERADO"), 0);
    EXPECT_EQ(table_->asInteger("FINALIZA_ORDEM_AUTOMATICO"), 1);
    EXPECT_EQ(table_->asInteger("CAMPO_RESOURCE"), jaPlanejadas);
}

TEST_F(HeaderRulesTest, OriginAndProcessTextFollowTheLine)
{
    // ORIGEM is set to "E" before posting, yet the stored origin follows the line type: 'D' stores
    // 'P', and the other types store their own letter. The family code 10 resolves to id_familia
    // 1.
    const std::vector<std::tuple<QString, QString, QString>> cases{
        {"D", "P", "Desossa"}, {"M", "M", "Miúdos"}, {"T", "T", "Tendal"},
        {"E", "E", "Embutidos"}, {"I", "I", "Industrializado"}};
    for (const auto& [tipo, origem, texto] : cases) {
        abrir(novaLinha(tipo));
        table_->insert();
        table_->setValue("CODIGO_FAMILIA", 10);
        table_->setValue("ORIGEM", "E");
        ASSERT_TRUE(post()) << dialogs_.texts().join('\n').toStdString();
        const qint64 id = qint64(table_->asFloat("ID_TABELA_PCP"));
        EXPECT_EQ(stored(id, "origem"), origem);
        EXPECT_EQ(stored(id, "id_familia"), "1");
        // The description starts with the order id and the process name, separated by CRLF line
        // breaks.
        EXPECT_TRUE(table_->asString("NUMERO_DESCRICAO_OP").startsWith(QStringLiteral("OP: %1\r\nProcesso: %2\r\n").arg(id).arg(texto)));
    }
}

TEST_F(HeaderRulesTest, FamilyIsRequiredInTheEditorAndOnHangingRoomLines)
{
    // Without a family, a 'D' line posts when the editor is hidden but is refused when it is
    // shown. A 'T' line is refused even with the editor hidden.
    const std::vector<std::tuple<QString, bool, bool>> cases{
        {"D", false, true}, {"D", true, false}, {"T", false, false}};
    for (const auto& [tipo, editor, aceita] : cases) {
        abrir(novaLinha(tipo), editor);
        table_->insert();
        table_->setValue("TIPO_PROCESSO", tipo);
        dialogs_.clear();
        EXPECT_EQ(post(), aceita) << tipo.toStdString() << editor;
        EXPECT_EQ(dialogs_.texts(), aceita ? QStringList() : QStringList{msg::kInformarFamilia});
    }
}

TEST_F(HeaderRulesTest, ClearingTheFamilyInTheEditorIsRefusedButAnOrderWithoutOneStillSaves)
{
    struct Case {
        bool tinhaFamilia;
        QVariant novoCodigo;  // invalid: left as loaded
        bool aceita;
    };
    // Only clearing an existing family is refused, whether to an empty string or to a null but
    // valid QString variant. An order loaded without a family still posts, whether it is left as
    // is or set to empty.
    const Case cases[] = {
        {true, QVariant(), true},
        {true, QString(""), false},
        {true, QVariant(QMetaType(QMetaType::QString)), false},
        {false, QString(""), true},
        {false, QVariant(), true},
    };
    for (const Case& c : cases) {
        // Labels failures with the case's flags, since the same assertions repeat for every case.
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tinhaFamilia).arg(c.novoCodigo.isValid()).toStdString());
        const qint64 linha = novaLinha("D");
        const qint64 ordem = novaOrdem(linha, "current_date");
        if (!c.tinhaFamilia)
            run(QStringLiteral("update norta_pcp.tabela_pcp set id_familia = NULL where id_tabela_pcp = %1").arg(ordem));
        abrir(linha, true);
        ASSERT_TRUE(moveTo(*table_, ordem));
        table_->edit();
        if (c.novoCodigo.isValid())
            table_->setValue("CODIGO_FAMILIA", c.novoCodigo);
        dialogs_.clear();
        EXPECT_EQ(post(), c.aceita);
        EXPECT_EQ(dialogs_.texts(), c.aceita ? QStringList() : QStringList{msg::kInformarFamilia});
    }
}

TEST_F(HeaderRulesTest, UndatedOrderDependsOnTheGenericOrdersParameter)
{
    // Company 1 uses generic orders, company 2 does not.
    const std::vector<std::pair<int, bool>> cases{{1, true}, {2, false}};
    for (const auto& [empresa, aceita] : cases) {
        abrir(novaLinha("D", empresa));
        table_->insert();
        table_->setValue("DATA_PROGRAMACAO", QVariant());
        dialogs_.clear();
        EXPECT_EQ(post(), aceita);
        EXPECT_EQ(dialogs_.texts(), aceita ? QStringList() : QStringList{msg::kInformarDataProgramacao});
        EXPECT_EQ(table_->state(), aceita ? db::DatasetState::Browse : db::DatasetState::Insert);
    }
}

TEST_F(HeaderRulesTest, SlaughterLotFlagStaysWhileLotsAreRecorded)
{
    for (const bool comLotes : {true, false}) {
        const qint64 linha = novaLinha("D");
        // The order is created with the slaughter-lot flag set to 1. Only the comLotes case then
        // records a lot against it, through a new ordem_producao row.
        const qint64 id = novaOrdem(linha, "current_date", "lote_abate_etiqueta", "1");
        if (comLotes)
            run(QStringLiteral("with op as (insert into norta_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp,"
                               " codigo_empresa) values (nextval('norta_pcp.sq_ordem_producao'), %1, 1)"
                               " returning id_ordem_producao)"
                               " insert into norta_pcp.ordem_producao_lote (id_ordem_producao_lote, id_ordem_producao,"
                               " id_lote_abate) select nextval('norta_pcp.sq_ordem_producao_lote'), id_ordem_producao, 1"
                               " from op")
                    .arg(id));
        abrir(linha);
        ASSERT_TRUE(moveTo(*table_, id));
        table_->edit();
        table_->setValue("LOTE_ABATE_ETIQUETA", 0);
        dialogs_.clear();
        EXPECT_EQ(post(), !comLotes);
        EXPECT_EQ(dialogs_.texts(), comLotes ? QStringList{msg::kLoteAbateEtiqueta} : QStringList());
        // When lots exist, both the table field and the stored value keep 1 after the refused
        // post.
        EXPECT_EQ(table_->asInteger("LOTE_ABATE_ETIQUETA"), comLotes ? 1 : 0);
        EXPECT_EQ(stored(id, "lote_abate_etiqueta"), comLotes ? "1" : "0");
    }
}

TEST_F(HeaderRulesTest, GoodsReceiptMustBelongToTheOrdersCompany)
{
    // Receipt 1 belongs to company 1, receipt 11 to company 2.
    const std::vector<std::pair<int, bool>> cases{{1, true}, {11, false}};
    for (const auto& [recepcao, aceita] : cases) {
        const qint64 linha = novaLinha("D");
        const qint64 id = novaOrdem(linha, "current_date");
        abrir(linha);
        ASSERT_TRUE(moveTo(*table_, id));
        table_->edit();
        table_->setValue("ID_RECEPCAO_PRODUTO", recepcao);
        dialogs_.clear();
        EXPECT_EQ(post(), aceita);
        if (aceita) {
            // An accepted receipt also fills NOME_FORNECEDOR on the row.
            EXPECT_FALSE(table_->asString("NOME_FORNECEDOR").isEmpty());
            EXPECT_EQ(stored(id, "id_recepcao_produto"), QString::number(recepcao));
            continue;
        }
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_EQ(dialogs_.shown()[0].text, msg::kRecepcaoOutraEmpresa);
        EXPECT_EQ(dialogs_.shown()[0].title, msg::kTituloAtencao);
        EXPECT_EQ(dialogs_.shown()[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(stored(id, "id_recepcao_produto"), "");
    }
}

TEST_F(HeaderRulesTest, MoveOnADeactivatedLineIsRefusedAndKeepsTheStoredDate)
{
    const qint64 linha = novaLinha("D");
    const qint64 id = novaOrdem(linha, "current_date + time '08:00'");
    abrir(linha);
    // The line is deactivated only after abrir has loaded it. The refusal therefore relies on line
    // state seen when posting, not on the row loaded earlier.
    run(QStringLiteral("update norta_pcp.linha_producao set ativa = 0 where id_linha_producao = %1").arg(linha));
    ASSERT_TRUE(moveTo(*table_, id));
    table_->edit();
    table_->setValue("DATA_PROGRAMACAO", pcp::db::wallClock(hoje_.addDays(1), QTime(10, 0)));
    EXPECT_FALSE(post());
    EXPECT_EQ(dialogs_.texts(), QStringList{msg::kLinhaDesativada});
    // The row stays in Edit and the stored date keeps its 08:00 time, so nothing reached the
    // database.
    EXPECT_EQ(table_->state(), db::DatasetState::Edit);
    EXPECT_EQ(stored(id, "data_programacao"), hoje_.toString(Qt::ISODate) + " 08:00:00");
}

TEST_F(HeaderRulesTest, MoveKeepsShiftsAndWritesTheEndDateFromText)
{
    const qint64 linha = novaLinha("E");
    // The order is created with shifts 1 and 3 set. Moving it must leave them as 1,0,1,0.
    const qint64 id = novaOrdem(linha, "current_date", "turno1, turno3", "1, 1");
    abrir(linha);
    ASSERT_TRUE(moveTo(*table_, id));
    table_->edit();
    table_->setValue("DATA_PROGRAMACAO", pcp::db::wallClock(hoje_.addDays(2), QTime(6, 0)));
    // The end date is given as dd/MM/yyyy text and must be stored as an ISO timestamp.
    table_->setValue("DATA_ENCERRAMENTO", "05/03/2024 14:30:00");
    ASSERT_TRUE(post());
    EXPECT_EQ(stored(id, "concat_ws(',', turno1, turno2, turno3, turno4)"), "1,0,1,0");
    EXPECT_EQ(stored(id, "data_programacao"), hoje_.addDays(2).toString(Qt::ISODate) + " 06:00:00");
    EXPECT_EQ(stored(id, "data_encerramento"), "2024-03-05 14:30:00");
    // No pending updates after the post means the row was written, not just accepted by the
    // checks.
    EXPECT_FALSE(table_->updatesPending());
}

TEST_F(HeaderRulesTest, MotherOrderRowIsNeverWrittenAsAnOrder)
{
    const qint64 linha = novaLinha("D");
    const qint64 id = novaOrdem(linha, "current_date");
    // A mother row is inserted with the same id as the order. Locating by TABELA_MAE and the id
    // then selects the mother row rather than the order.
    run(QStringLiteral("insert into norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa, id_linha_producao,"
                       " data_programacao) values (%1, 1, %2, current_date)")
            .arg(id)
            .arg(linha));
    abrir(linha);
    ASSERT_TRUE(table_->locate({"TABELA_MAE", "ID_TABELA_PCP"}, {1.0, double(id)}));
    table_->edit();
    table_->setValue("DATA_PROGRAMACAO", pcp::db::wallClock(hoje_.addDays(3), QTime(0, 0)));
    EXPECT_FALSE(post());
    // Refusing the mother row's post leaves the order with that id at its original midnight date.
    EXPECT_EQ(stored(id, "data_programacao"), hoje_.toString(Qt::ISODate) + " 00:00:00");
}

} // namespace
} // namespace pcp::test
