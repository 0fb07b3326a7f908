#pragma once

#include <QObject>

namespace pcp::lang {

// The active language of every translated screen: 1 Portuguese (the
// language the texts are written in), 2 Spanish, 3 English.
class LangDispatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int kPortuguese = 1;
    static constexpr int kSpanish = 2;
    static constexpr int kEnglish = 3;

    explicit LangDispatcher(QObject* parent = nullptr);

    int activeLanguage() const { return active_; }
    // A number outside 1..3 falls back to Portuguese.
    void setActiveLanguage(int language);

    // The language number of a parameter text; missing or not a whole
    // number gives Portuguese.
    static int languageFromText(const QString& text);

signals:
    void languageChanged(int language);

private:
    int active_ = kPortuguese;
};

} // namespace pcp::lang
