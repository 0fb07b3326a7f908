/*
 * Hooks the order-header rules onto the MainTable query's afterInsert, beforePost and afterPost
 * events. afterInsert fills a new row with defaults from the selected line, the parameters and the
 * server clock. beforePost runs a fixed sequence of checks and lookups on the current row, each
 * step reading values the earlier steps wrote. afterPost applies and commits the query's updates.
 */
#include "header_rules.h"

#include "header_messages.h"
#include "data/order_codes.h"
#include "data/order_columns.h"
#include "platform/db/database.h"
#include "platform/db/wall_clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/norta_services.h"

namespace pcp::schedule {

namespace {

// Null and whitespace-only values both count as empty, so spaces in a code field don't pass as a
// value.
bool isEmpty(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Shows the error and then leaves through abortSilently; the noreturn mark means no rule after a
// call to it runs for that post.
[[noreturn]] void refuse(const QString& text)
{
    ui::dialogs().error(text);
    ui::abortSilently();
}

// An unknown process type keeps the row's current text instead of blanking it; descricaoSituacao
// does the same for an unknown situation.
QString descTipoProcesso(const QString& tipo, const QString& current)
{
    namespace tp = data::tipo_processo;
    static const QHash<QString, QString> texts{{tp::Desossa, "Desossa"}, {tp::Miudos, "Miúdos"},
                                               {tp::Tendal, "Tendal"},   {tp::Embutidos, "Embutidos"},
                                               {tp::Industrializado, "Industrializado"}};
    return texts.value(tipo, current);
}

QString descricaoSituacao(const QString& situacao, const QString& current)
{
    namespace s = data::situacao;
    static const QHash<QString, QString> texts{{s::Ativa, "Ativa"},
                                               {s::Concluida, "Concluida"},
                                               {s::Pausa, "Pausa"},
                                               {s::AgAprovacao, "Ag.Aprovação"},
                                               {s::Cancelada, "Cancelado"}};
    return texts.value(situacao, current);
}

const QString kOrdersAt = QStringLiteral("select /*PRG# 7184*/ count(*) qtd \n"
                                         " from norta_pcp.tabela_pcp \n"
                                         "where data_programacao = :data_programacao \n");

} // namespace

HeaderRules::HeaderRules(db::Database& database, db::Query& mainTable, const db::Query& linha,
                         const db::Query& parametros, OrderEditorLink editor)
    : db_(database), table_(mainTable), linha_(linha), parametros_(parametros), editor_(std::move(editor))
{
    table_.afterInsert.attach(&owner_, [this](db::Query&) { afterInsert(); });
    table_.beforePost.attach(&owner_, [this](db::Query&) { beforePost(); });
    table_.afterPost.attach(&owner_, [this](db::Query&) { afterPost(); });
}

// An empty shown callback counts as no editor, so the editor-only rules are skipped.
bool HeaderRules::editorShown() const { return editor_.shown && editor_.shown(); }

QVariant HeaderRules::scalar(const QString& sql, const db::Params& params) const
{
    const db::Result result = db_.exec(sql, params);
    return result.rowCount() > 0 ? result.value(0, 0) : QVariant();
}

int HeaderRules::ordersAt(const QVariant& dataProgramacao, const QVariant& exceptId) const
{
    // afterInsert passes an empty QVariant, so every order of the date is counted; beforePost
    // passes the row's id, which appends a clause that leaves the row itself out.
    if (!exceptId.isValid())
        return scalar(kOrdersAt, {{"data_programacao", dataProgramacao}}).toInt();
    return scalar(kOrdersAt + QStringLiteral("  and Id_Tabela_Pcp <> :id_tabela_pcp "),
                  {{"data_programacao", dataProgramacao}, {"id_tabela_pcp", exceptId}})
        .toInt();
}

void HeaderRules::afterInsert()
{
    // The id is taken from the sequence at insert, so it exists before the first post.
    table_.setValue(data::tabela_pcp::ID_TABELA_PCP, session::ProximoSequencial("norta_pcp.sq_tabela_pcp", db_));
    table_.setValue(data::tabela_pcp::CODIGO_EMPRESA, linha_.value("codigo_empresa"));
    table_.setValue(data::tabela_pcp::SITUACAO, data::situacao::Ativa);
    table_.setValue(data::tabela_pcp::ID_LINHA_PRODUCAO, linha_.value("id_linha_producao"));
    // One server read feeds both DATA_PROGRAMACAO (its date) and DATA_ABERTURA (its full timestamp
    // as text).
    const QDateTime agora = session::DataHoraServidor(db_);
    table_.setValue(data::tabela_pcp::DATA_PROGRAMACAO, db::wallClock(agora.date()));
    table_.setValue(data::tabela_pcp::OPERACAO, data::operacao::Producao);
    table_.setValue(data::tabela_pcp::LIBERADO, 0);
    // coalesce makes a line with no orders give 0, so the first order gets priority 1; a highest
    // priority of 7 gives 8.
    const QVariant maior = scalar(" select /*PRG# 7173*/ coalesce(max(prioridade),0)  prioridade "
                                  "from norta_pcp.tabela_pcp i \n"
                                  " where id_linha_producao = :id_linha_producao ",
                                  {{"id_linha_producao", linha_.value("id_linha_producao")}});
    table_.setValue("PRIORIDADE", maior.toDouble() + 1);
    table_.setValue(data::tabela_pcp::ORIGEM, data::origem::Producao);
    table_.setValue("FINALIZA_ORDEM_AUTOMATICO", parametros_.value("FINALIZA_ORDEM_AUTOMATICO"));
    table_.setValue("QUANTIDADE", 0);
    table_.setValue("DATA_ABERTURA", agora.toString("dd/MM/yyyy HH:mm:ss"));
    for (const char* turno : {"TURNO1", "TURNO2", "TURNO3", "TURNO4"})
        table_.setValue(turno, 0);
    table_.setValue("CAMPO_RESOURCE", ordersAt(table_.value(data::tabela_pcp::DATA_PROGRAMACAO), {}));
    if (editorShown() && editor_.enableOperationSelector)
        editor_.enableOperationSelector(true);
}

void HeaderRules::beforePost()
{
    // A mother order's row only mirrors norta_pcp.tabela_pcp_mae; writing
    // it here would update whichever order shares its number.
    if (table_.asFloat("TABELA_MAE") != 0)
        ui::abortSilently();
    // Order matters here: deriveTexts needs TIPO_PROCESSO from readLine, deriveDescription needs
    // DESC_TIPO_PROCESSO from deriveTexts, and readGoodsReceipt filters on the CODIGO_EMPRESA that
    // readLine sets.
    checkFamily();
    readFamily();
    // This is sent before the checks below, so the editor gets the situation even when the post is
    // refused.
    if (editor_.setSituacaoAtual)
        editor_.setSituacaoAtual(table_.asString(data::tabela_pcp::SITUACAO));
    // This reads TIPO_PROCESSO as the row holds it before readLine refreshes it from the line.
    if (table_.asString(data::linha_producao::TIPO_PROCESSO) == data::tipo_processo::Tendal &&
        isEmpty(table_.value("CODIGO_FAMILIA")))
        refuse(mensagens::kInformarFamilia);
    readLine();
    deriveTexts();
    checkPlannedDate();
    table_.setValue("CAMPO_RESOURCE",
                    ordersAt(table_.value(data::tabela_pcp::DATA_PROGRAMACAO), table_.value(data::tabela_pcp::ID_TABELA_PCP)));
    deriveDescription();
    checkSlaughterLotFlag();
    readThirdParty();
    computeStatus();
    readGoodsReceipt();
}

void HeaderRules::checkFamily()
{
    // Enforced only while the editor is shown and the family code is empty.
    if (!editorShown() || !isEmpty(table_.value("CODIGO_FAMILIA")))
        return;
    const bool inserting = table_.state() == db::DatasetState::Insert;
    // Empty both before and now (null or blank) is no change.
    const bool cleared = table_.state() == db::DatasetState::Edit && !isEmpty(table_.oldValue("CODIGO_FAMILIA"));
    // A new row always needs a family; an edited row is refused only if it had one before, so rows
    // that were already empty can still be posted.
    if (inserting || cleared)
        refuse(mensagens::kInformarFamilia);
}

void HeaderRules::readFamily()
{
    const QVariant codigo = table_.value("CODIGO_FAMILIA");
    // A blank code clears ID_FAMILIA instead of searching for it.
    table_.setValue("ID_FAMILIA", isEmpty(codigo) ? QVariant()
                                                  : session::BuscaValor("norta_pcp.familia", "id_familia",
                                                                       "codigo_familia", codigo, {}, db_));
}

void HeaderRules::readLine()
{
    const db::Result linha =
        db_.exec("SELECT /*PRG# 7173*/ descricao, tipo_processo, codigo_empresa, ativa "
                 "FROM norta_pcp.linha_producao \n"
                 " WHERE id_linha_producao = :id_linha_producao ",
                 {{"id_linha_producao", table_.value(data::tabela_pcp::ID_LINHA_PRODUCAO)}});
    // A missing line and ativa = 0 are both refused; otherwise the row's TIPO_PROCESSO and
    // CODIGO_EMPRESA are overwritten with the line's values.
    if (linha.rowCount() == 0 || linha.value(0, 3).toInt() == 0)
        refuse(mensagens::kLinhaDesativada);
    table_.setValue(data::linha_producao::TIPO_PROCESSO, linha.value(0, 1));
    table_.setValue(data::tabela_pcp::CODIGO_EMPRESA, linha.value(0, 2));
    table_.setValue("CODIGO_EMPRESA_LINHA", linha.value(0, 2));
}

void HeaderRules::deriveTexts()
{
    const QString tipo = table_.asString(data::linha_producao::TIPO_PROCESSO);
    if (tipo.isEmpty())
        return;
    table_.setValue(data::tabela_pcp::ORIGEM, data::origemDoTipoProcesso(tipo));
    table_.setValue("DESC_TIPO_PROCESSO", descTipoProcesso(tipo, table_.asString("DESC_TIPO_PROCESSO")));
    table_.setValue("DESCRICAO_SITUACAO",
                    descricaoSituacao(table_.asString(data::tabela_pcp::SITUACAO), table_.asString("DESCRICAO_SITUACAO")));
}

void HeaderRules::checkPlannedDate()
{
    // The date is required only when USA_ORDEM_PRODUCAO_GENERICA is 0.
    if (parametros_.asInteger("USA_ORDEM_PRODUCAO_GENERICA") == 0 && table_.isNull(data::tabela_pcp::DATA_PROGRAMACAO))
        refuse(mensagens::kInformarDataProgramacao);
}

void HeaderRules::deriveDescription()
{
    // E.g. order 1520 with process "Desossa" and description "Lote A" gives "OP: 1520", "Processo:
    // Desossa", a blank line and "Lote A", joined by CRLF.
    table_.setValue("NUMERO_DESCRICAO_OP", QStringLiteral("OP: %1\r\nProcesso: %2\r\n\r\n%3")
                                               .arg(qint64(table_.asFloat(data::tabela_pcp::ID_TABELA_PCP)))
                                               .arg(table_.asString("DESC_TIPO_PROCESSO"),
                                                    table_.asString("DESCRICAO")));
}

void HeaderRules::checkSlaughterLotFlag()
{
    // Only a change from 1 to 0 on an edited row is checked; inserts, or setting the flag, pass.
    const bool cleared = table_.state() == db::DatasetState::Edit &&
                         table_.asInteger("LOTE_ABATE_ETIQUETA") == 0 &&
                         table_.oldValue("LOTE_ABATE_ETIQUETA").toInt() == 1;
    if (!cleared)
        return;
    const db::Result lotes = db_.exec(" select 1 \n"
                                      "   from norta_pcp.ordem_producao op  \n"
                                      "       ,norta_pcp.ordem_producao_lote opl  \n"
                                      "  where op.id_ordem_producao = opl.id_ordem_producao  \n"
                                      "    and op.id_tabela_pcp = :id_tabela_pcp  ",
                                      {{"id_tabela_pcp", table_.value(data::tabela_pcp::ID_TABELA_PCP)}});
    if (lotes.rowCount() == 0)
        return;
    // The flag is set back to 1 before the abort, so the row left in editing state shows the value
    // that was kept.
    ui::dialogs().warning(mensagens::kLoteAbateEtiqueta);
    table_.setValue("LOTE_ABATE_ETIQUETA", 1);
    ui::abortSilently();
}

void HeaderRules::readThirdParty()
{
    const QVariant codigo = table_.value("CODIGO_ENTIDADE_TERC");
    // A null, empty or zero code converts to 0 and leaves ID_ENTIDADE_TERCEIRA as it was.
    if (codigo.toDouble() == 0)
        return;
    table_.setValue("ID_ENTIDADE_TERCEIRA",
                    session::BuscaValor("norta_ven.entidade", "id_entidade", "codigo_entidade", codigo, {}, db_));
}

void HeaderRules::computeStatus()
{
    // Computed only while empty, so a status already on the row is kept across posts.
    if (!isEmpty(table_.value("SITUACAO_TABELA_PCP")))
        return;
    // 'Iniciada' becomes 'Programada' unless situacao_historico is 'A' or 'E'; the package results
    // are cut to 30 and 1 characters.
    const db::Result status = db_.exec(
        "SELECT CASE \n"
        "         WHEN (V.D_SITUACAO_TABELA_PCP = 'Iniciada') AND (NOT V.SITUACAO_HISTORICO IN ('A', 'E')) THEN \n"
        "          'Programada' \n"
        "         ELSE V.D_SITUACAO_TABELA_PCP \n"
        "       END AS situacao_tabela_pcp \n"
        "  FROM (SELECT substr(pkg_historico_horas_tabela_pcp.situacao_tabela_pcp(:ID_TABELA_PCP), 1, 30)"
        " AS d_situacao_tabela_pcp, \n"
        "               substr(pkg_historico_horas_tabela_pcp.situacao_historico(:ID_TABELA_PCP), 1, 1)"
        " AS situacao_historico) v",
        {{"ID_TABELA_PCP", table_.value(data::tabela_pcp::ID_TABELA_PCP)}});
    if (status.rowCount() > 0)
        table_.setValue("SITUACAO_TABELA_PCP", status.value(0, 0));
}

void HeaderRules::readGoodsReceipt()
{
    // Without a receipt, the supplier and certificate are cleared so no values from an earlier
    // receipt remain.
    if (isEmpty(table_.value("ID_RECEPCAO_PRODUTO"))) {
        table_.setValue("NOME_FORNECEDOR", QVariant());
        table_.setValue("CERTIFICADO_SANITARIO", QVariant());
        return;
    }
    const db::Result recepcao = db_.exec(" SELECT /*PRG #7179*/ e.nome nome_fornecedor \n"
                                         "        ,r.certificado_sanitario \n"
                                         "   FROM norta_ven.recepcao_produto r \n"
                                         "       ,norta_ven.entidade e \n"
                                         "  WHERE r.id_entidade = e.id_entidade \n"
                                         "    AND r.codigo_empresa = :codigo_empresa \n"
                                         "    AND r.id_recepcao_produto = :id_recepcao_produto ",
                                         {{"codigo_empresa", table_.value(data::tabela_pcp::CODIGO_EMPRESA)},
                                          {"id_recepcao_produto", table_.value("ID_RECEPCAO_PRODUTO")}});
    // A receipt of another company matches no row, because the query filters on the order's
    // CODIGO_EMPRESA.
    if (recepcao.rowCount() == 0) {
        ui::dialogs().message(ui::MessageKind::Warning, mensagens::kRecepcaoOutraEmpresa, ui::Button::Ok,
                              mensagens::kTituloAtencao);
        ui::abortSilently();
    }
    table_.setValue("NOME_FORNECEDOR", recepcao.value(0, 0));
    table_.setValue("CERTIFICADO_SANITARIO", recepcao.value(0, 1));
}

void HeaderRules::afterPost()
{
    if (editorShown() && editor_.enableOperationSelector)
        editor_.enableOperationSelector(false);
    // The query's pending changes are applied and committed right after each post, so no separate
    // save is needed.
    table_.applyUpdates();
    table_.commitUpdates();
}

} // namespace pcp::schedule
