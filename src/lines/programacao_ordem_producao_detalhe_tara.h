#pragma once

#include "framework/single_form5.h"

#include <QVariant>

class QCheckBox;
class QLineEdit;

namespace pcp::lines {

// Asks for one box tare, or for clearing it, before the order editor writes
// it into the selected items. It only returns the user's answer.
class TF_ProgramacaoOrdemProducaoDetalheTara : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProgramacaoOrdemProducaoDetalheTara(QWidget* parent = nullptr);

    // Shows the dialog modally; true when the user confirmed.
    bool executa();
    // The tare to write: null when "Limpar Conteúdo" is ticked.
    QVariant tara() const;

    QLineEdit* edtTara;  // three decimals, thousands separated
    QCheckBox* ckbLimparConteudo;
    QToolButton* B_Confirmar;

private:
    void ckbLimparConteudoClick();
    void B_ConfirmarClick();

    bool confirmado_ = false;
};

} // namespace pcp::lines
