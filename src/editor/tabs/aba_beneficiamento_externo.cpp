#include "aba_beneficiamento_externo.h"

#include <QToolButton>

namespace pcp::editor {

AbaBeneficiamentoExterno::AbaBeneficiamentoExterno(QWidget* parent) : AbaOrdem(QStringLiteral("tb_BeneficiamentoEx"), parent)
{
    SpeedButton1 = botao(QStringLiteral("SpeedButton1"), QStringLiteral("Adicionar Remessa"));
    governa(SpeedButton1);
    SpeedButton3 = botao(QStringLiteral("SpeedButton3"), QStringLiteral("Excluir Remessa"));
    governa(SpeedButton3);
    SpeedButton5 = botao(QStringLiteral("SpeedButton5"), QStringLiteral("Adicionar Retorno"));
    governa(SpeedButton5);
    SpeedButton7 = botao(QStringLiteral("SpeedButton7"), QStringLiteral("Excluir Retorno"));
    governa(SpeedButton7);
}

} // namespace pcp::editor
