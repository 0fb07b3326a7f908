#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace pcp::lang {

// Texts of the grid widgets themselves (filter menus, grouping panel and the
// like), loaded from an optional INI-style file: one [section] per language,
// "key=value" lines, ';' or '#' comments.
class GridLocalizer {
public:
    // Loads the file and selects the language at `languageIndex` (counting
    // from 0; an index past the last language selects the last one).
    // Throws std::runtime_error when the file cannot be read or parsed.
    void load(const QString& path, int languageIndex);
    bool isActive() const { return active_; }
    QStringList languages() const { return languages_; }
    QString selectedLanguage() const { return selected_; }
    // The translated text, or `builtIn` when none is loaded.
    QString text(const QString& key, const QString& builtIn) const;

private:
    bool active_ = false;
    QStringList languages_;
    QString selected_;
    QHash<QString, QString> texts_;
};

} // namespace pcp::lang
