#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <array>

namespace pcp::lang {

class LangDispatcher;

// The texts of one component in languages 1..3; an empty cell has none.
struct Translation {
    QString component;
    std::array<QString, 3> texts;
};

// The translation table of one screen, following a language dispatcher:
// whenever the active language changes, every listed component of the
// screen takes that language's text (Portuguese where the cell is empty).
// Components are found by objectName; the screen's own row is its title.
class TranslationTable : public QObject {
    Q_OBJECT
public:
    TranslationTable(const QString& name, QObject* screen, LangDispatcher* dispatcher);

    void addCaptions(const QList<Translation>& rows);
    void addHints(const QList<Translation>& rows);
    void addStrings(const QList<Translation>& rows);

    int language() const;
    // Re-applies the active language to the screen.
    void apply();
    // A free text by identifier in the active language, or `fallback`.
    QString string(const QString& id, const QString& fallback) const;

private:
    static QString textIn(const Translation& row, int language);
    QObject* component(const QString& name) const;

    QObject* screen_;
    QPointer<LangDispatcher> dispatcher_;
    QList<Translation> captions_;
    QList<Translation> hints_;
    QHash<QString, Translation> strings_;
};

} // namespace pcp::lang
