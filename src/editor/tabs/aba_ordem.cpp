/*
 * Lays out every order tab as a row of flat buttons above the tab's body, and keeps the lists of
 * governed controls and grids that habilitaEdicao switches together.
 */
#include "aba_ordem.h"

#include "platform/ui/data_grid.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

AbaOrdem::AbaOrdem(const QString& name, QWidget* parent)
    : QWidget(parent), corpo_(new QVBoxLayout(this)), botoes_(new QHBoxLayout)
{
    setObjectName(name);
    corpo_->setContentsMargins(4, 4, 4, 4);
    corpo_->addLayout(botoes_);
    // The stretch stays last in the row, so buttons added later line up on the left.
    botoes_->addStretch();
}

QToolButton* AbaOrdem::botao(const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Inserting at count minus one puts each button just before the stretch: the first goes to
    // index 0, the next to index 1, keeping creation order.
    botoes_->insertWidget(botoes_->count() - 1, b);
    return b;
}

void AbaOrdem::habilitaEdicao(bool habilitar)
{
    for (QWidget* control : governados_)
        control->setEnabled(habilitar);
    for (ui::DataGrid* grid : grades_)
        grid->setReadOnly(!habilitar);
}

ui::GridColumn AbaOrdem::coluna(const QString& field, const QString& title, bool check)
{
    ui::GridColumn c(field);
    c.title = title;
    c.checkBox = check;
    return c;
}

ui::GridColumn AbaOrdem::codigo(const QString& field, const QString& title)
{
    ui::GridColumn c = coluna(field, title);
    c.displayFormat = QStringLiteral("0");
    return c;
}

} // namespace pcp::editor
