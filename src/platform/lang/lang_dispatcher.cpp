/*
 * Holds the active language number and announces every change to listeners such as the translation
 * tables.
 */
#include "lang_dispatcher.h"

namespace pcp::lang {

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {}

void LangDispatcher::setActiveLanguage(int language)
{
    if (language < kPortuguese || language > kEnglish)
        language = kPortuguese;
    active_ = language;
    emit languageChanged(active_);
}

int LangDispatcher::languageFromText(const QString& text)
{
    bool ok = false;
    // Any whole number is returned as it is; only setActiveLanguage folds values outside 1..3 to
    // Portuguese.
    const int language = text.trimmed().toInt(&ok);
    return ok ? language : kPortuguese;
}

} // namespace pcp::lang
