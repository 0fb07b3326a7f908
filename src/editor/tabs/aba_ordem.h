#pragma once

#include "platform/ui/data_grid.h"

#include <QList>
#include <QToolButton>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace pcp::editor {

// What every tab of the order editor shares: a row of flat buttons above
// the tab's content, and the switch of the order-state rule for the
// controls that change the order's lines.
class AbaOrdem : public QWidget {
    Q_OBJECT
public:
    AbaOrdem(const QString& name, QWidget* parent);

    // The tab's line buttons and grids follow whether the order may change.
    virtual void habilitaEdicao(bool habilitar);

protected:
    static ui::GridColumn coluna(const QString& field, const QString& title, bool check = false);
    // A code, read without thousands separators.
    static ui::GridColumn codigo(const QString& field, const QString& title);

    QToolButton* botao(const QString& name, const QString& caption, const QString& hint = {});
    // A button that the order-state rule governs.
    QToolButton* botaoGovernado(const QString& name, const QString& caption)
    {
        QToolButton* b = botao(name, caption);
        governa(b);
        return b;
    }
    // Buttons the order-state rule governs.
    void governa(QWidget* control) { governados_ << control; }
    void governaGrade(ui::DataGrid* grid) { grades_ << grid; }
    QVBoxLayout* corpo() const { return corpo_; }
    QHBoxLayout* botoes() const { return botoes_; }

private:
    QVBoxLayout* corpo_;
    QHBoxLayout* botoes_;
    QList<QWidget*> governados_;
    QList<ui::DataGrid*> grades_;
};

} // namespace pcp::editor
