#pragma once

// Look-ups the line dialogs share: the process steps of a production line.

#include <QString>
#include <QVariant>

namespace pcp::lines {

// Search text listing the process steps of a line ("Código", "Descrição", "Grupo").
QString processosDaLinhaSql(const QVariant& idLinhaProducao);
// "sequence - description" of the step a dialog holds; null for an empty id, and
// null after a warning when the line has no such step (the id stays).
QVariant confereProcessoDaLinha(const QVariant& idLinhaProducao, const QVariant& idProcesso);

} // namespace pcp::lines
