#pragma once

#include "script.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <set>

struct pg_conn;
class QWidget;

namespace pcp::ui {
class ScriptedDialogs;
}

namespace pcp::scenario {

// Opens a screen by name.
using ScreenOpener = std::function<void()>;

// Plays a script against the running module: each step runs from the
// event loop, so a step that opens a modal screen leaves the following
// steps to run inside that screen's loop.
class Runner : public QObject {
    Q_OBJECT
public:
    Runner(ui::ScriptedDialogs& dialogs, pg_conn* observer, QHash<QString, ScreenOpener> screens);

    // Plays the steps; the event loop ends with 0 when all passed.
    void start(const QString& scriptName, std::vector<Step> steps);
    const QStringList& failures() const { return failures_; }

private:
    void play();
    void watch(size_t step, QWidget* modalAtStart);
    void execute(const Step& step);
    void finish();
    void fail(int line, const QString& message);

    ui::ScriptedDialogs& dialogs_;
    pg_conn* observer_;
    QHash<QString, ScreenOpener> screens_;
    QString name_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    size_t checkedMessages_ = 0;
    std::set<size_t> running_;
    struct Blocked {
        size_t step;
        QPointer<QWidget> modal;
    };
    std::vector<Blocked> blocked_;
    QStringList failures_;
    bool finished_ = false;
};

} // namespace pcp::scenario
