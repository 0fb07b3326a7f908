// Database services: configuration, session, look-ups, sequences, IN-lists,
// audit log.
#include "services_fixture.h"

#include <QBuffer>
#include <QImage>

using namespace pcp::session;

namespace {

// Adds company 9101 with a name and 9102 without a logo; ON CONFLICT lets SetUp run again when the
// rows already exist.
class DbServicesTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        run("INSERT INTO norta_fis.empresa (codigo_empresa, razao_social) VALUES"
            " (9101, 'Frigorífico Serra Azul Ltda'), (9102, 'Sem Logo')"
            " ON CONFLICT (codigo_empresa) DO NOTHING");
    }
};

TEST_F(DbServicesTest, ConfigurationReadsTheSingleRowAndIsNullWithoutOne)
{
    // The changes to the configuration row are made inside a transaction so the rollback below
    // restores them.
    db->startTransaction();
    db->exec("UPDATE norta.config_norta SET versao_controle_estoque = 2, utiliza_rendimento = NULL");
    // The parameter name is accepted in any case, and a number comes back as a double.
    EXPECT_EQ(ParametroSistema("VERSAO_CONTROLE_ESTOQUE", *db).toDouble(), 2);
    EXPECT_TRUE(ParametroSistema("utiliza_rendimento", *db).isNull());
    // An expression is also accepted in place of a column name.
    EXPECT_EQ(ParametroSistema("coalesce(utiliza_rendimento, 0)", *db), QVariant(0.0));

    // With no configuration row the answer is a null value, not zero; it is read before the
    // rollback brings the row back.
    db->exec("DELETE FROM norta.config_norta");
    const QVariant none = ParametroSistema("estoque_on_line", *db);
    db->rollback();
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none == QVariant(1.0));
}

TEST_F(DbServicesTest, SessionUserCompanyAndClockComeFromTheServer)
{
    EXPECT_EQ(UsuarioBanco(*db), observe("SELECT current_user"));
    EXPECT_EQ(CodigoUsuarioBanco(*db),
              observe("SELECT oid FROM pg_roles WHERE rolname = current_user").toLongLong());
    db->exec("CALL pkg_norta.set_empresa(9101)");
    EXPECT_EQ(EmpresaAtual(*db), 9101);
    const QDateTime server = DataHoraServidor(*db);
    // The server clock must agree with localtimestamp(0) within two seconds.
    EXPECT_LE(qAbs(server.secsTo(QDateTime::fromString(observe("SELECT localtimestamp(0)"),
                                                       Qt::ISODate))),
              2);
}

TEST_F(DbServicesTest, CompanyName)
{
    // Zero and negative codes mean all companies, a known code gives the name upper-cased, and an
    // unknown code gives an empty string.
    const struct {
        double code;
        QString expected;
    } cases[] = {
        {0, "<Todas>"},
        {-3, "<Todas>"},
        {9101, "FRIGORÍFICO SERRA AZUL LTDA"},
        {9999, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NomeEmpresa(c.code, *db), c.expected) << c.code;
}

TEST_F(DbServicesTest, CompanyLogoIsAbsentWhenNullUnknownOrNotAPicture)
{
    // A 7 by 5 PNG is stored as the logo of 9101 so it can be recognised on reading by its size.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    db->exec("UPDATE norta_fis.empresa SET logotipo = :logo WHERE codigo_empresa = 9101",
             {{"logo", png}});

    db->exec("CALL pkg_norta.set_empresa(9101)");
    const auto logo = LogotipoEmpresa(*db);
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(7, 5));

    // 9102 has no logo and 9999 is no company; neither gives a value.
    for (const int company : {9102, 9999}) {
        db->exec("CALL pkg_norta.set_empresa(:c)", {{"c", company}});
        EXPECT_FALSE(LogotipoEmpresa(*db).has_value()) << company;
    }
    // Bytes that are not a picture give no value either.
    db->exec("UPDATE norta_fis.empresa SET logotipo = 'not a picture'::bytea"
             " WHERE codigo_empresa = 9102");
    db->exec("CALL pkg_norta.set_empresa(9102)");
    EXPECT_FALSE(LogotipoEmpresa(*db).has_value());
}

