#pragma once

#include "aba_ordem.h"

class QAction;
class QComboBox;
class QLabel;

namespace pcp::db {
class Query;
}
namespace pcp::ui {
class ContextMenu;
}

namespace pcp::editor {

// "&Outros Insumos" and, for lines of joint production, "Outros Insumos
// (Prod. Conjunta)": packaging, spices and other inputs of the order, with
// the closing selector of lines that close orders in parts. Both tabs show
// the order editor's one inputs dataset.
class AbaInsumos : public AbaOrdem {
    Q_OBJECT
public:
    struct Nomes {
        QString aba, adicionar, atualizar, excluir, painelFechamentoParcial, encerramento, grade, mensagem;
        bool porProduto = false;  // the product and process columns
    };
    static Nomes insumos();
    static Nomes conjunto();

    AbaInsumos(const Nomes& nomes, QWidget* parent);

    // The order editor's Q_Insumos and Q_TabelaPcpEncerramento.
    void setDatasets(db::Query* insumos, db::Query* encerramentos);

    void mostraFechamentoParcial(bool visivel);
    bool fechamentoParcialVisivel() const;
    // The "Rastreado" column (traced inputs of the BRC standard).
    void mostraRastreado(bool visivel);
    bool rastreadoVisivel() const { return rastreado_; }
    // A product without technical sheet hides the grid and the buttons
    // behind the message (only the first tab has one).
    void mostraMensagem(const QString& mensagem);
    // The closing chosen in the selector; 0 for "<Todos>".
    QVariant encerramentoEscolhido() const;
    void escolheTodos();

    QToolButton* adicionar;
    QToolButton* atualizar;
    QToolButton* excluir;
    QWidget* Panel8;  // the buttons
    QWidget* pnlFechamentoParcial;
    QComboBox* cmbEncerramento;
    ui::DataGrid* grade;
    QLabel* lblMensagem = nullptr;
    ui::ContextMenu* PopupMenu;
    QAction* Adiciona;
    QAction* Exclui;

signals:
    // The user chose a closing (closed the selector up or left it).
    void encerramentoEscolhidoPeloUsuario();

private:
    void preencheEncerramentos();

    db::Query* encerramentos_ = nullptr;
    bool rastreado_ = false;
    bool porProduto_ = false;
};

} // namespace pcp::editor
