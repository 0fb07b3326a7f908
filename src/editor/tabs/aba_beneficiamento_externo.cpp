/*
 * Builds the external-processing tab of an order: four toolbar buttons for adding and removing
 * remittances and returns, each made through botaoGovernado with its object name and caption and
 * kept in a public field.
 */
#include "aba_beneficiamento_externo.h"

#include <QToolButton>

namespace pcp::editor {

AbaBeneficiamentoExterno::AbaBeneficiamentoExterno(QWidget* parent) : AbaOrdem(QStringLiteral("tb_BeneficiamentoEx"), parent)
{
    SpeedButton1 = botaoGovernado(QStringLiteral("SpeedButton1"), QStringLiteral("Adicionar Remessa"));
    SpeedButton3 = botaoGovernado(QStringLiteral("SpeedButton3"), QStringLiteral("Excluir Remessa"));
    SpeedButton5 = botaoGovernado(QStringLiteral("SpeedButton5"), QStringLiteral("Adicionar Retorno"));
    SpeedButton7 = botaoGovernado(QStringLiteral("SpeedButton7"), QStringLiteral("Excluir Retorno"));
}

} // namespace pcp::editor
