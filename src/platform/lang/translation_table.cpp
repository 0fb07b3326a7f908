/*
 * Holds one screen's caption, hint and free-text rows and, on every languageChanged of its
 * dispatcher, writes the active language's texts into the screen's components. Components are
 * looked up by objectName each time apply runs, so rows naming absent components are skipped. The
 * table is a child of the screen and is deleted with it.
 */
#include "translation_table.h"

#include "lang_dispatcher.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>

namespace pcp::lang {

TranslationTable::TranslationTable(const QString& name, QObject* screen, LangDispatcher* dispatcher)
    : QObject(screen), screen_(screen), dispatcher_(dispatcher)
{
    setObjectName(name);
    // Without a dispatcher nothing re-applies the texts on its own; language() then reports
    // Portuguese.
    if (dispatcher_)
        connect(dispatcher_, &LangDispatcher::languageChanged, this, &TranslationTable::apply);
}

void TranslationTable::addCaptions(const QList<Translation>& rows) { captions_ += rows; }
void TranslationTable::addHints(const QList<Translation>& rows) { hints_ += rows; }

void TranslationTable::addStrings(const QList<Translation>& rows)
{
    // A repeated identifier replaces the earlier row, while captions and hints simply accumulate.
    for (const Translation& row : rows)
        strings_.insert(row.component, row);
}

int TranslationTable::language() const
{
    return dispatcher_ ? dispatcher_->activeLanguage() : LangDispatcher::kPortuguese;
}

QString TranslationTable::textIn(const Translation& row, int language)
{
    // Index 0 holds Portuguese, so language 2 reads texts[1]; an empty cell falls back to the
    // Portuguese text.
    const QString& text = row.texts[size_t(language - 1)];
    return text.isEmpty() ? row.texts[0] : text;
}

QObject* TranslationTable::component(const QString& name) const
{
    // The screen itself is matched by its own name before its children are searched.
    if (screen_->objectName() == name)
        return screen_;
    return screen_->findChild<QObject*>(name);
}

void TranslationTable::apply()
{
    const int lang = language();
    for (const Translation& row : captions_) {
        QObject* target = component(row.component);
        const QString text = textIn(row, lang);
        // The screen's own row sets its window title; other components get text or title by type,
        // and types not listed are left as they are.
        if (target == screen_ && screen_->isWidgetType())
            static_cast<QWidget*>(target)->setWindowTitle(text);
        else if (auto* action = qobject_cast<QAction*>(target))
            action->setText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(target))
            label->setText(text);
        else if (auto* group = qobject_cast<QGroupBox*>(target))
            group->setTitle(text);
    }
    for (const Translation& row : hints_)
        if (auto* widget = qobject_cast<QWidget*>(component(row.component)))
            widget->setToolTip(textIn(row, lang));
}

QString TranslationTable::string(const QString& id, const QString& fallback) const
{
    const auto it = strings_.constFind(id);
    if (it == strings_.constEnd())
        return fallback;
    // Unlike captions, an empty cell here gives `fallback`, not the Portuguese text.
    const QString& text = it->texts[size_t(language() - 1)];
    return text.isEmpty() ? fallback : text;
}

} // namespace pcp::lang
