#pragma once

// One session per test on the binary's cloned plant. Tests that write make
// lines and orders of their own, so they never depend on each other.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "schedule/main_table_sql.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

namespace pcp::test {

class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn_ = TestDatabase::shared().connect();
        db_.adoptHandle(conn_);
        hoje_ = QDate::fromString(value("select current_date::text"), Qt::ISODate);
    }
    void TearDown() override
    {
        db_.close();
        PQfinish(conn_);
    }

    QString value(const QString& sql) { return scalar(conn_, sql); }
    void run(const QString& sql) { exec(conn_, sql); }

    // A new active line of the company, assigned to nobody.
    qint64 novaLinha(const QString& tipo, int empresa = 1)
    {
        const qint64 id = value("select coalesce(max(id_linha_producao), 0) + 1 from norta_pcp.linha_producao")
                              .toLongLong();
        run(QStringLiteral("insert into norta_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao,"
                           " tipo_processo) values (%1, %2, 'LINHA %1', '%3')")
                .arg(id)
                .arg(empresa)
                .arg(tipo));
        return id;
    }

    // An order of the line planned at `quando` (an SQL expression, NULL for
    // a generic order); `colunas`/`valores` add stored columns.
    qint64 novaOrdem(qint64 linha, const QString& quando, const QString& colunas = {},
                     const QString& valores = {})
    {
        const qint64 id = value("select nextval('norta_pcp.sq_tabela_pcp')").toLongLong();
        run(QStringLiteral("insert into norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao,"
                           " prioridade, data_programacao, id_familia, id_linha_producao%4)"
                           " select %1, l.codigo_empresa, case l.tipo_processo when 'D' then 'P'"
                           " else l.tipo_processo end, 'ORDEM %1', 1, %3, 1, l.id_linha_producao%5"
                           " from norta_pcp.linha_producao l where l.id_linha_producao = %2")
                .arg(id)
                .arg(linha)
                .arg(quando, colunas.isEmpty() ? QString() : ", " + colunas,
                     valores.isEmpty() ? QString() : ", " + valores));
        return id;
    }

    // A mother order of the line planned at `quando` (an SQL expression).
    qint64 novaOrdemMae(qint64 linha, const QString& quando)
    {
        const qint64 id = value("select nextval('norta_pcp.sq_tabela_pcp_mae')").toLongLong();
        run(QStringLiteral("insert into norta_pcp.tabela_pcp_mae (id_tabela_pcp_mae, codigo_empresa,"
                           " id_linha_producao, data_programacao) values (%1, 1, %2, %3)")
                .arg(id)
                .arg(linha)
                .arg(quando));
        return id;
    }

    // The browser's main query on a line, opened for the planned list
    // around today (or the generic list of a status).
    std::unique_ptr<db::Query> mainTable(qint64 linha, const QString& tipo = "P", const QString& situacao = "A")
    {
        auto q = std::make_unique<db::Query>(&db_, "MainTable", nullptr);
        q->setSql(schedule::mainTableSql());
        q->setCachedUpdates(true);
        q->setUpdateObject(&update_);
        q->setParam("TIPO", tipo);
        q->setParam("SITUACAO", situacao);
        q->setParam("ID_LINHA_PRODUCAO", linha);
        q->setParam("DATA_BASE", hoje_);
        q->setParam("DATA_INICIO", hoje_.addDays(-30));
        q->setParam("DATA_FINAL", hoje_.addDays(30));
        q->open();
        return q;
    }

    static bool moveTo(db::Query& q, qint64 id)
    {
        return q.locate({"ID_TABELA_PCP"}, {double(id)});
    }

    PGconn* conn_ = nullptr;
    db::Database db_;
    db::UpdateSql update_ = schedule::mainTableUpdateSql();
    ui::ScriptedDialogs dialogs_;
    ui::ScopedDialogs scopedDialogs_{&dialogs_};
    QDate hoje_;
};

} // namespace pcp::test