TEST_F(DbServicesTest, ValueLookupBindsTheKeyAndTakesAnExtraCondition)
{
    EXPECT_EQ(BuscaValor("norta_fis.empresa", "razao_social", "codigo_empresa", 9102, {}, *db),
              QVariant("Sem Logo"));
    // A key given as text and an aliased table are accepted; the extra condition narrows the match
    // so that no value comes back here.
    EXPECT_EQ(BuscaValor("norta_fis.empresa e", "e.razao_social", "e.codigo_empresa", "9101",
                         "e.ativa = 0", *db),
              QVariant());
    // A key with no row gives a null value.
    EXPECT_TRUE(BuscaValor("norta_fis.empresa", "razao_social", "codigo_empresa", 1234, {}, *db)
                    .isNull());
    // A typed key is a value, never statement text.
    EXPECT_TRUE(BuscaValor("norta_fis.empresa", "razao_social", "razao_social", "x' OR '1'='1",
                           {}, *db)
                    .isNull());
}

TEST_F(DbServicesTest, LookupRefusesNamesThatAreNotPlainNames)
{
    // Each case hides statement text in one of the names; both lookups must throw
    // std::invalid_argument, and company 9101 must still be there afterwards, so nothing ran.
    const struct {
        QString table, column, key;
    } refused[] = {
        {"norta_fis.empresa; DELETE FROM norta_fis.empresa", "razao_social", "codigo_empresa"},
        {"norta_fis.empresa", "razao_social FROM norta_fis.empresa --", "codigo_empresa"},
        {"norta_fis.empresa", "razao_social", "1 = 1 OR codigo_empresa"},
        {"(SELECT 1) x", "razao_social", "codigo_empresa"},
    };
    for (const auto& r : refused) {
        EXPECT_THROW(BuscaValor(r.table, r.column, r.key, 9101, {}, *db), std::invalid_argument)
            << r.table.toStdString() << " / " << r.column.toStdString();
        EXPECT_THROW(BuscaRegistro(r.table, r.column, r.key, 9101, {}, *db),
                     std::invalid_argument);
    }
    EXPECT_EQ(observe("SELECT count(*) FROM norta_fis.empresa WHERE codigo_empresa = 9101"), "1");
}

TEST_F(DbServicesTest, RowLookupGivesEveryColumnAsText)
{
    // The Brazilian locale makes numbers format with a comma; the default is restored right after
    // the call so a failing ASSERT below cannot leave it set.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    db->exec("UPDATE norta_fis.empresa SET sif = 1234.5, uf = NULL WHERE codigo_empresa = 9101");
    const auto row = BuscaRegistro("norta_fis.empresa", "codigo_empresa, razao_social, sif, uf",
                                   "codigo_empresa", 9101.0, {}, *db);
    QLocale::setDefault(QLocale::system());
    ASSERT_TRUE(row.has_value());
    ASSERT_EQ(row->campos.size(), 4u);
    // Field names match in any case, a NULL becomes an empty string, and an unknown name gives
    // nullptr.
    EXPECT_EQ(row->campo("RAZAO_SOCIAL")->value, "Frigorífico Serra Azul Ltda");
    EXPECT_EQ(row->campo("sif")->value, "1234,5");
    EXPECT_EQ(row->campo("sif")->kind, pcp::db::FieldKind::Number);
    EXPECT_EQ(row->campo("uf")->value, "");
    EXPECT_EQ(row->campo("absent"), nullptr);
    // A key with no row gives an empty optional.
    EXPECT_FALSE(BuscaRegistro("norta_fis.empresa", "*", "codigo_empresa", 1234, {}, *db));
}

