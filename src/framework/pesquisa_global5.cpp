/*
 * Keeps the four shared search dialogs in one static record. createSharedSearches fills it,
 * freeSharedSearches empties it, and the accessors return null outside that time.
 * TF_PesquisaGlobal5 runs a caller's statement in the search dialog and returns one column of the
 * chosen row. The other three classes differ from it only in their object name.
 */
#include "pesquisa_global5.h"

#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/flat_toolbar.h"
#include "platform/ui/owned_window.h"

#include <QScopeGuard>
#include <QToolButton>

namespace pcp::framework {

namespace {

struct SharedSearches {
    TF_PesquisaGlobal* global = nullptr;
    TF_PesquisaGlobal2* global2 = nullptr;
    TF_PesquisaGlobal5* global5 = nullptr;
    TF_PesquisaGlobal5Report* global5Report = nullptr;
};

SharedSearches& shared()
{
    // A function-local static, built on first use by any of the functions below.
    static SharedSearches searches;
    return searches;
}

} // namespace

void createSharedSearches(QObject* owner)
{
    SharedSearches& s = shared();
    ui::createOwnedWindow(s.global, owner);
    ui::createOwnedWindow(s.global2, owner);
    ui::createOwnedWindow(s.global5, owner);
    ui::createOwnedWindow(s.global5Report, owner);
}

void freeSharedSearches()
{
    SharedSearches& s = shared();
    ui::freeOwnedWindow(s.global);
    ui::freeOwnedWindow(s.global2);
    ui::freeOwnedWindow(s.global5);
    ui::freeOwnedWindow(s.global5Report);
}

TF_PesquisaGlobal* F_PesquisaGlobal() { return shared().global; }
TF_PesquisaGlobal2* F_PesquisaGlobal2() { return shared().global2; }
TF_PesquisaGlobal5* F_PesquisaGlobal5() { return shared().global5; }
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report() { return shared().global5Report; }

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_PesquisaGlobal5(QStringLiteral("F_PesquisaGlobal5"), parent)
{
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(const QString& objectName, QWidget* parent)
    : SearchDialog(objectName, QStringLiteral("Query"), parent),
      B_Tabela(toolBar()->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela")))
{
    // The Tabela button is created on the toolbar but kept hidden.
    B_Tabela->hide();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, TPesquisaStyle Style, const QString& OrderField)
{
    // The query is closed on every way out of Open, including a cancel or an exception from
    // prepare or choose.
    const auto closeQuery = qScopeGuard([this] {
        if (query())
            query()->close();
    });
    prepare(SQL, DefaultField, DefaultOperator, Style == pgWordSearch, OrderField);
    // A cancel and an empty result both return a null QVariant.
    if (!choose(ResultField) || query()->isEmpty())
        return {};
    // ResultField counts from 1, so ResultField 2 reads column index 1 of the current row.
    return query()->value(ResultField - 1);
}

void TF_PesquisaGlobal5::applyPick(int resultField, const QStringList& values)
{
    // A scripted pick names a single value, and the query moves to the row that holds it in the
    // result column.
    if (values.size() != 1)
        throw ui::UnscriptedDialog("the search dialog takes exactly one scripted value");
    query()->moveTo(rowOfValue(resultField, values.first()));
}

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : TF_PesquisaGlobal5(QStringLiteral("F_PesquisaGlobal"), parent)
{
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaGlobal5(QStringLiteral("F_PesquisaGlobal2"), parent)
{
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TF_PesquisaGlobal5(QStringLiteral("F_PesquisaGlobal5Report"), parent)
{
}

} // namespace pcp::framework
