#pragma once

#include "integration/conexao.h"

#include <QString>
#include <optional>

namespace pcp::integration {

// Which products were reclassified into which, for a reclassification order
// ("OP"), an incoming invoice ("NF"), a shipping list ("FAT") or an order
// whose weighed products have a composition ("EP").
// Nothing when there is nothing to report; a document without `itens`
// members is never built (the caller reports the missing items).
struct DocumentoReclassificacao {
    Json dados;
    bool temItens = false;
};
std::optional<DocumentoReclassificacao> dadosReclassificacao(db::Database& database,
                                                             const QString& idReclassificacao,
                                                             const QString& tipo);

// Posts reclassifications to the integration service.
class TReclassificacao {
public:
    explicit TReclassificacao(db::Database& database);

    // As Post_Ordem_Producao: "OK", or the error's message or the service's
    // answer. Never raises.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& AJsonRetorno, const QString& ATipoReclassificacao);

private:
    db::Database& database_;
};

} // namespace pcp::integration
