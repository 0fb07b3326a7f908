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

// One manual deboning weighing of an order. Lot and product carry over
// from one weighing to the next while the order editor is open, the piece
// number follows the raw-material line's last one, and Enter on a weight
// saves it and starts the next.
class TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheMateriaPrimaManual(QWidget* parent = nullptr);

    // What the dialog reads from, and tells, the order it belongs to.
    struct Ordem {
        std::function<QVariant(const QString& field)> cabecalho;  // the order header
        // Moves the order editor's raw-material list to a raw-material line.
        std::function<void(const QVariant& idOrdemProducao)> posicionaMateriaPrima;
    };
    Ordem ordem;

    int utiliza_rendimento = 0;
    int numero_carcaca = 0;
    QVariant vLoteAnterior;
    QVariant vProdutoAnterior;

    ui::DBEdit* edtProduto;  // CODIGO_PRODUTO
    QToolButton* btnProduto;
    editor::DBText* txtProduto;
    ui::DBEdit* edtNumero;  // NUMERO
    ui::DBEdit* edtPeso;    // PESO
    editor::DBText* txtOrdemProducao;
    ui::DBEdit* edtLote;  // NUMERO_LOTE
    QToolButton* btnLote;
    editor::DBText* txtLote;

    // New weighings take lot and product; an existing one only its weight.
    void desabilitaEdicao();
    void edtLoteExit();
    void edtProdutoExit();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVariant campo(const QString& field) const;
    QVariant cabecalho(const QString& field) const { return ordem.cabecalho ? ordem.cabecalho(field) : QVariant(); }
    bool novaPesagem() const;
    void escreve(const QString& field, const QVariant& value);
    void btnProdutoClick();
    void btnLoteClick();
    // Enter on the weight saves when the weighing is complete.
    bool pesoCompleto();
};

} // namespace pcp::lines
