#pragma once

// The schedule browser on the demo plant, synchronised with a host session,
// and its order editor opened by New and Change as a planner opens it.
// `observer` sees only what was committed. Lines and orders a test changes
// are its own, so tests do not depend on each other.

#include "editor/programacao_ordem_producao_detalhe.h"
#include "framework/search_answers.h"
#include "module/module.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "schedule/programacao_ordem_producao.h"
#include "session/session.h"
#include "support/controls.h"
#include "support/simulated_typing.h"
#include "support/test_database.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>

namespace pcp::test {

using editor::TF_ProgramacaoOrdemProducaoDetalhe;
using schedule::TF_ProgramacaoOrdemProducao;

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module::startup();
        host = TestDatabase::shared().connect();
        observer = TestDatabase::shared().connect();
        exec(host, "CALL pkg_norta.set_empresa(1)");
        module::dbSync(host);
        permissoes(0, 0, 0);
        framework::searchAnswers().clear();
    }
    void TearDown() override
    {
        EXPECT_EQ(framework::searchAnswers().pending(), 0u) << "a search answer was never used";
        framework::searchAnswers().clear();
        browser.reset();
        QApplication::closeAllWindows();
        session::Database1().close();
        PQfinish(observer);
        PQfinish(host);
    }

    void permissoes(int noInsert, int noUpdate, int noDelete)
    {
        session::Database1().exec(
            QStringLiteral("CALL pkg_norta.set_permissoes(%1, %2, %3)").arg(noInsert).arg(noUpdate).arg(noDelete));
    }

    QString value(const QString& sql) { return scalar(observer, sql); }
    void run(const QString& sql) { exec(observer, sql); }

    // A copy of a demo line that the test user may plan, with `ajustes`
    // ("col = value, ...") applied.
    qint64 novaLinha(qint64 modelo, const QString& ajustes = {})
    {
        const qint64 id = value("select max(id_linha_producao) + 1 from norta_pcp.linha_producao").toLongLong();
        run(QStringLiteral("create temp table l as select * from norta_pcp.linha_producao where id_linha_producao = %1;"
                           "update l set id_linha_producao = %2, descricao = 'LINHA %2';"
                           "insert into norta_pcp.linha_producao select * from l; drop table l;"
                           "insert into norta_pcp.usuario_linha_producao (id_linha_producao, usuario)"
                           " values (%2, current_user)")
                .arg(modelo)
                .arg(id));
        if (!ajustes.isEmpty())
            run(QStringLiteral("update norta_pcp.linha_producao set %1 where id_linha_producao = %2").arg(ajustes).arg(id));
        return id;
    }

    // An order of the line planned today; `colunas`/`valores` add stored columns.
    qint64 novaOrdem(qint64 linha, const QString& colunas = {}, const QString& valores = {})
    {
        const qint64 id = value("select nextval('norta_pcp.sq_tabela_pcp')").toLongLong();
        const QString extraColunas = colunas.isEmpty() ? QString() : ", " + colunas;
        const QString extraValores = valores.isEmpty() ? QString() : ", " + valores;
        run("insert into norta_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, origem, descricao, prioridade,"
            " data_programacao, id_familia, quantidade, id_linha_producao" + extraColunas + ")"
            " select " + QString::number(id) + ", l.codigo_empresa, case l.tipo_processo when 'D' then 'P'"
            " else l.tipo_processo end, 'ORDEM " + QString::number(id) + "', 1, current_date, 1, 10,"
            " l.id_linha_producao" + extraValores +
            " from norta_pcp.linha_producao l where l.id_linha_producao = " + QString::number(linha));
        return id;
    }

    void abre(qint64 linha)
    {
        browser = std::make_unique<TF_ProgramacaoOrdemProducao>();
        browser->show();
        QComboBox* combo = control<QComboBox>(browser.get(), "DBLookupComboBox1");
        const int index = combo->findData(double(linha));
        ASSERT_GE(index, 0) << "line " << linha << " not listed";
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        // The planned list, not the undated one.
        control<QTabWidget>(browser.get(), "PageControl1")
            ->setCurrentWidget(control<QWidget>(browser.get(), "TabProgramada"));
    }

    TF_ProgramacaoOrdemProducaoDetalhe* editor() const { return browser->findChild<TF_ProgramacaoOrdemProducaoDetalhe*>(); }
    db::Query& mainTable() const { return *browser->MainTable; }

    // New in the browser; `steps` run once the editor is up.
    void novo(std::function<void()> steps)
    {
        whenShown(std::move(steps));
        browser->B_Novo->click();
    }

    // Change of one order of the browser's list.
    void altera(qint64 id, std::function<void()> steps)
    {
        ASSERT_TRUE(mainTable().locate({"ID_TABELA_PCP"}, {double(id)})) << "order " << id << " not listed";
        whenShown(std::move(steps));
        browser->B_Altera->click();
    }

    // Runs `steps` once the modal editor is shown; an editor the steps leave
    // open is closed by force, as a failure.
    void whenShown(std::function<void()> steps)
    {
        QTimer::singleShot(0, [this, steps] {
            // Focus moves, and with them the fields' exit checks, need an active window.
            editor()->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor()));
            steps();
            if (editor()->isVisible()) {
                ADD_FAILURE() << "the editor was left open";
                dialogs.answer(ui::Button::No);
                editor()->close();
            }
        });
    }

    static void typeInto(QWidget* control, const QString& text) { test::typeInto(control, text); }

    // Captions of the tabs the user can see, in order.
    QStringList abasVisiveis() const
    {
        QStringList captions;
        QTabWidget* tabs = control<QTabWidget>(editor(), "PageControl1");
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                captions << tabs->tabText(i);
        return captions;
    }

    QStringList textos() const
    {
        QStringList t;
        for (const auto& s : dialogs.shown())
            t << s.text;
        return t;
    }

    pg_conn* host = nullptr;
    pg_conn* observer = nullptr;
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogs scoped{&dialogs};
    std::unique_ptr<TF_ProgramacaoOrdemProducao> browser;
};

} // namespace pcp::test
