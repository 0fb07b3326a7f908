/*
 * Shows errors in a frameless, fixed-size window with an icon, a read-only text, an OK button and
 * a context menu. Translate is the entry point. It takes the exception's raw text and hands
 * accounting-check errors to onAccountingError. Otherwise it keeps the raw text for the clipboard
 * and shows either the data layer's own user message or the database's translation of the raw
 * text. Without window support the same text goes through a plain dialog; otherwise the window is
 * centred and shown modally, and OK, Enter or the menu's Fechar closes it.
 */
#include "error_presenter.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/ui/dialogs.h"
#include "session/session.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::module {

TF_Erro::TF_Erro(QWidget* parent)
    : ui::Form(parent),
      Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QToolButton(this)),
      PopupMenu1(new QMenu(this)),
      Copiarinformaestcnicas1(new QAction(QStringLiteral("Copiar informações técnicas"), this)),
      Fechar1(new QAction(QStringLiteral("Fechar"), this))
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("background: white;"));
    setFixedSize(479, 208);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image2"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click on the text opens PopupMenu1 at the cursor in place of the text editor's own
    // menu.
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->exec(Memo1->mapToGlobal(at)); });

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Return and Enter close the window through Fechar1. The action is also added to the form
    // itself, so the shortcut works without the menu being open.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    addAction(Fechar1);
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });

    auto* top = new QHBoxLayout();
    top->addWidget(icon);
    top->addWidget(Memo1, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    bottom->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
}

QString TF_Erro::rawText(const std::exception& error)
{
    // Database errors give their full text; any other exception gives its what() read as UTF-8.
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->fullText();
    return QString::fromUtf8(error.what());
}

QString TF_Erro::translated(const QString& raw) const
{
    // When the database cannot translate (the connection may be what
    // failed), the raw text still tells the user that the action failed.
    try {
        // Asks pkg_erro.mensagem_erro for the sentence to show.
        const db::Result result = session::Database1().exec(
            QStringLiteral("select pkg_erro.mensagem_erro(:texto) as mensagem"), {{"texto", raw}});
        const QString message = result.rowCount() > 0 ? result.value(0, 0).toString() : QString();
        // No row, or an empty sentence, falls back to the raw text.
        return message.isEmpty() ? raw : message;
    } catch (const std::exception&) {
        return raw;
    }
}

void TF_Erro::Translate(const std::exception& error)
{
    const QString raw = rawText(error);
    // Accounting-check errors skip this window only when onAccountingError is set; without it they
    // are shown like any other error. When they are handed off, sMensagemTecnica keeps its
    // previous value.
    if (raw.contains(QLatin1String("CTB_ONLINE")) && onAccountingError) {
        onAccountingError(raw);
        return;
    }
    sMensagemTecnica = raw;
    // The data layer's own sentences need no translation, and a lost
    // connection could not get one.
    const auto* dbError = dynamic_cast<const db::DbError*>(&error);
    Memo1->setPlainText(dbError && dbError->isForUser() ? dbError->message() : translated(raw));
    // Without window support the text goes through a plain dialog with this window's title, and
    // the form itself is never shown.
    if (!ui::dialogs().showsWindows()) {
        ui::dialogs().message(ui::MessageKind::Error, shownMessage(), ui::Button::Ok, windowTitle());
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    showModal();
}

void TF_Erro::SpeedButton1Click() { close(); }

QString TF_Erro::shownMessage() const { return Memo1->toPlainText(); }

QString TF_Erro::technicalInformation() const
{
    // Five lines joined by newlines: a header, the shown text, a blank line, a second header, and
    // the raw text.
    return QStringList{QStringLiteral("****** Mensagem Exibida ******"), shownMessage(), QString(),
                       QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica}
        .join(u'\n');
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    QApplication::clipboard()->setText(technicalInformation());
}

} // namespace pcp::module
