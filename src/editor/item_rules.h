#pragma once

// Rules of the order's items that are not about widgets: priorities, the
// sales-order allocation, the defaults of a new item, the slaughter-lot
// check, multi-row deletion, the checks run before every item post and
// the slaughter-destination limits.

#include "platform/ui/dialogs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace pcp::db {
class Database;
class Query;
}

namespace pcp::editor {

// A refused action: the message to show, and where the focus goes.
struct Recusa {
    ui::MessageKind tipo = ui::MessageKind::Warning;
    QString texto;
    QString titulo;             // empty: the caption of the kind
    QString foco;               // item editor's control, or empty
    bool cancelaEdicao = false; // the item's edit is cancelled
};

// Largest priority among the order's other items of the product, plus 1;
// 1 when there is none.
int geraPrioridadeProducao(db::Database& db, const QVariant& idTabelaPcp, const QVariant& idItemTabelaPcp,
                           const QVariant& sequencialProduto);

// The sales order an item serves (the header's when it has one) and the
// distribution flag of that order's company.
struct OrdemVendaItem {
    QVariant idOrdemVenda;  // null when none
    QVariant codigoEmpresa;
    bool distribui = false;
};
OrdemVendaItem ordemVendaDoItem(db::Database& db, const QVariant& idOrdemVendaCabecalho,
                                const QVariant& idOrdemVendaItem);

struct Alocacao {
    double totalAlocado = 0;
    double saldoContrato = 0;
};
// AtualizaValoresItem: `substitui` when the row's own earlier quantity is
// part of the database total (an existing item keeping its sales order
// and product).
Alocacao calculaAlocacao(db::Database& db, const OrdemVendaItem& ov, const QVariant& codigoEmpresaLinha,
                         const QVariant& sequencialProduto, double quantidadeProduzir, bool substitui,
                         double quantidadeAnterior);

// Writes total_alocado and saldo_contrato of the item row being edited.
void AtualizaValoresItem(db::Database& db, db::Query& item, const QVariant& idOrdemVendaCabecalho,
                         const QVariant& codigoEmpresaLinha, bool inserindo, double quantidadeAnterior);

// Share of the order's gross weight this cut yields.
double quantidadeDesossa(double pesoTotal, double rendimentoProduto, double percentualDesossa);

// ---- new items -------------------------------------------------------------------

struct PadroesItem {
    QVariant idTabelaPcp, codigoEmpresa, dataProgramacao;
    bool informarQtdePecas = false;
    bool dataProducaoIgualProgramacao = false;
    bool habilitadoUE = false;
    QVariant sifMateriaPrima;  // current raw material's SIF
    QVariant sifEmpresaLinha;  // the line company's SIF
    int turnos[4] = {0, 0, 0, 0};
};
// Fills the defaults of a row just inserted (the key included).
void preencheNovoItem(db::Database& db, db::Query& item, const PadroesItem& p);

// The raw-material-first rule of "Inclui Item".
std::optional<Recusa> exigeMateriaPrimaPrimeiro(bool habilitadoUE, bool possuiEtapas, const QString& operacao,
                                                bool temMateriaPrima, const QString& tipoProcesso);

// The slaughter-lot check before adding or changing an item.
struct LoteAbatePendente {
    bool nenhum = false;  // no raw material of the order has a slaughter lot
    QVariant idOrdemProducao;  // first raw material without one
    QString codigo, descricao;
};
std::optional<LoteAbatePendente> loteAbatePendente(db::Database& db, const QVariant& idTabelaPcp);
QString mensagemLoteAbate(const LoteAbatePendente& p);

// ---- deletion --------------------------------------------------------------------------

struct ItemSelecionado {
    QVariant idItemTabelaPcp;
    double quantidadeProduzida = 0;
};
struct Exclusao {
    std::optional<Recusa> recusa;
    int ignorados = 0;
    std::vector<QVariant> ids;
};
// Which selected items may go: list 99 of norta.clausula_in is filled with
// them. A single produced item, or any printed internal label, refuses all.
Exclusao preparaExclusao(db::Database& db, const std::vector<ItemSelecionado>& selecionados);
// Deletes the listed items and their inputs entered by hand, in one transaction.
void excluiItens(db::Database& db);

// ---- checks before a post --------------------------------------------------------------

struct ContextoItem {
    // The order header.
    QVariant idTabelaPcp, idLinhaProducao, idOrdemVendaCabecalho;
    QString operacao;
    QDateTime dataProgramacao;
    double pesoTotal = 0;
    // The order's line and the browser's selected line.
    bool linhaLoteAbateEtiqueta = false;
    bool possuiEtapasProducao = false;
    QVariant codigoEmpresaLinha;
    QVariant diasFuturoDataEtiqueta;
    // The browser's stock mode and parameters.
    bool estoqueOnLine = false;
    QVariant diasLimiteProdRetroativa;
    // The order editor.
    bool inserindo = false;
    double quantidadeAnterior = 0;
    bool modoSobra = false;
    // The item editor, when it is showing.
    bool editorVisivel = false;
    QVariant numeroLote;
    QVariant codigoEmpresaLote;
};

// Runs the checks in order on the item row being posted; the first that
// fails is returned. Derived values (allocation, deboning quantity,
// traceability, cleared process or destination) are written to the row.
std::optional<Recusa> validaItem(db::Database& db, db::Query& item, const ContextoItem& c);

// validaDestinoOP: the slaughter-destination limits of one sales order, for
// the item row (idOrdemVenda set) or, with 0, for every item of the order
// that has a sales order.
std::optional<Recusa> validaDestinoOP(db::Database& db, const QVariant& idOrdemVenda,
                                      const QString& tipoUnidadeMedida, double quantidadeProduzir);
std::optional<Recusa> validaDestinoOrdem(db::Database& db, const QVariant& idTabelaPcp);

// The audit row of a changed label registration (when the audit is on);
// its block commits what is pending on the session.
void gravaAuditoriaRegistroRotulo(db::Database& db, const QVariant& idTabelaPcp, const QVariant& codigoProduto,
                                  const QString& nomeProduto, const QVariant& anterior, const QVariant& atual);

// "Alterar Tara da Caixa": writes the box tare (null clears it) into each
// item, each update on its own; the sentence of every failure, in order.
QStringList alteraTaraItens(db::Database& db, const std::vector<QVariant>& idsItens, const QVariant& tara);

} // namespace pcp::editor
