#pragma once

#include "search_dialog.h"

#include <optional>
#include <vector>

namespace pcp::framework {

enum pgStyleMultiplaSelecao { pgSingleMultiplaSelecao, pgWordSearchMultiplaSelecao };

// The multiple-choice search: like the search dialog, but the user selects
// several rows (click, Ctrl+click, Shift+click or Shift+arrows, "Selecionar
// Tudo") and gets one column of each. Created by each caller for one use.
class TF_PesquisaMultiplaSelecao5 : public SearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaMultiplaSelecao5(QWidget* parent = nullptr);

    // The texts of column `ResultField` (from 1) of the selected rows, in the
    // order they were selected; empty when confirmed with none selected,
    // nothing when cancelled.
    std::optional<QStringList> Open(const QString& SQL, int ResultField, int DefaultField,
                                    int DefaultOperator, pgStyleMultiplaSelecao Style,
                                    const QString& OrderField = {});

    void B_SelecionarTudoClick();
    // The selected rows of the query, in the order they were selected.
    const std::vector<int>& selectedRows() const { return selected_; }

    QToolButton* B_SelecionarTudo;

protected:
    void reopened() override;
    void singleMatch() override;
    void applyPick(int resultField, const QStringList& values) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clicked(int row, Qt::KeyboardModifiers modifiers);
    void extendTo(int row);
    void showSelection();
    QStringList chosenValues(int resultField) const;

    std::vector<int> selected_;
    int anchor_ = -1;
    bool showing_ = false;
    bool selectionKept_ = false;
};

} // namespace pcp::framework
