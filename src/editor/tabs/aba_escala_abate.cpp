#include "aba_escala_abate.h"

namespace pcp::editor {

AbaEscalaAbate::AbaEscalaAbate(QWidget* parent) : AbaOrdem(QStringLiteral("TabEscalaAbate"), parent) {}

void AbaEscalaAbate::abre(const QDateTime&, const QVariant&, const QVariant&) { aberta_ = true; }

void AbaEscalaAbate::fecha() { aberta_ = false; }

} // namespace pcp::editor
