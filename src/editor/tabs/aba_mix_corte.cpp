#include "aba_mix_corte.h"

#include <QToolButton>

namespace pcp::editor {

AbaMixCorte::AbaMixCorte(QWidget* parent) : AbaOrdem(QStringLiteral("TabMixCorte"), parent)
{
    btnAdicionaMix = botao(QStringLiteral("btnAdicionaMix"), QStringLiteral("&Adicionar"));
    btnExcluiMix = botao(QStringLiteral("btnExcluiMix"), QStringLiteral("E&xcluir"));
    governa(btnAdicionaMix);
    governa(btnExcluiMix);
}

} // namespace pcp::editor
