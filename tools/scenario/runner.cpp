/*
 * Plays parsed steps one at a time from the event loop and stops at the first failure. Each run of
 * play executes one step and queues the next. A step that opens a modal screen does not return
 * until that screen closes, so watch polls for a new modal widget and calls play from inside the
 * modal loop, recording the waiting step in blocked_. finish reports leftover messages and
 * answers, then exits every loop with 0 or 1.
 */
#include "runner.h"

#include "framework/search_answers.h"

#include "commands.h"

#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace pcp::scenario {

Runner::Runner(ui::ScriptedDialogs& dialogs, pg_conn* observer, QHash<QString, ScreenOpener> screens)
    : dialogs_(dialogs), observer_(observer), screens_(std::move(screens))
{
}

void Runner::start(const QString& scriptName, std::vector<Step> steps)
{
    name_ = scriptName;
    steps_ = std::move(steps);
    QTimer::singleShot(0, this, &Runner::play);
}

void Runner::play()
{
    // Once finished_ is set, steps still queued or resumed from a modal loop do nothing.
    if (finished_)
        return;
    if (next_ >= steps_.size()) {
        finish();
        return;
    }
    // next_ moves on before the step runs, because a step that opens a modal screen re-enters play
    // through watch, which must take the following step.
    const size_t i = next_++;
    // running_ marks the step so its watch timer stops polling once execute returns.
    running_.insert(i);
    watch(i, QApplication::activeModalWidget());
    execute(steps_[i]);
    running_.erase(i);
    // A step that had waited in a modal screen is done waiting once it returns.
    if (!blocked_.empty() && blocked_.back().step == i)
        blocked_.pop_back();
    // A step that closed the modal screen an earlier step is waiting in
    // leaves the next step to that earlier one, once its screen is gone.
    if (!blocked_.empty() && (!blocked_.back().modal || !blocked_.back().modal->isVisible()))
        return;
    QTimer::singleShot(0, this, &Runner::play);
}

void Runner::watch(size_t step, QWidget* modalAtStart)
{
    // Polls every 5 ms while the step runs; QPointer turns the starting modal into null if it is
    // destroyed meanwhile.
    QTimer::singleShot(5, this, [this, step, modal = QPointer<QWidget>(modalAtStart)] {
        if (finished_ || !running_.count(step))
            return;
        QWidget* now = QApplication::activeModalWidget();
        // A modal widget other than the one active when the step began means the step opened it
        // and is now waiting in its loop.
        if (now && now != modal) {
            // The step waits in a modal screen: the script goes on inside it.
            blocked_.push_back({step, now});
            play();
        } else {
            watch(step, modal);
        }
    });
}

void Runner::execute(const Step& step)
{
    // Comparing the count before and after the step blames unanswered messages on this step only.
    const qsizetype failuresBefore = dialogs_.failures().size();
    try {
        Context context{dialogs_, observer_, screens_, checkedMessages_};
        runCommand(context, step);
    } catch (const ScriptError& e) {
        // A ScriptError carries its own line; any other exception is reported at the step's line.
        fail(e.line, QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        fail(step.line, QString::fromStdString(e.what()));
    }
    if (dialogs_.failures().size() > failuresBefore)
        fail(step.line, QStringLiteral("mensagem sem resposta no roteiro: \"%1\"")
                            .arg(dialogs_.failures().last()));
}

void Runner::fail(int line, const QString& message)
{
    // Only the first failure is recorded: by then finish has set finished_.
    if (finished_)
        return;
    failures_ << QStringLiteral("%1:%2: %3").arg(name_).arg(line).arg(message);
    finish();
}

void Runner::finish()
{
    if (finished_)
        return;
    // Leftovers are reported only for a passing run, so a failure is not buried under its
    // consequences.
    if (failures_.isEmpty()) {
        const auto& shown = dialogs_.shown();
        // Messages from checkedMessages_ onward were shown but never checked by a step.
        for (size_t i = checkedMessages_; i < shown.size(); ++i)
            failures_ << QStringLiteral("%1: mensagem não verificada: \"%2\"").arg(name_, shown[i].text);
        if (dialogs_.pendingAnswers() > 0)
            failures_ << QStringLiteral("%1: %2 resposta(s) não usada(s)")
                             .arg(name_)
                             .arg(dialogs_.pendingAnswers());
        if (framework::searchAnswers().pending() > 0)
            failures_ << QStringLiteral("%1: %2 escolha(s) de pesquisa não usada(s)")
                             .arg(name_)
                             .arg(framework::searchAnswers().pending());
    }
    finished_ = true;
    for (const QString& f : failures_)
        std::fprintf(stderr, "%s\n", qPrintable(f));
    // Ends every event loop, the modal screens' included.
    QCoreApplication::exit(failures_.isEmpty() ? 0 : 1);
}

} // namespace pcp::scenario
