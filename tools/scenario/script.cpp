/*
 * Turns script text into steps. parseScript trims each line, skips blank lines and lines starting
 * with '#', and splits the rest into words with splitWords, keeping the line number (from 1) for
 * error messages. splitWords reads a bare word up to whitespace and a quoted word up to its
 * closing quote, decoding backslash escapes with unescape.
 */
#include "script.h"

namespace pcp::scenario {

namespace {

QChar unescape(QChar c, int line)
{
    switch (c.unicode()) {
    case '"': return u'"';
    case '\\': return u'\\';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    default: throw ScriptError(line, QStringLiteral("escape desconhecido: \\%1").arg(c));
    }
}

QStringList splitWords(const QString& text, int line)
{
    QStringList words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        QString word;
        if (text[i] == u'"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    throw ScriptError(line, QStringLiteral("aspas sem fechamento"));
                if (text[i] == u'"')
                    break;
                // A backslash that is the last character is kept as is, and the next pass then
                // fails because the quote never closes.
                word += text[i] == u'\\' && i + 1 < text.size() ? unescape(text[++i], line) : text[i];
            }
            // Skips the closing quote; "" gives an empty word, and a character right after the
            // quote starts a new word.
            ++i;
        } else {
            // A quote inside a bare word is kept as is; only a word that starts with a quote is
            // read as quoted.
            while (i < text.size() && !text[i].isSpace())
                word += text[i++];
        }
        words << word;
    }
    return words;
}

} // namespace

std::vector<Step> parseScript(const QString& text)
{
    std::vector<Step> steps;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        steps.push_back({n + 1, splitWords(line, n + 1)});
    }
    return steps;
}

} // namespace pcp::scenario
