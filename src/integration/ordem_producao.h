#pragma once

#include "integration/conexao.h"

#include <QString>
#include <optional>

namespace pcp::integration {

// What a production order consumed and produced, as the integration service
// receives it; nothing when the order is not one to report (unknown, a
// reclassification order, or on a sausage line).
std::optional<Json> documentoOrdemProducao(db::Database& database, const QString& idTabelaPcp,
                                           const QString& operacao);

// Posts a closed or reopened order to the integration service.
class TOrdem_Producao {
public:
    explicit TOrdem_Producao(db::Database& database);

    // "OK" on success or when the resource is disabled; otherwise the
    // error's message or the service's answer. Never raises.
    QString Post_Ordem_Producao(const QString& AId_tabela_pcp, const QString& AOperacao,
                                const QString& AJsonRetorno);

private:
    db::Database& database_;
};

} // namespace pcp::integration
