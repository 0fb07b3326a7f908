#pragma once

#include "framework/detail_grid5.h"

#include <QVariant>
#include <functional>

namespace pcp::ui {
class DBEdit;
}
namespace pcp::editor {
class DBText;
}

namespace pcp::lines {

// One input added by hand to a product of an order, on the order editor's
// inputs dataset. Posting it runs the order editor's input checks.
class TF_ProgramacaoOrdemProducaoDetalheInsumos : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheInsumos(QWidget* parent = nullptr);

    // What the dialog reads from, and tells, the order it belongs to.
    struct Ordem {
        std::function<QVariant(const QString& field)> cabecalho;  // the order header
        std::function<bool(const QVariant& sequencialProduto)> temProduto;
        std::function<bool(const QVariant& sequencialProduto, const QVariant& codigoMaterial)> temMaterial;
        std::function<void()> atualizaInsumos;
    };
    Ordem ordem;

    // The product the opener proposes for the new input.
    QString codigo_produto;

    ui::DBEdit* edtCodigoProduto;
    QToolButton* btnProduto;
    editor::DBText* lblProduto;
    ui::DBEdit* edtCodigoMaterial;
    QToolButton* btnMaterial;
    editor::DBText* lblMaterial;

    void Grava() override;

protected:
    void FormShow() override;

private:
    void edtCodigoProdutoExit();
    void edtCodigoMaterialExit();
    void btnProdutoClick();
    void btnMaterialClick();
    QVariant insumo(const QString& field) const;
    void escreve(const QString& field, const QVariant& value);
    bool conjunta() const;
};

} // namespace pcp::lines
