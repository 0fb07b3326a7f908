/*
 * A first-in, first-out queue of scripted answers for the search dialogs, held in a single
 * process-wide instance.
 */
#include "search_answers.h"

#include "platform/ui/dialogs.h"

namespace pcp::framework {

std::optional<QStringList> SearchAnswers::take(const QString& caption)
{
    if (picks_.empty())
        throw ui::UnscriptedDialog(
            QStringLiteral("search dialog \"%1\" opened with no scripted pick").arg(caption).toStdString());
    // The front entry is moved out before pop_front destroys it.
    std::optional<QStringList> next = std::move(picks_.front());
    picks_.pop_front();
    return next;
}

SearchAnswers& searchAnswers()
{
    // A function-local static, created on first use and shared by every caller.
    static SearchAnswers answers;
    return answers;
}

} // namespace pcp::framework