TEST_F(DbServicesTest, SequenceGivesNextValuesAndNamesAMissingOne)
{
    run("DROP SEQUENCE IF EXISTS public.sq_servicos; CREATE SEQUENCE public.sq_servicos START 41");
    // The name is trimmed and matched in any case, so both calls draw from the same sequence: 41
    // then 42.
    EXPECT_EQ(ProximoSequencial(" public.sq_servicos ", *db), 41);
    EXPECT_EQ(ProximoSequencial("PUBLIC.SQ_SERVICOS", *db), 42);
    // Running inside a transaction shows that a missing sequence raises its message yet leaves the
    // transaction able to commit.
    db->startTransaction();
    try {
        ProximoSequencial("  norta_pcp.sq_nao_existe ", *db);
        ADD_FAILURE() << "a missing sequence must raise";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Sequence norta_pcp.sq_nao_existe não existe!");
    }
    EXPECT_NO_THROW(db->commit()) << "the caller's transaction goes on";
}

TEST_F(DbServicesTest, InListTakesNumbersDatesAndTextsOfItsOwnSession)
{
    LimpaClausulaIn(7, *db);
    InsereClausulaIn(7, 15, *db);
    InsereClausulaIn(7, 2.5, *db);
    InsereClausulaIn(7, QDateTime(QDate(2026, 3, 1), QTime(8, 30)), *db);
    InsereClausulaIn(7, QDate(2026, 3, 2), *db);
    InsereClausulaIn(7, QString("OP 10"), *db);
    // Key 8 is a separate list that clearing key 7 must leave alone.
    InsereClausulaIn(8, 99, *db);
    // A bool, a null and a byte array are each refused with the same message.
    for (const QVariant& wrong : {QVariant(true), QVariant(), QVariant(QByteArray("x"))}) {
        try {
            InsereClausulaIn(7, wrong, *db);
            ADD_FAILURE() << "accepted " << wrong.typeName();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    const auto listed = [&](const QString& sql) {
        const auto result = db->exec(sql);
        QStringList values;
        for (int r = 0; r < result.rowCount(); ++r)
            values << result.value(r, 0).toString();
        return values;
    };
    // Numbers land in the numero column and sort numerically, 2.5 before 15.
    EXPECT_EQ(listed("SELECT numero FROM norta.clausula_in WHERE chave = 7 AND numero IS NOT NULL"
                     " ORDER BY numero"),
              QStringList({"2.5", "15"}));
    // A date without a time is stored at 00:00.
    EXPECT_EQ(listed("SELECT to_char(data, 'DD/MM/YYYY HH24:MI') FROM norta.clausula_in"
                     " WHERE chave = 7 AND data IS NOT NULL ORDER BY data"),
              QStringList({"01/03/2026 08:30", "02/03/2026 00:00"}));
    EXPECT_EQ(listed("SELECT caracter FROM norta.clausula_in WHERE chave = 7 AND caracter IS NOT NULL"),
              QStringList({"OP 10"}));
    // The rows are not visible to observe's query, so the lists belong to the session that wrote
    // them.
    EXPECT_EQ(observe("SELECT count(*) FROM norta.clausula_in"), "0") << "another session's list";

    LimpaClausulaIn(7, *db);
    EXPECT_EQ(listed("SELECT chave FROM norta.clausula_in"), QStringList({"8"}));
    // Key 8 is cleared last so the table is left empty.
    LimpaClausulaIn(8, *db);
}

TEST_F(DbServicesTest, LayoutActiveIsZeroWhenMissing)
{
    run("INSERT INTO norta_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES"
        " (9201, 'Testeira', 1), (9202, 'Antigo', 0) ON CONFLICT DO NOTHING");
    EXPECT_EQ(LayoutAtivo(9201, *db), 1);
    EXPECT_EQ(LayoutAtivo(9202, *db), 0);
    // A layout that does not exist counts as inactive.
    EXPECT_EQ(LayoutAtivo(9299, *db), 0);
}

// ---- audit log -------------------------------------------------------------------

class AuditTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        run("INSERT INTO norta.config_norta (id) VALUES (1) ON CONFLICT DO NOTHING");
        // The audit setting is saved as SQL text, 'NULL' when null, so TearDown can write it back
        // as it was, together with the browse-screen flag.
        saved = observe("SELECT coalesce(ativa_log_auditoria::text, 'NULL') FROM norta.config_norta");
        wasCreated = browseScreenCreated();
    }
    void TearDown() override
    {
        run("UPDATE norta.config_norta SET ativa_log_auditoria = " + saved);
        setBrowseScreenCreated(wasCreated);
        ServicesTest::TearDown();
    }
    QString rows(const QString& observacao)
    {
        return observe("SELECT count(*) FROM norta.log_norta WHERE observacao = '" + observacao
                       + "'");
    }

    QString saved;
    bool wasCreated = false;
};

