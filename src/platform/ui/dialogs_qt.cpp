// The real windows behind the dialogs seam.
#include "dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace pcp::ui {

namespace {

QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

constexpr std::array<std::pair<Button, QMessageBox::StandardButton>, 4> kButtons = {{
    {Button::Yes, QMessageBox::Yes},
    {Button::No, QMessageBox::No},
    {Button::Ok, QMessageBox::Ok},
    {Button::Cancel, QMessageBox::Cancel},
}};

void captionButtons(QDialogButtonBox& box)
{
    box.button(QDialogButtonBox::Ok)->setText(buttonCaption(Button::Ok));
    box.button(QDialogButtonBox::Cancel)->setText(buttonCaption(Button::Cancel));
}

} // namespace

Button QtDialogs::message(MessageKind kind, const QString& text, Buttons buttons,
                          const QString& title)
{
    QMessageBox box(iconFor(kind), title.isEmpty() ? kindCaption(kind) : title, text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    for (const auto& [ours, theirs] : kButtons)
        if (buttons.testFlag(ours))
            box.addButton(theirs)->setText(buttonCaption(ours));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [ours, theirs] : kButtons)
        if (clicked == theirs)
            return ours;
    // Closed without a button (Esc, window close): the safe answer.
    return buttons.testFlag(Button::Cancel) ? Button::Cancel
         : buttons.testFlag(Button::No)     ? Button::No
                                            : Button::Ok;
}

QString QtDialogs::chooseFile(FileMode mode, const FileRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.directory,
                       request.filter);
    dialog.setAcceptMode(mode == FileMode::Save ? QFileDialog::AcceptSave
                                                : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == FileMode::Save ? QFileDialog::AnyFile
                                              : QFileDialog::ExistingFile);
    // Callers ask about an existing file themselves, in their own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<Credentials> QtDialogs::login(const QString& title, const QString& prompt,
                                            const QString& user)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    auto* userEdit = new QLineEdit(user);
    auto* passwordEdit = new QLineEdit;
    passwordEdit->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário"), userEdit);
    form->addRow(QStringLiteral("Senha"), passwordEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    captionButtons(*buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(prompt));
    layout->addLayout(form);
    layout->addWidget(buttons);
    if (!user.isEmpty())
        passwordEdit->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return Credentials{userEdit->text(), passwordEdit->text()};
}

bool QtDialogs::choosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace pcp::ui
