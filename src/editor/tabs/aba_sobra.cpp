#include "aba_sobra.h"

#include <QToolButton>

namespace pcp::editor {

AbaSobra::AbaSobra(QWidget* parent) : AbaOrdem(QStringLiteral("TabSobra"), parent)
{
    btnAdicionaSobra = botao(QStringLiteral("btnAdicionaSobra"), QStringLiteral("&Adicionar"));
    governa(btnAdicionaSobra);
    btnAlteraSobra = botao(QStringLiteral("btnAlteraSobra"), QStringLiteral("&Modificar"));
    governa(btnAlteraSobra);
    btnExcluiSobra = botao(QStringLiteral("btnExcluiSobra"), QStringLiteral("E&xcluir"));
    governa(btnExcluiSobra);
}

} // namespace pcp::editor
