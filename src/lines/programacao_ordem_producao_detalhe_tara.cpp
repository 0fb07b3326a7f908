/*
 * Asks for a box tare, or for it to be cleared, and reports whether the user confirmed. executa
 * resets the dialog, shows it modally and returns a flag that only B_ConfirmarClick sets, after a
 * second confirmation; the caller then reads the value through tara(). The tare field is
 * reformatted when editing finishes. The checkbox switches it between an editable white field and
 * an empty, grey, read-only one.
 */
#include "programacao_ordem_producao_detalhe_tara.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/display_format.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/flat_toolbar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QFormLayout>
#include <QToolButton>

namespace pcp::lines {

namespace {

const QString kFormato = QStringLiteral(",0.000");

const QString kConfirma = QStringLiteral(
    "Atenção! Esta operação irá alterar a tara da caixa de todos os registros selecionados! Deseja continuar?");

} // namespace

TF_ProgramacaoOrdemProducaoDetalheTara::TF_ProgramacaoOrdemProducaoDetalheTara(QWidget* parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheTara"));
    setWindowTitle(QStringLiteral("Detalhes Programação de Produção - Tara"));
    B_Confirmar = ToolBar1->addButton(QStringLiteral("B_Confirmar"), QStringLiteral("C&onfirmar"),
                                      QStringLiteral("Confirmar Alteração Tara"));
    B_Sair->setText(QStringLiteral("&Cancelar"));
    B_Sair->setToolTip(QStringLiteral("Cancelar Alteração Tara"));
    auto* form = new QFormLayout(body());
    edtTara = new QLineEdit(body());
    edtTara->setObjectName(QStringLiteral("edtTara"));
    edtTara->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QStringLiteral("Tara da Caixa"), edtTara);
    ckbLimparConteudo = new QCheckBox(QStringLiteral("Limpar Conteúdo"), body());
    ckbLimparConteudo->setObjectName(QStringLiteral("ckbLimparConteudo"));
    form->addRow(QString(), ckbLimparConteudo);
    resize(360, 140);
    connect(edtTara, &QLineEdit::editingFinished, this, [this] {
        // An empty field stays empty. Any other text is parsed with the current locale and
        // rewritten in kFormato, so text that does not parse ends up as a formatted zero.
        if (!edtTara->text().trimmed().isEmpty())
            edtTara->setText(ui::formatValue(tara(), kFormato));
    });
    connect(ckbLimparConteudo, &QCheckBox::clicked, this, ui::guard([this] { ckbLimparConteudoClick(); }));
    connect(B_Confirmar, &QToolButton::clicked, this, ui::guard([this] { B_ConfirmarClick(); }));
}

bool TF_ProgramacaoOrdemProducaoDetalheTara::executa()
{
    confirmado_ = false;
    // setChecked does not emit clicked, so the field's state is restored by calling the handler
    // directly. The tare text itself is not cleared between calls.
    ckbLimparConteudo->setChecked(false);
    ckbLimparConteudoClick();
    edtTara->setFocus();
    showModal();
    return confirmado_;
}

QVariant TF_ProgramacaoOrdemProducaoDetalheTara::tara() const
{
    if (ckbLimparConteudo->isChecked())
        return {};
    // Parsed with the current locale; text that does not parse gives 0.
    return QLocale().toDouble(edtTara->text().trimmed());
}

// A cleared tare cannot be typed: the field empties and greys.
void TF_ProgramacaoOrdemProducaoDetalheTara::ckbLimparConteudoClick()
{
    const bool limpar = ckbLimparConteudo->isChecked();
    // Unticking leaves the field empty but makes it editable again.
    if (limpar)
        edtTara->clear();
    edtTara->setReadOnly(limpar);
    QPalette p = edtTara->palette();
    p.setColor(QPalette::Base, limpar ? palette().color(QPalette::Window) : QColor(Qt::white));
    edtTara->setPalette(p);
}

void TF_ProgramacaoOrdemProducaoDetalheTara::B_ConfirmarClick()
{
    // Any answer but OK leaves the dialog open and unconfirmed.
    if (ui::dialogs().message(ui::MessageKind::Confirmation, kConfirma, ui::Button::Ok | ui::Button::Cancel) !=
        ui::Button::Ok)
        return;
    // Set before closing, because executa reads it once showModal returns.
    confirmado_ = true;
    close();
}

} // namespace pcp::lines