TEST_F(AuditTest, WritesOnlyWhenSwitchedOnByZeroForAnotherUserAfterABrowseScreen)
{
    // Makes the role norta if missing, a member of norta_user, for the case where another user
    // writes.
    run("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'norta') THEN"
        " CREATE ROLE norta NOLOGIN IN ROLE norta_user; END IF; END $$");
    // Only a setting of 0 with a browse screen created writes a row as the session's own user;
    // NULL, 1, no browse screen or the role norta write none.
    const struct {
        const char* setting;
        bool browseCreated;
        const char* role;
        const char* expected;
    } cases[] = {
        {"0", true, nullptr, "1"},
        {"NULL", true, nullptr, "0"},
        {"1", true, nullptr, "0"},
        {"0", false, nullptr, "0"},
        {"0", true, "norta", "0"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A distinct observation per case keeps each case's count apart.
        const QString observacao = QStringLiteral("auditoria caso %1").arg(++n);
        run(QStringLiteral("UPDATE norta.config_norta SET ativa_log_auditoria = %1").arg(c.setting));
        setBrowseScreenCreated(c.browseCreated);
        if (c.role)
            db->exec(QStringLiteral("SET ROLE %1").arg(c.role));
        GravaLogAuditoria(observacao, "UPDATE", "F_Teste", *db);
        // The role is reset after every case so later cases run as the session user again.
        db->exec("RESET ROLE");
        EXPECT_EQ(rows(observacao), c.expected) << observacao.toStdString();
    }
    // Case 1's row records the current user, form and action, and a time within 60 seconds of now.
    EXPECT_EQ(observe("SELECT usuario || '|' || form || '|' || action || '|' ||"
                      " (abs(extract(epoch FROM data - localtimestamp)) < 60)::text"
                      " FROM norta.log_norta WHERE observacao = 'auditoria caso 1'"),
              observe("SELECT current_user") + "|F_Teste|UPDATE|true");
}

TEST_F(AuditTest, RowSurvivesTheCallersRollbackAndCommitsWhatWasPendingBeforeIt)
{
    run("UPDATE norta.config_norta SET ativa_log_auditoria = 0");
    setBrowseScreenCreated(true);
    run("DELETE FROM norta.log_norta WHERE form = 'F_Rollback'");
    // 'antes' is written before the audit call and 'depois' after; the rollback must drop only
    // 'depois', so the audit call commits what was pending and its own row.
    db->startTransaction();
    db->exec("INSERT INTO norta.log_norta (form, observacao) VALUES ('F_Rollback', 'antes')");
    GravaLogAuditoria("auditoria", "UPDATE", "F_Rollback", *db);
    ASSERT_TRUE(db->inTransaction()) << "the caller's transaction goes on";
    db->exec("INSERT INTO norta.log_norta (form, observacao) VALUES ('F_Rollback', 'depois')");
    db->rollback();
    EXPECT_EQ(observe("SELECT string_agg(observacao, ',' ORDER BY observacao) FROM norta.log_norta"
                      " WHERE form = 'F_Rollback'"),
              "antes,auditoria");
}

TEST_F(AuditTest, NeverFails)
{
    run("UPDATE norta.config_norta SET ativa_log_auditoria = 0");
    setBrowseScreenCreated(true);
    db->startTransaction();
    // An observation of 3000 characters is longer than the column, yet the call must not throw and
    // the transaction must still commit.
    EXPECT_NO_THROW(GravaLogAuditoria(QString(3000, u'x'), "UPDATE", "F_Teste", *db))
        << "an observation longer than the column";
    EXPECT_NO_THROW(db->commit());
}

} // namespace
