/*
 * Parses an INI-style translation file into one key-to-text map per section, then keeps only the
 * chosen section's map. Text lookups use that map while a file with at least one section is
 * loaded, and return the built-in text otherwise.
 */
#include "grid_localizer.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <stdexcept>

namespace pcp::lang {

void GridLocalizer::load(const QString& path, int languageIndex)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("Não foi possível ler o arquivo de tradução " +
                                 path.toStdString());
    // Parallel lists: sections[i] holds the pairs of the section named names[i].
    QList<QHash<QString, QString>> sections;
    QStringList names;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            names << line.mid(1, line.size() - 2).trimmed();
            sections.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line with no '=', or one starting with it, or any pair before the first section,
        // rejects the whole file. Members are set only after parsing, so a failed load leaves the
        // earlier state untouched.
        if (eq <= 0 || sections.isEmpty())
            throw std::runtime_error(QStringLiteral("Arquivo de tradução inválido (%1, linha %2).")
                                         .arg(path)
                                         .arg(lineNumber)
                                         .toStdString());
        sections.last().insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    languages_ = names;
    active_ = !sections.isEmpty();
    if (!active_)
        return;
    // With two languages, index 5 selects index 1 and -1 selects index 0.
    const int index = std::clamp(languageIndex, 0, int(sections.size()) - 1);
    selected_ = names[index];
    texts_ = sections[index];
}

QString GridLocalizer::text(const QString& key, const QString& builtIn) const
{
    return active_ ? texts_.value(key, builtIn) : builtIn;
}

} // namespace pcp::lang
