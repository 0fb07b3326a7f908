/*
 * Builds a read-only grid over the Q_EscalaAbate query and lets the caller open it for a day,
 * company and family, close it, or ask whether it is open. The statement and the display format of
 * PREVISAO_INICIO are set once in the constructor; abre binds the three parameters again on every
 * call.
 */
#include "aba_escala_abate.h"

#include "editor/materia_sql.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

#include <QVBoxLayout>

namespace pcp::editor {

AbaEscalaAbate::AbaEscalaAbate(db::Database& database, QWidget* parent)
    : AbaOrdem(QStringLiteral("TabEscalaAbate"), parent),
      Q_EscalaAbate(new db::Query(&database, QStringLiteral("Q_EscalaAbate"), this))
{
    Q_EscalaAbate->setSql(escalaAbateSql());
    // Day, month, year, hours and minutes; seconds are not shown.
    Q_EscalaAbate->fieldSettings(QStringLiteral("PREVISAO_INICIO")).displayFormat = QStringLiteral("dd/MM/yyyy hh:mm");
    cxGrid2DBTableView1 = new ui::DataGrid(QStringLiteral("cxGrid2DBTableView1"), this);
    cxGrid2DBTableView1->setDataset(
        Q_EscalaAbate,
        {coluna("SEQUENCIA", "Sequência"), coluna("NUMERO_LOTE", "Lote"), coluna("CURRAL", "Curral"),
         codigo("ORDEM_COMPRA", "O.C."), coluna("PECUARISTA", "Pecuarista"), coluna("OBSERVACAO", "Observação"),
         coluna("ESPECIE", "Espécie"), coluna("QUANTIDADE", "Quantidade"), coluna("RASTREADO", "Rastreado"),
         coluna("DESTINO", "Destino"), coluna("PREVISAO_INICIO", "Previsão Início")});
    cxGrid2DBTableView1->setReadOnly(true);
    corpo()->addWidget(cxGrid2DBTableView1, 1);
}

void AbaEscalaAbate::abre(const QDateTime& data, const QVariant& codigoEmpresa, const QVariant& idFamilia)
{
    // Closing first means open runs the statement again with the new parameters, even when the
    // query was already active.
    Q_EscalaAbate->close();
    Q_EscalaAbate->setParam(QStringLiteral("data_abate"), data);
    Q_EscalaAbate->setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    Q_EscalaAbate->setParam(QStringLiteral("id_familia"), idFamilia);
    Q_EscalaAbate->open();
}

void AbaEscalaAbate::fecha() { Q_EscalaAbate->close(); }

bool AbaEscalaAbate::aberta() const { return Q_EscalaAbate->isActive(); }

} // namespace pcp::editor
