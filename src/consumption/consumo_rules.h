#pragma once

// Rules of the input-consumption screens that are not about widgets: the
// list filter, the detail's order and closing, the typed warehouse and cost
// object, and finalising or reopening the entry.

#include "platform/ui/dialogs.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace pcp::db {
class Database;
}

namespace pcp::consumption {

// A refusal: the message box to show.
struct Aviso {
    ui::MessageKind tipo = ui::MessageKind::Warning;
    QString texto;
    bool focaInicio = false;  // the period's start date takes the focus
};

// The list refresh's checks; `situacao` gives what the statement takes.
std::optional<Aviso> validaFiltro(const QDate& inicio, const QDate& fim, bool pendente, bool finalizado);
QString situacao(bool pendente, bool finalizado);

// The order and closing a detail shows, read by their keys.
struct Ordem {
    QVariant idTabelaPcp;
    QVariant idEncerramento;  // 0: the order without closing
    QString tipoEncerramento;
    QVariant codigoEmpresa, codigoEmpresaLinha, tipoMovimentacao;
    bool finalizado = false;
    bool conjunta = false;
    // The detail's header.
    QString linhaProducao, descricao, processo, descricaoElaboracao;
    QVariant dataProgramacao, dataEncerramento;
};
std::optional<Ordem> leOrdem(db::Database& db, const QVariant& idTabelaPcp, const QVariant& idEncerramento);

// Typed "Almoxarifado": it must exist and belong to the line's company.
std::optional<Aviso> validaAlmoxarifado(db::Database& db, const QVariant& codigo, const QVariant& codigoEmpresaLinha);

// Typed "Objeto Custo": an unknown code is cleared and refused, an inactive one refused.
struct ValidacaoObjeto {
    std::optional<Aviso> aviso;
    bool limpa = false;
};
ValidacaoObjeto validaObjetoCusto(db::Database& db, const QVariant& codigo);

// Q_ContaContabil's possui_objeto_custo: cost objects linked to the account
// (0 when its number has no budget commitment).
int objetosDaConta(db::Database& db, const QVariant& conta, const QVariant& codigoEmpresa);

// One input row as the detail shows it.
struct Insumo {
    QVariant codigoMaterial;
    double consumoTeorico = 0, consumoReal = 0;
    bool descartar = false;
    QVariant almoxarifado, conta, objetoCusto;
    bool possuiCentroCusto = false;
};
// Every check of "&Fechar", in order; the first refusal.
std::optional<Aviso> verificaFinalizacao(db::Database& db, const Ordem& ordem, const std::vector<Insumo>& insumos);

// The stamp of the closing (and of the order when it is the final one), or
// of the order without closing, in one transaction; "&Reabrir" clears it
// unless the closing or order is closed, which is refused.
void finaliza(db::Database& db, const Ordem& ordem);
std::optional<Aviso> reabre(db::Database& db, const Ordem& ordem);

// A traced input's real consumption is the sum of its traced entries.
void gravaConsumoRastreado(db::Database& db, const QVariant& idInsumo);

} // namespace pcp::consumption
