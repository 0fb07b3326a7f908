#pragma once

#include <QStringList>
#include <deque>
#include <optional>

namespace pcp::framework {

// Answers that a scripted run queues for the search dialogs.
//
// While the scripted pcp::ui::Dialogs is installed (dialogs().showsWindows()
// is false), TF_PesquisaGlobal5::Open and TF_PesquisaMultiplaSelecao5::Open
// still build and open their query (so a bad statement fails as it would for
// a user), then take the next pick from this queue instead of showing a
// window:
//   searchAnswers().pick("12")            -> the row whose result column reads "12"
//   searchAnswers().pickMany({"1", "3"})  -> those rows, in this order (multiple selection;
//                                            an empty list confirms with nothing selected)
//   searchAnswers().cancel()              -> the user cancelled
// A value missing from the list, a dialog opened with nothing queued, or
// several values for the single-choice dialog raise ui::UnscriptedDialog.
// The scenario runner queues these from its script and checks pending() at
// the end; clear() between scripts.
class SearchAnswers {
public:
    void pick(const QString& value) { picks_.push_back(QStringList{value}); }
    void pickMany(const QStringList& values) { picks_.push_back(values); }
    void cancel() { picks_.push_back(std::nullopt); }

    std::size_t pending() const { return picks_.size(); }
    void clear() { picks_.clear(); }

    // The next pick: values to choose, or nothing for a cancel. Raises
    // ui::UnscriptedDialog when none is queued; `caption` names the dialog.
    std::optional<QStringList> take(const QString& caption);

private:
    std::deque<std::optional<QStringList>> picks_;
};

SearchAnswers& searchAnswers();

} // namespace pcp::framework
