#include "aba_insumos.h"

#include <QLabel>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::editor {

AbaInsumos::Nomes AbaInsumos::insumos()
{
    return {QStringLiteral("tbInsumos"), QStringLiteral("b_adicionarInsumo"), QStringLiteral("b_AtualizaInsumos"),
            QStringLiteral("b_excluirInsumo"), QStringLiteral("pnlFechamentoParcial")};
}

AbaInsumos::Nomes AbaInsumos::conjunto()
{
    return {QStringLiteral("tbOutrosInsumosConjunto"), QStringLiteral("btnAddInsumosProdConjunta"),
            QStringLiteral("btnAtualizarInsumosProdConjunta"), QStringLiteral("btnExcluirInsumosProdConjunta"),
            QStringLiteral("pnlFechamentoParcialConjunta")};
}

AbaInsumos::AbaInsumos(const Nomes& nomes, QWidget* parent) : AbaOrdem(nomes.aba, parent)
{
    adicionar = botao(nomes.adicionar, QStringLiteral("&Adicionar"));
    atualizar = botao(nomes.atualizar, QStringLiteral("A&tualizar"));
    excluir = botao(nomes.excluir, QStringLiteral("E&xcluir"));
    for (QWidget* b : {adicionar, atualizar, excluir})
        governa(b);
    pnlFechamentoParcial = new QWidget(this);
    pnlFechamentoParcial->setObjectName(nomes.painelFechamentoParcial);
    auto* row = new QHBoxLayout(pnlFechamentoParcial);
    row->addWidget(new QLabel(QStringLiteral("Fechamento Parcial"), pnlFechamentoParcial));
    row->addStretch();
    corpo()->addWidget(pnlFechamentoParcial);
    corpo()->addStretch();
}

void AbaInsumos::mostraFechamentoParcial(bool visivel) { pnlFechamentoParcial->setVisible(visivel); }

bool AbaInsumos::fechamentoParcialVisivel() const { return !pnlFechamentoParcial->isHidden(); }

} // namespace pcp::editor
