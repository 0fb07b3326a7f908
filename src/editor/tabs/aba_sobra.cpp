#include "aba_sobra.h"

#include <QToolButton>

namespace pcp::editor {

AbaSobra::AbaSobra(QWidget* parent) : AbaOrdem(QStringLiteral("TabSobra"), parent)
{
    btnAdicionaSobra = botaoGovernado(QStringLiteral("btnAdicionaSobra"), QStringLiteral("&Adicionar"));
    btnAlteraSobra = botaoGovernado(QStringLiteral("btnAlteraSobra"), QStringLiteral("&Modificar"));
    btnExcluiSobra = botaoGovernado(QStringLiteral("btnExcluiSobra"), QStringLiteral("E&xcluir"));
}

} // namespace pcp::editor
