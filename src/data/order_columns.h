#pragma once

#include <QString>

// Column names of the production order's tables, as the datasets name the
// fields (look-ups ignore case).
namespace pcp::data {

// norta_pcp.tabela_pcp: the order.
namespace tabela_pcp {
inline const QString ID_TABELA_PCP = QStringLiteral("ID_TABELA_PCP");
inline const QString CODIGO_EMPRESA = QStringLiteral("CODIGO_EMPRESA");
inline const QString SITUACAO = QStringLiteral("SITUACAO");
inline const QString OPERACAO = QStringLiteral("OPERACAO");
inline const QString ORIGEM = QStringLiteral("ORIGEM");
inline const QString DATA_PROGRAMACAO = QStringLiteral("DATA_PROGRAMACAO");
inline const QString ID_LINHA_PRODUCAO = QStringLiteral("ID_LINHA_PRODUCAO");
inline const QString LIBERADO = QStringLiteral("LIBERADO");
} // namespace tabela_pcp

// norta_pcp.item_tabela_pcp: a product the order makes.
namespace item_tabela_pcp {
inline const QString ID_ITEM_TABELA_PCP = QStringLiteral("ID_ITEM_TABELA_PCP");
inline const QString SITUACAO = QStringLiteral("SITUACAO");
inline const QString TIPO_UNIDADE_MEDIDA = QStringLiteral("TIPO_UNIDADE_MEDIDA");
} // namespace item_tabela_pcp

// norta_pcp.linha_producao, whose process type the order's datasets carry.
namespace linha_producao {
inline const QString ID_LINHA_PRODUCAO = QStringLiteral("ID_LINHA_PRODUCAO");
inline const QString CODIGO_EMPRESA = QStringLiteral("CODIGO_EMPRESA");
inline const QString TIPO_PROCESSO = QStringLiteral("TIPO_PROCESSO");
} // namespace linha_producao

} // namespace pcp::data
