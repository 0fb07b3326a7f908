#pragma once

// The order's rules on the demo plant without a window: each test runs
// inside a transaction of the module's session that is rolled back at the
// end, and works on one dataset that keeps its changes until applied.

#include "editor_fixture.h"

namespace pcp::test {

class RulesTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        session::Database1().startTransaction();
    }
    void TearDown() override
    {
        if (session::Database1().inTransaction())
            session::Database1().rollback();
        EditorTest::TearDown();
    }

    // Statements separated by ";", one at a time.
    void sql(const QString& texto)
    {
        for (const QString& comando : texto.split(u';', Qt::SkipEmptyParts))
            session::Database1().exec(comando);
    }
    QVariant um(const QString& texto) { return session::Database1().exec(texto).value(0, 0); }

    // A dataset of `texto` on the module's session whose changes wait for
    // `upd`, as the editor's own datasets do.
    std::unique_ptr<db::Query> datasetEmCache(const QString& texto)
    {
        auto q = std::make_unique<db::Query>(&session::Database1());
        q->setSql(texto);
        q->setCachedUpdates(true);
        q->setUpdateObject(&upd);
        return q;
    }

    db::UpdateSql upd;
};

} // namespace pcp::test
