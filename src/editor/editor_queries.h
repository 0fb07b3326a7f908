#pragma once

// Statements of the order editor and the look-ups it runs on the shared
// session. Every value is bound; none is written into the text.

#include "platform/db/result.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace pcp::db {
class Database;
}

namespace pcp::editor {

QString linhaSql();                // Q_Linha
QString parametrosSql();           // Q_Parametros
QString parametroMateriaisSql();   // Q_ParametroMateriais
QString statusSql();               // Q_Status

struct Familia {
    QVariant descricao, pesoMedio, rendimentoTotal, idFamilia;
    bool ativa = true;
};
// Deboning and offal lines accept only families of their own process type.
std::optional<Familia> buscaFamilia(db::Database& db, const QVariant& codigoFamilia, const QString& tipoProcesso);

struct LinhaProducao {
    bool encontrada = false;  // false when the line is not one the user may plan
    QVariantMap colunas;      // lower-case names
    bool ativa() const { return encontrada && colunas.value(QStringLiteral("ativa")).toDouble() == 1; }
};
// The order's line among the lines the user may plan.
LinhaProducao buscaLinha(db::Database& db, const QVariant& idLinhaProducao);
// Header columns copied from that line.
struct ColunaDaLinha {
    QString cabecalho;  // MainTable's field
    QString linha;      // the line query's column
};
const std::vector<ColunaDaLinha>& colunasCopiadasDaLinha();

// The supplier of a goods receipt of the company; nothing when not found.
std::optional<QVariant> fornecedorRecepcao(db::Database& db, const QVariant& codigoEmpresa,
                                           const QVariant& idRecepcaoProduto);
// The company's goods receipts for the search dialog, newest first.
QString pesquisaRecepcaoSql(qint64 codigoEmpresa);

bool habilitadoUE(db::Database& db, const QVariant& codigoEmpresa);
struct InsumosLinha {
    bool controlarInsumo = false;
    bool producaoConjunta = false;
};
InsumosLinha insumosLinha(db::Database& db, const QVariant& idLinhaProducao);
bool possuiEntradaProducao(db::Database& db, const QVariant& idTabelaPcp);
// Shift numbers 1 to 4 that the plant has.
QList<int> turnosExistentes(db::Database& db);

// Sets one shift flag (TURNO1..TURNO4) of every item and raw material of
// the order in one statement; raises for any other column name.
void atualizaTurnoItens(db::Database& db, const QString& turno, int valor, const QVariant& idTabelaPcp);

} // namespace pcp::editor
