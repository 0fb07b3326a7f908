#pragma once

#include "script.h"

#include <QHash>
#include <functional>

struct pg_conn;

namespace pcp::ui {
class ScriptedDialogs;
}

namespace pcp::scenario {

// What a command may use.
struct Context {
    ui::ScriptedDialogs& dialogs;
    pg_conn* observer;
    const QHash<QString, std::function<void()>>& screens;
    size_t& checkedMessages;  // message boxes already matched by "expect message"
};

// Thrown by a command whose check fails.
class StepFailed : public std::runtime_error {
public:
    explicit StepFailed(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Runs one step; throws StepFailed or ScriptError.
void runCommand(Context& context, const Step& step);

} // namespace pcp::scenario
