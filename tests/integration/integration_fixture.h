#pragma once

#include "integration/conexao.h"
#include "platform/db/database.h"
#include "support/qt_printers.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

// The module's shared session on the test database, a second session that
// sees only what is committed, and the demo integration API pointed at a
// test's own server.
class IntegrationTest : public ::testing::Test {
protected:
    static constexpr const char* kSenha = "s3gr3d0-http";

    void SetUp() override
    {
        auto& testDb = pcp::test::TestDatabase::shared();
        session = testDb.connect();
        observer = testDb.connect();
        db = std::make_unique<pcp::db::Database>();
        db->adoptHandle(session);
        run("DELETE FROM norta_mat.integracao_log");
        run("UPDATE norta_mat.integracao_recurso SET ponteiro_integracao = NULL, ultima_mensagem = NULL");
    }

    void TearDown() override
    {
        db.reset();
        PQfinish(session);
        PQfinish(observer);
    }

    // The demo API "BrevantaWebhooks" at that base address (none: not configured).
    void apiAt(const QString& url)
    {
        run(QStringLiteral("UPDATE norta_mat.integracao_api SET url = %1 WHERE nome = 'BrevantaWebhooks'")
                .arg(url.isEmpty() ? QStringLiteral("NULL") : u'\'' + url + u'\''));
    }
    void apiAt(int port, const QString& scheme = QStringLiteral("http"))
    {
        apiAt(QStringLiteral("%1://127.0.0.1:%2/").arg(scheme).arg(port));
    }

    pcp::integration::IntegrationSettings settings(const QString& caFile = {})
    {
        pcp::integration::IntegrationSettings s;
        s.password = QString::fromLatin1(kSenha);
        s.http.connectTimeout = std::chrono::seconds(2);
        s.http.totalTimeout = std::chrono::seconds(5);
        s.http.caFile = caFile;
        return s;
    }

    QString observe(const QString& sql) { return pcp::test::scalar(observer, sql); }
    void run(const QString& sql) { pcp::test::exec(observer, sql); }
    // The log rows as "situacao/resolve/superseded by" in id order, where
    // "next" means the row right after it.
    QString logRows()
    {
        return observe(
            "SELECT string_agg(concat_ws('/', situacao, resolve_integracao, sucessor), ' | '"
            "                  ORDER BY id_integracao_log)"
            "  FROM (SELECT l.*, CASE WHEN id_resolve_integracao IS NULL THEN '-'"
            "                         WHEN id_resolve_integracao = lead(id_integracao_log)"
            "                              OVER (ORDER BY id_integracao_log) THEN 'next'"
            "                         ELSE 'other' END AS sucessor"
            "          FROM norta_mat.integracao_log l) x");
    }

    PGconn* session = nullptr;
    PGconn* observer = nullptr;
    std::unique_ptr<pcp::db::Database> db;
};
