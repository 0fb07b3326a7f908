#pragma once

#include "platform/ui/form.h"

#include <exception>
#include <functional>

class QAction;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace pcp::module {

// The window through which every error that escapes an event handler is
// shown (caption "Mensagem"). The database turns the raw error text into the
// sentence shown; the raw text stays available as technical information.
class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The application-wide handler of unhandled exceptions.
    void Translate(const std::exception& error);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // The raw text of an error, as the database and the clipboard get it.
    static QString rawText(const std::exception& error);
    // The five blocks put on the clipboard.
    QString technicalInformation() const;
    QString shownMessage() const;

    // Errors of the online accounting check ("CTB_ONLINE") list the
    // accounting inconsistencies instead of showing this window.
    std::function<void(const QString& rawText)> onAccountingError;

    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;
    QString sMensagemTecnica;

private:
    QString translated(const QString& raw) const;
};

} // namespace pcp::module
