#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace pcp::scenario {

// One line of a script: a command and its arguments.
struct Step {
    int line = 0;
    QStringList words;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const QString& message)
        : std::runtime_error(message.toStdString()), line(line) {}
    int line;
};

// Splits a script into steps. Words are separated by blanks; a word in
// double quotes may hold blanks and the escapes \" \\ \n \r \t; a line
// whose first word begins with "#" is a comment; blank lines are skipped.
std::vector<Step> parseScript(const QString& text);

} // namespace pcp::scenario
