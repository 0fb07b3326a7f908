/*
 * Chooses the caption of an order's close/reopen button. When the selected line allows closing
 * orders in elaboration, the caption follows the latest partial closing, read through the caller's
 * reusable query. Otherwise it follows the order's own data_fechamento, read directly.
 */
#include "closing_caption.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

namespace pcp::schedule {

QString statusEncerramentoParcialSql()
{
    // The correlated max() keeps only the closing with the highest id for the order, so at most
    // one row comes back.
    return QStringLiteral("select t.data_encerramento  ,\n"
                          "t.data_fechamento ,\n"
                          "t.ID_TABELA_PCP_ENCERRAMENTO,\n"
                          "T.DATA_FINALIZACAO_CONSUMO ,\n"
                          "t.tipo_encerramento\n"
                          "  from norta_pcp.tabela_pcp_encerramento t\n"
                          " where t.id_tabela_pcp = :ID_TABELA_PCP\n"
                          "   and t.id_tabela_pcp_encerramento =\n"
                          "       (select max(x.id_tabela_pcp_encerramento)\n"
                          "          from norta_pcp.tabela_pcp_encerramento x\n"
                          "         where x.id_tabela_pcp = t.id_tabela_pcp)");
}

QString legendaBotaoFechar(db::Database& database, const db::Query& linha, db::Query& statusParcial,
                           const QVariant& idTabelaPcp)
{
    const QString fechar = QStringLiteral("&Fechar");
    const QString reabrir = QStringLiteral("&Reabrir");
    // An inactive or empty line query counts as not partial, so the caption falls back to the
    // plain check on the order.
    const bool parcial = linha.isActive() && !linha.isEmpty() &&
                         linha.value(QStringLiteral("PERMITE_FECHAR_OP_ELABORACAO")).toDouble() == 1;
    if (parcial) {
        statusParcial.close();
        statusParcial.setParam(QStringLiteral("ID_TABELA_PCP"), idTabelaPcp);
        statusParcial.open();
        // An order with no closing row yet can still be closed partially.
        if (statusParcial.isEmpty())
            return QStringLiteral("&Fechar Parcial");
        const QString tipo = statusParcial.asString(QStringLiteral("TIPO_ENCERRAMENTO"));
        const bool fechada = !statusParcial.isNull(QStringLiteral("DATA_FECHAMENTO"));
        // Type "E" toggles the partial captions and "F" the plain ones on DATA_FECHAMENTO; any
        // other type gives "&Reabrir".
        if (tipo == u"E")
            return fechada ? QStringLiteral("&Reabrir Parcial") : QStringLiteral("&Fechar Parcial");
        if (tipo == u"F")
            return fechada ? reabrir : fechar;
        return reabrir;
    }
    const db::Result r = database.exec(QStringLiteral(" select data_fechamento        \n"
                                                      "   from norta_pcp.tabela_pcp t \n"
                                                      "  where t.id_tabela_pcp = :id_tabela_pcp "),
                                       {{QStringLiteral("id_tabela_pcp"), idTabelaPcp}});
    // A missing order row counts as open and gets "&Fechar".
    return r.rowCount() > 0 && !r.value(0, 0).isNull() ? reabrir : fechar;
}

} // namespace pcp::schedule
