/*
 * Builds the cut-mix tab's Add and Delete buttons, both governed so they follow whether the order
 * may change.
 */
#include "aba_mix_corte.h"

#include <QToolButton>

namespace pcp::editor {

AbaMixCorte::AbaMixCorte(QWidget* parent) : AbaOrdem(QStringLiteral("TabMixCorte"), parent)
{
    btnAdicionaMix = botaoGovernado(QStringLiteral("btnAdicionaMix"), QStringLiteral("&Adicionar"));
    btnExcluiMix = botaoGovernado(QStringLiteral("btnExcluiMix"), QStringLiteral("E&xcluir"));
}

} // namespace pcp::editor
