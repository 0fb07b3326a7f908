#pragma once

#include <QString>

// The one-letter codes a production order (norta_pcp.tabela_pcp), its items
// and its line (norta_pcp.linha_producao) are stored with.
namespace pcp::data {

// tabela_pcp.situacao; an item's situacao uses Ativa, Concluida and Pausa.
namespace situacao {
inline const QString Ativa = QStringLiteral("A");
inline const QString Concluida = QStringLiteral("C");
inline const QString Pausa = QStringLiteral("P");
inline const QString AgAprovacao = QStringLiteral("W");
inline const QString Cancelada = QStringLiteral("X");
} // namespace situacao

// tabela_pcp.operacao
namespace operacao {
inline const QString Producao = QStringLiteral("P");
inline const QString Reprocesso = QStringLiteral("R");
inline const QString Reclassificacao = QStringLiteral("C");
} // namespace operacao

// tabela_pcp.origem
namespace origem {
inline const QString Producao = QStringLiteral("P");
inline const QString Miudos = QStringLiteral("M");
inline const QString Tendal = QStringLiteral("T");
inline const QString Embutidos = QStringLiteral("E");
inline const QString Industrializado = QStringLiteral("I");
inline const QString BeneficiamentoExterno = QStringLiteral("B");
} // namespace origem

// linha_producao.tipo_processo
namespace tipo_processo {
inline const QString Desossa = QStringLiteral("D");
inline const QString Miudos = QStringLiteral("M");
inline const QString Tendal = QStringLiteral("T");
inline const QString Embutidos = QStringLiteral("E");
inline const QString Industrializado = QStringLiteral("I");
inline const QString BeneficiamentoExterno = QStringLiteral("B");
} // namespace tipo_processo

// linha_producao.forma_entrada_padrao
namespace forma_entrada {
inline const QString Manual = QStringLiteral("M");
} // namespace forma_entrada

// An order's origin follows its line's process type; deboning is production.
inline QString origemDoTipoProcesso(const QString& tipoProcesso)
{
    return tipoProcesso == tipo_processo::Desossa ? origem::Producao : tipoProcesso;
}

} // namespace pcp::data
