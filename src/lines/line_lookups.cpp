/*
 * Gives the line dialogs two ways to reach a line's process steps: search text for the look-up
 * window, and a check that a typed process id belongs to the line. Both join
 * linha_producao_processo to processo and key on the line id.
 */
#include "line_lookups.h"

#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "session/session.h"

namespace pcp::lines {

QString processosDaLinhaSql(const QVariant& idLinhaProducao)
{
    // The line id is inlined as a whole number: 12.0 becomes 12, and a null id becomes 0.
    return QStringLiteral("SELECT /*PRG# 7174*/ p.id_processo AS \"Código\", p.descricao AS \"Descrição\","
                          " lpp.agrupar AS \"Grupo\"\n"
                          "  FROM norta_pcp.linha_producao_processo lpp\n"
                          "  JOIN norta_pcp.processo p ON p.id_processo = lpp.id_processo\n"
                          " WHERE lpp.id_linha_producao = %1\n"
                          " ORDER BY lpp.sequencia")
        .arg(qint64(idLinhaProducao.toDouble()));
}

QVariant confereProcessoDaLinha(const QVariant& idLinhaProducao, const QVariant& idProcesso)
{
    // Blank or whitespace-only ids end here with no query and no warning.
    if (idProcesso.isNull() || idProcesso.toString().trimmed().isEmpty())
        return {};
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ lpp.sequencia || ' - ' || p.descricao"
                       "  FROM norta_pcp.linha_producao_processo lpp"
                       "  JOIN norta_pcp.processo p ON p.id_processo = lpp.id_processo"
                       " WHERE lpp.id_linha_producao = :linha AND lpp.id_processo = CAST(:processo AS bigint)"),
        {{"linha", idLinhaProducao}, {"processo", idProcesso}});
    // Only the first matching row is used.
    if (r.rowCount() > 0)
        return r.value(0, 0);
    ui::dialogs().warning(QStringLiteral("ATENÇÃO! Processo não localizado. Por favor verifique."));
    return {};
}

} // namespace pcp::lines
