#pragma once

#include "aba_ordem.h"

namespace pcp::editor {

// "&Outros Insumos" and, for lines of joint production, "Outros Insumos
// (Prod. Conjunta)": packaging, spices and other inputs of the order, with
// the partial-closure selector of lines that close orders in progress.
class AbaInsumos : public AbaOrdem {
    Q_OBJECT
public:
    struct Nomes {
        QString aba, adicionar, atualizar, excluir, painelFechamentoParcial;
    };
    static Nomes insumos();
    static Nomes conjunto();

    AbaInsumos(const Nomes& nomes, QWidget* parent);

    void mostraFechamentoParcial(bool visivel);
    bool fechamentoParcialVisivel() const;
    // The "Rastreado" column (traced inputs of the BRC standard).
    void mostraRastreado(bool visivel) { rastreado_ = visivel; }
    bool rastreadoVisivel() const { return rastreado_; }

    QToolButton* adicionar;
    QToolButton* atualizar;
    QToolButton* excluir;
    QWidget* pnlFechamentoParcial;

private:
    bool rastreado_ = false;
};

} // namespace pcp::editor
