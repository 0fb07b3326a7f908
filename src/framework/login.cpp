/*
 * Lays out the user and password fields under an information icon on the body of the OK/Cancel
 * dialog. It also prepares a second database connection that starts from the session database's
 * parameters.
 */
#include "login.h"

#include "platform/db/database.h"
#include "session/session.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace pcp::framework {

TCF_Login::TCF_Login(QWidget* parent)
    : TFilter5(parent),
      Image1(new QLabel(body())),
      Edit1(new QLineEdit(body())),
      Edit2(new QLineEdit(body())),
      Database_Login(new db::Database(this))
{
    setObjectName(QStringLiteral("CF_Login"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    // Character code 42 is the asterisk the password is shown with.
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    connect(Edit2, &QLineEdit::textEdited, Edit2, [this](const QString& text) {
        // Lower-casing replaces the whole text, so the cursor is put back where the user was
        // typing instead of jumping to the end.
        const int at = Edit2->cursorPosition();
        Edit2->setText(text.toLower());
        Edit2->setCursorPosition(at);
    });
    // The same plant database as the shared session, with other credentials.
    Database_Login->setObjectName(QStringLiteral("Database_Login"));
    Database_Login->setParams(session::Database1().params());

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Usuário"), Edit1);
    fields->addRow(QStringLiteral("Senha"), Edit2);
    auto* layout = new QVBoxLayout(body());
    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(new QLabel(QStringLiteral("Digite o nome e a Senha do Usuário")), 1);
    layout->addLayout(top);
    layout->addLayout(fields);
}

} // namespace pcp::framework
