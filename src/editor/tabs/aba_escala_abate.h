#pragma once

#include "aba_ordem.h"

#include <QDateTime>
#include <QVariant>

namespace pcp::editor {

// "Esc&ala Abate": the slaughter schedule of the planned day, shown on
// offal production orders instead of raw materials.
class AbaEscalaAbate : public AbaOrdem {
    Q_OBJECT
public:
    explicit AbaEscalaAbate(QWidget* parent);

    // The schedule of the day for the company and family; its statement
    // comes with the raw-material work.
    void abre(const QDateTime& data, const QVariant& codigoEmpresa, const QVariant& idFamilia);
    void fecha();
    bool aberta() const { return aberta_; }

private:
    bool aberta_ = false;
};

} // namespace pcp::editor
