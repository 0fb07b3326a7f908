#include "pesquisa_global5.h"

#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/flat_toolbar.h"

#include <QScopeGuard>
#include <QToolButton>

namespace pcp::framework {

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_PesquisaGlobal5(QStringLiteral("F_PesquisaGlobal5"), parent)
{
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(const QString& objectName, QWidget* parent)
    : SearchDialog(objectName, QStringLiteral("Query"), parent),
      B_Tabela(toolBar()->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela")))
{
    B_Tabela->hide();
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, TPesquisaStyle Style, const QString& OrderField)
{
    const auto closeQuery = qScopeGuard([this] {
        if (query())
            query()->close();
    });
    prepare(SQL, DefaultField, DefaultOperator, Style == pgWordSearch, OrderField);
    if (!choose(ResultField) || query()->isEmpty())
        return {};
    return query()->value(ResultField - 1);
}

void TF_PesquisaGlobal5::applyPick(int resultField, const QStringList& values)
{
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
