#pragma once

// Rules of the order's raw materials, leftovers and manual weighings that
// are not about widgets: the defaults of a new row, the checks run before
// every post and delete, the slaughter-date propagation to the items and
// its traceability text, the regeneration from the technical sheets, and
// the links of a raw material to slaughter lots and terminals.

#include "item_rules.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace pcp::db {
class Database;
class Query;
}

namespace pcp::editor {

// The items' traceability from a raw material: the SIF as four digits, the
// slaughter day as DDMMYY and four "Ø".
QString rastreabilidadeAbate(const QVariant& sif, const QDate& dataAbate);

// The text of a cost-valuation method of an origin.
QString descricaoValorizacao(const QString& metodoCusto);

// Deboning weighings already recorded for a raw-material row.
bool existePesagemDesossa(db::Database& db, const QVariant& idOrdemProducao);
// The order is running in production control.
bool ordemEmProducao(db::Database& db, const QVariant& idTabelaPcp);
// What is still to produce of a traced reception item (0 when none).
double saldoItemRastreado(db::Database& db, const QVariant& idRecepcaoItemRastreado);

// ---- new rows -------------------------------------------------------------------

// A reclassification order takes one raw material only.
std::optional<Recusa> origemUnica(db::Database& db, const QVariant& idTabelaPcp, const QString& operacao);

struct PadroesMateriaPrima {
    QVariant idTabelaPcp, codigoEmpresa, dataProgramacao, idRecepcaoProduto, certificadoSanitario;
    QString origem, operacao;
    bool sobra = false;
    QVariant sifItem;          // the current item's SIF
    QVariant sifEmpresaLinha;  // the browser line company's
    int turnos[4] = {0, 0, 0, 0};
};
// Fills the defaults of a raw-material row just inserted (the key included).
void preencheNovaMateriaPrima(db::Database& db, db::Query& materia, const PadroesMateriaPrima& p);

// ---- checks before a post -------------------------------------------------------

struct ContextoMateria {
    // The order header.
    QVariant idTabelaPcp, idLinhaProducao, codigoEmpresa, idFamilia, descricaoFamilia;
    QString operacao, origem;
    bool obrigaOrdemRecebimento = false;
    // The line, the company's parameters and the plant's configuration.
    bool possuiEtapasProducao = false;
    bool utilizaUnMedidaInsumoCons = false;
    bool exigeProdutoMateriaPrima = false;
    bool imprimeLoteAbateTesteira = false;
    bool localizaMateriaPrimaDesossa = false;
    int versaoControleEstoque = 0;
    bool utilizaRendimento = false;
    QVariant diasLimiteDataAbate;
    QDate hoje;  // the server's
    // The order editor and the raw-material editor.
    bool inserindo = false;
    bool modoSobra = false;
    bool producaoItemAtual = false;  // the current item already has production
    QString valorizacao;             // the origin's cost-valuation text
};

// Runs the checks in order on the raw-material row being posted; the first
// that fails is returned. Derived values are written to the row; the
// slaughter date, SIF and traceability go to every item of the order in the
// same transaction as the row, so a refused post writes nothing.
std::optional<Recusa> validaMateriaPrima(db::Database& db, db::Query& materia, const ContextoMateria& c);

// The checks before a raw-material row is deleted.
std::optional<Recusa> validaExclusaoMateria(db::Database& db, const QVariant& idOrdemProducao,
                                            const ContextoMateria& c);

// ---- regeneration from the technical sheets -------------------------------------

// Codes of the order's item products without a technical sheet.
QStringList produtosSemFicha(db::Database& db, const QVariant& idTabelaPcp);
QString mensagemSemFicha(const QStringList& codigos);
// The raw materials follow the items' technical sheets.
void atualizaMateriaPrima(db::Database& db, const QVariant& idTabelaPcp);

// ---- links of a raw material ----------------------------------------------------

// One link row per chosen slaughter lot, all of them or none.
void vinculaLotesAbate(db::Database& db, const QVariant& idOrdemProducao, const QVariant& idLinhaAbate,
                       const QStringList& lotes);
// One link row per chosen terminal, all of them or none.
void vinculaTerminais(db::Database& db, const QVariant& idOrdemProducao, const QStringList& terminais);
// A slaughter lot whose labels were produced in the order stays linked.
bool loteAbateComEtiquetas(db::Database& db, const QVariant& idTabelaPcp, const QVariant& idLoteAbate);

// ---- manual weighings -------------------------------------------------------------

// The raw-material line of the order with a product (by code), preferring
// ordinary lines to leftovers; with a family, only a product whose material
// is one of the family's raw materials.
struct LinhaMateriaPrima {
    QVariant idOrdemProducao, sequencialProduto, descricaoProduto;
    double quantidade = 0;
};
std::optional<LinhaMateriaPrima> materiaPrimaDoProduto(db::Database& db, const QVariant& idTabelaPcp,
                                                       const QVariant& codigoProduto, const QVariant& idFamilia = {});

struct PesagemManual {
    QVariant idOrdemProducao, sequencialProduto, idParametroLote;
};
// Checks a manual weighing of the order (`nova`: being inserted) and gives
// the raw-material line it belongs to and its lot.
std::optional<Recusa> validaPesagemManual(db::Database& db, const QVariant& idTabelaPcp, const QVariant& codigoEmpresa,
                                          const QVariant& codigoProduto, const QVariant& numeroLote, bool nova,
                                          PesagemManual& pesagem);
// The next piece number of a raw-material line's weighings.
int proximoNumeroPesagem(db::Database& db, const QVariant& idOrdemProducao);

} // namespace pcp::editor
