#pragma once

// Rules of the order's other inputs that are not about widgets: the
// technical-sheet recompute, the defaults and checks of an input added by
// hand, the permission to change sheet inputs, deletion and the grid's cells.

#include "item_rules.h"

#include "platform/ui/dataset_model.h"

#include <QStringList>
#include <QVariant>
#include <optional>

namespace pcp::db {
class Database;
class Query;
}

namespace pcp::editor {

// Which routine rebuilt the sheet inputs.
enum class Recalculo { Nenhum, Ordem, Parcial };

// atualizaInsumos' database step. Reclassification orders recompute
// nothing; a line that closes in parts recomputes only for the order's
// latest partial closing (`idEncerramento`, null when it has none).
Recalculo recalculaInsumos(db::Database& db, const QVariant& idTabelaPcp, int encerrando, const QString& operacao,
                           bool fechaParcial, const QVariant& idEncerramento);

// "&Atualizar Insumos" refused for products without technical sheet.
QString mensagemInsumosSemFicha(const QStringList& codigos);

// The order has an item of the product.
bool verificaProdutoExisteFicha(db::Database& db, const QVariant& sequencialProduto, const QVariant& idTabelaPcp);
// The order already has an input of the material for the product (an
// empty product counts as 0, so joint-production inputs compare alike).
bool verificaMaterialExisteFicha(db::Database& db, const QVariant& sequencialProduto, const QVariant& idTabelaPcp,
                                 const QVariant& codigoMaterial);

// The line's consumption account, else the account of the material for the
// line's cost object and company; null when there is none.
QVariant contaContabilInsumo(db::Database& db, const QVariant& idLinhaProducao, const QVariant& codigoMaterial);

// ---- new inputs --------------------------------------------------------------------

struct PadroesInsumo {
    QVariant idTabelaPcp, codigoObjetoCusto, codigoAlmoxarifadoInsumo;
    // The order's latest partial closing, when the browser has one for it.
    std::optional<QVariant> encerramentoParcial;
};
// Fills a row just inserted (its key included); refuses a latest closing
// numbered 0.
std::optional<Recusa> preencheNovoInsumo(db::Database& db, db::Query& insumo, const PadroesInsumo& p);

// ---- checks before a post ------------------------------------------------------------

struct ContextoInsumo {
    QVariant idTabelaPcp, idLinhaProducao;
    QString descricaoLinha;
    bool producaoConjunta = false;
};
// Runs the checks in order on the input row being posted; the first that
// fails is returned. The ledger account is written, an empty cost object cleared.
std::optional<Recusa> validaInsumo(db::Database& db, db::Query& insumo, const ContextoInsumo& c);

// ---- changes of sheet inputs ----------------------------------------------------------

// A change of "Descartar" or "Espécie" refused by the technical sheet.
std::optional<Recusa> recusaAlteracaoInsumo(const QString& field, double permiteAlteracao);

// Rows keyed 0 sum the inputs of closings: no cell of theirs changes, and
// "Requisição" never changes on packaging.
bool celulaInsumoEditavel(const QString& field, double idInsumo, const QString& especie);
// Grey discarded, blue added by hand, green changeable, else black.
ui::CellStyle corInsumo(double descartar, const QString& origem, double permiteAlteracao);

// ---- deletion -------------------------------------------------------------------------

// After the confirmation: only a row of its own added by hand goes.
std::optional<Recusa> recusaExclusaoInsumo(double idInsumo, const QString& origem);
void excluiInsumo(db::Database& db, const QVariant& idInsumo);

// The refusal of any change to a summed closing row.
extern const QString kInsumoSomado;

} // namespace pcp::editor
