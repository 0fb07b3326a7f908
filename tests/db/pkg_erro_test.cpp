// pkg_erro.mensagem_erro: raw error texts of the data layer become the
// Portuguese sentence shown to the user.

#include "routines_fixture.h"

namespace pcp::test {
namespace {

// Translations are checked both against hand-written raw texts and against texts captured from
// statements the server really rejects.
class MensagemErro : public RoutinesTest {
protected:
    // std::nullopt is sent as SQL NULL, and a null result then reads back as "<null>", as the
    // empty-and-null test expects.
    QString traduz(const std::optional<QString>& raw)
    {
        return text("SELECT pkg_erro.mensagem_erro($1)", {raw});
    }
    // The text the data layer builds from a real server error.
    QString rawErrorOf(const QString& sql)
    {
        // The savepoint lets the statement fail without leaving the transaction aborted. Rolling
        // back to it keeps the temp tables and rows made earlier.
        PQclear(PQexec(conn_, "SAVEPOINT raw"));
        PGresult* r = PQexec(conn_, sql.toUtf8().constData());
        // The text is built as "SQLSTATE: primary message", the same form the hand-written cases
        // use. An absent field comes back as a null pointer, which fromUtf8 turns into an empty
        // string.
        QString raw = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE)) + ": "
            + QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        // A DETAIL line is appended only when present, after a newline. The duplicate-key sentence
        // takes its column and value from it.
        if (const char* detail = PQresultErrorField(r, PG_DIAG_MESSAGE_DETAIL))
            raw += "\nDETAIL: " + QString::fromUtf8(detail);
        PQclear(r);
        PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT raw"));
        return raw;
    }
};

TEST_F(MensagemErro, TranslatesTheKnownFamilies)
{
    // The two 23505 rows differ only in DETAIL, which adds "(id_tabela_pcp = 5)". The two 23503
    // rows tell an insert with a missing parent apart from a delete of a parent still in use.
    // Not-null column names come out in capitals.
    struct Case {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"23505: duplicate key value violates unique constraint \"tabela_pcp_pkey\"",
         "Operação não permitida! Já existe um registro com estes dados. Restrição: tabela_pcp_pkey."},
        {"23505: duplicate key value violates unique constraint \"tabela_pcp_pkey\"\n"
         "DETAIL: Key (id_tabela_pcp)=(5) already exists.",
         "Operação não permitida! Já existe um registro com estes dados (id_tabela_pcp = 5). Restrição: tabela_pcp_pkey."},
        {"23503: insert or update on table \"x\" violates foreign key constraint \"y\"",
         "Operação não permitida! O valor informado em \"x\" não existe no cadastro relacionado. Restrição: y."},
        {"23503: update or delete on table \"linha_producao\" violates foreign key constraint \"fk_op\" on table \"tabela_pcp\"",
         "Operação não permitida! Este registro de \"linha_producao\" está sendo utilizado em \"tabela_pcp\" "
         "e não pode ser excluído ou alterado. Restrição: fk_op."},
        {"23502: null value in column \"descricao\" of relation \"tabela_pcp\" violates not-null constraint",
         "É obrigatório informar o campo \"DESCRICAO\" de \"tabela_pcp\"."},
        {"23514: new row for relation \"ordem_producao\" violates check constraint \"ck_ignora\"",
         "Operação não permitida! O valor informado em \"ordem_producao\" não é aceito pela regra ck_ignora."},
        {"P0001: Não é possível copiar a OP 12: ela não existe.", "Não é possível copiar a OP 12: ela não existe."},
        {"P0001: Frase do usuário.\nCONTEXT: PL/pgSQL function x line 3", "Frase do usuário."},
        {"08006: server closed the connection unexpectedly",
         "Não foi possível comunicar com o banco de dados. Verifique a conexão e tente novamente."},
        {"22001: value too long for type character varying(2)",
         "O texto informado é maior que o tamanho permitido para o campo."},
        {"42501: permission denied for table tabela_pcp", "Usuário sem permissão para realizar esta operação."},
        {"XX000: something nobody knows", "XX000: something nobody knows"},
        {"texto qualquer sem código", "texto qualquer sem código"},
    };
    // XX000 and a text with no code come back unchanged. A P0001 text loses its code and any
    // CONTEXT line.
    for (const auto& c : cases)
        EXPECT_EQ(traduz(QString::fromUtf8(c.raw)), QString::fromUtf8(c.shown)) << c.raw;
}

TEST_F(MensagemErro, EmptyAndNullComeBackAsGiven)
{
    // Null stays null and empty stays empty.
    EXPECT_EQ(traduz(std::nullopt), "<null>");
    EXPECT_EQ(traduz(QString("")), "");
}

TEST_F(MensagemErro, RealServerErrorsAreTranslated)
{
    // Real tables give the default constraint names pai_pkey, filho_pai_fkey and filho_qtd_check
    // that the sentences below quote.
    run("CREATE TEMP TABLE pai (id int PRIMARY KEY)");
    run("CREATE TEMP TABLE filho (id int PRIMARY KEY, pai int NOT NULL REFERENCES pai, qtd int CHECK (qtd > 0))");
    run("INSERT INTO pai VALUES (1)");
    run("INSERT INTO filho VALUES (1, 1, 1)");

    // The server's DETAIL supplies the key, so the sentence shows id = 1.
    EXPECT_EQ(traduz(rawErrorOf("INSERT INTO pai VALUES (1)")),
              "Operação não permitida! Já existe um registro com estes dados (id = 1). Restrição: pai_pkey.");
    EXPECT_EQ(traduz(rawErrorOf("INSERT INTO filho VALUES (2, 7, 1)")),
              "Operação não permitida! O valor informado em \"filho\" não existe no cadastro relacionado. "
              "Restrição: filho_pai_fkey.");
    EXPECT_EQ(traduz(rawErrorOf("DELETE FROM pai")),
              "Operação não permitida! Este registro de \"pai\" está sendo utilizado em \"filho\" "
              "e não pode ser excluído ou alterado. Restrição: filho_pai_fkey.");
    EXPECT_EQ(traduz(rawErrorOf("INSERT INTO filho (id, qtd) VALUES (3, 1)")),
              "É obrigatório informar o campo \"PAI\" de \"filho\".");
    // This real check error names the column QTD, whereas the hand-written ck_ignora case named
    // only the relation.
    EXPECT_EQ(traduz(rawErrorOf("INSERT INTO filho VALUES (4, 1, 0)")),
              "Operação não permitida! O valor informado no campo \"QTD\" de \"filho\" não é aceito pela regra"
              " filho_qtd_check.");
    // A raised P0001 shows only its message.
    EXPECT_EQ(traduz(rawErrorOf("DO $$BEGIN RAISE EXCEPTION 'Ordem já fechada.' USING ERRCODE = 'P0001'; END$$")),
              "Ordem já fechada.");
}

} // namespace
} // namespace pcp::test
