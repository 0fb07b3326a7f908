/*
 * Holds the SQL text of the editor's datasets and the one-off look-ups it runs directly on a
 * db::Database. The *Sql functions only return statements whose parameters are bound by whoever
 * opens them. The other functions run their statement at once and turn the db::Result into a small
 * struct, an optional, a flag or a list. buscaLinha and colunasCopiadasDaLinha work as a pair: the
 * line's columns are stored under lower-case names, which is how the copy table names them.
 */
#include "editor_queries.h"

#include "platform/db/database.h"

#include <stdexcept>

namespace pcp::editor {

namespace {

QVariant primeiroValor(const db::Result& r, int column = 0)
{
    return r.rowCount() > 0 ? r.value(0, column) : QVariant();
}

} // namespace

QString linhaSql()
{
    return QStringLiteral(
        "SELECT /*PRG# 7174*/ codigo_empresa, lote_abate_etiqueta, lote_abate_etiqueta_op,\n"
        "       lote_abate_etiqueta_op_default, informar_qtde_pecas, possui_etapas_producao,\n"
        "       gera_materia_prima_produto, utiliza_un_medida_insumo_cons, utiliza_turno_producao,\n"
        "       utiliza_mix_corte, editar_modificar_tara\n"
        "  FROM norta_pcp.linha_producao\n"
        " WHERE id_linha_producao = :id_linha_producao");
}

QString parametrosSql()
{
    return QStringLiteral(
        "SELECT /*PRG# 7174*/ finaliza_ordem_automatico, usa_ordem_producao_generica, filtrar_ordem_venda_linha,\n"
        "       relaciona_recepcao_com_op, exige_produto_materia_prima_op, imprime_lote_abate_testeira,\n"
        "       controla_producao_terminal, localiza_materia_prima_desossa, certificado_recepcao_etiqueta,\n"
        "       dias_limite_prod_retroativa\n"
        "  FROM norta_pcp.parametros\n"
        " WHERE codigo_empresa = :codigo_empresa");
}

QString parametroMateriaisSql()
{
    return QStringLiteral("SELECT /*PRG# 7174*/ coalesce(p.utiliza_normativa_brc, 0) utiliza_normativa_brc\n"
                          "  FROM norta_mat.parametro_materiais p\n"
                          " WHERE p.codigo_empresa = :codigo_empresa");
}

QString statusSql()
{
    return QStringLiteral("SELECT /*PRG# 7174*/ usuario_fechamento, data_fechamento, data_encerramento\n"
                          "  FROM norta_pcp.tabela_pcp\n"
                          " WHERE id_tabela_pcp = :id_tabela_pcp");
}

std::optional<Familia> buscaFamilia(db::Database& db, const QVariant& codigoFamilia, const QString& tipoProcesso)
{
    // For deboning ('D') or offal ('M') the CASE turns the condition into tipo_processo = that
    // letter; for any other type it becomes tipo_processo = tipo_processo, which accepts a family
    // of any non-null type. Example: 'T' finds the code under any type, 'D' only under 'D'.
    const db::Result r = db.exec(
        QStringLiteral("select /*PRG# 7174*/ descricao, peso_medio, rendimento_total, id_familia, ativo"
                       "  from norta_pcp.familia"
                       " where codigo_familia = :codigo_familia"
                       "   and tipo_processo = CASE WHEN CAST(:tipo_processo AS text) IN ('D', 'M')"
                       "                            THEN CAST(:tipo_processo AS text) ELSE tipo_processo END"),
        {{"codigo_familia", codigoFamilia}, {"tipo_processo", tipoProcesso}});
    if (r.rowCount() == 0)
        return std::nullopt;
    // Only the first row is read; ativo counts as active for any non-zero value.
    return Familia{r.value(0, 0), r.value(0, 1), r.value(0, 2), r.value(0, 3), r.value(0, 4).toDouble() != 0};
}

LinhaProducao buscaLinha(db::Database& db, const QVariant& idLinhaProducao)
{
    // The join on usuario_linha_producao with trim(current_user), together with the
    // permitted-companies filter, makes a line outside the user's reach look the same as a missing
    // one.
    const db::Result r = db.exec(
        QStringLiteral("SELECT /*PRG# 7174*/ l.descricao, l.tipo_processo, l.codigo_empresa, l.ativa, l.pesagem,\n"
                       "       l.codigo_objeto_custo, l.codigo_almoxarifado_insumo, l.forma_entrada_padrao,\n"
                       "       l.data_producao_igual_program, l.valida_data_encerramento_op, l.producao_conjunta,\n"
                       "       l.obriga_ordem_recebimento_op\n"
                       "  FROM norta_pcp.linha_producao l\n"
                       "  JOIN norta_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao\n"
                       " WHERE l.id_linha_producao = :id_linha_producao\n"
                       "   AND l.codigo_empresa IN (SELECT codigo_empresa FROM norta.empresas_permitidas)\n"
                       "   AND u.usuario = trim(current_user)"),
        {{"id_linha_producao", idLinhaProducao}});
    LinhaProducao linha;
    if (r.rowCount() == 0)
        return linha;
    linha.encontrada = true;
    // Keys are lower-cased so that the second names in colunasCopiadasDaLinha, and ativa(), find
    // them whatever case the result reports.
    for (int c = 0; c < r.columnCount(); ++c)
        linha.colunas.insert(r.columnName(c).toLower(), r.value(0, c));
    return linha;
}

const std::vector<ColunaDaLinha>& colunasCopiadasDaLinha()
{
    // Built once on first call and returned by reference. Each of the eleven line names is a
    // column of buscaLinha's select list, so each has a key in LinhaProducao::colunas when the
    // line is found.
    static const std::vector<ColunaDaLinha> colunas = {
        {"DESCRICAO_LINHA", "descricao"},
        {"TIPO_PROCESSO", "tipo_processo"},
        {"CODIGO_EMPRESA_LINHA", "codigo_empresa"},
        {"PESAGEM", "pesagem"},
        {"CODIGO_ALMOXARIFADO_INSUMO", "codigo_almoxarifado_insumo"},
        {"CODIGO_OBJETO_CUSTO", "codigo_objeto_custo"},
        {"FORMA_ENTRADA_PADRAO", "forma_entrada_padrao"},
        {"DATA_PRODUCAO_IGUAL_PROGRAM", "data_producao_igual_program"},
        {"VALIDA_DATA_ENCERRAMENTO_OP", "valida_data_encerramento_op"},
        {"PRODUCAO_CONJUNTA", "producao_conjunta"},
        {"OBRIGA_ORDEM_RECEBIMENTO_OP", "obriga_ordem_recebimento_op"},
    };
    return colunas;
}

std::optional<QVariant> fornecedorRecepcao(db::Database& db, const QVariant& codigoEmpresa,
                                           const QVariant& idRecepcaoProduto)
{
    const db::Result r = db.exec(QStringLiteral(" SELECT /*PRG #7179*/ e.nome nome_fornecedor "
                                                "   FROM norta_ven.recepcao_produto r "
                                                "   JOIN norta_ven.entidade e ON e.id_entidade = r.id_entidade "
                                                "  WHERE r.codigo_empresa = :codigo_empresa "
                                                "    AND r.id_recepcao_produto = :id_recepcao_produto "),
                                 {{"codigo_empresa", codigoEmpresa}, {"id_recepcao_produto", idRecepcaoProduto}});
    // No row gives nullopt, while a found receipt whose supplier name is null gives a held null
    // QVariant, so callers can tell the two apart.
    if (r.rowCount() == 0)
        return std::nullopt;
    return r.value(0, 0);
}

QString pesquisaRecepcaoSql(qint64 codigoEmpresa)
{
    // The company is a number from the order's row, never typed text.
    return QStringLiteral("SELECT /*PRG# 7174*/ r.id_recepcao_produto \"Ordem Recebimento\", e.nome \"Fornecedor\","
                          " e.razao_social \"Razão Social\", r.certificado_sanitario \"Certificado Sanitário\""
                          " FROM norta_ven.recepcao_produto r"
                          " JOIN norta_ven.entidade e ON e.id_entidade = r.id_entidade"
                          " WHERE r.codigo_empresa = %1"
                          " ORDER BY r.data_recepcao DESC, r.id_recepcao_produto DESC")
        .arg(codigoEmpresa);
}

bool habilitadoUE(db::Database& db, const QVariant& codigoEmpresa)
{
    const db::Result r = db.exec(QStringLiteral("select habilitado_ue from norta_pec.parametros t "
                                                " where codigo_empresa = :codigo_empresa "),
                                 {{"codigo_empresa", codigoEmpresa}});
    return primeiroValor(r).toDouble() == 1;
}

InsumosLinha insumosLinha(db::Database& db, const QVariant& idLinhaProducao)
{
    // coalesce turns null flags into 0, so only a stored 1 sets either flag; a missing line gives
    // both false through the default struct.
    const db::Result r = db.exec(
        QStringLiteral("SELECT coalesce(controlar_insumo, 0) controlar_insumo, coalesce(producao_conjunta,0) "
                       "producao_conjunta FROM norta_pcp.linha_producao WHERE id_linha_producao = :id_linha_producao"),
        {{"id_linha_producao", idLinhaProducao}});
    if (r.rowCount() == 0)
        return {};
    return {r.value(0, 0).toDouble() == 1, r.value(0, 1).toDouble() == 1};
}

bool possuiEntradaProducao(db::Database& db, const QVariant& idTabelaPcp)
{
    // limit 1, since only existence matters.
    const db::Result r = db.exec(QStringLiteral("select 1 from norta_pcp.lote_entrada l "
                                                " where l.id_tabela_pcp = :id_tabela_pcp limit 1"),
                                 {{"id_tabela_pcp", idTabelaPcp}});
    return r.rowCount() > 0;
}

QList<int> turnosExistentes(db::Database& db)
{
    // Only shift ids 1 to 4 are returned, in ascending order, matching the four TURNO columns
    // atualizaTurnoItens accepts.
    const db::Result r = db.exec(QStringLiteral("SELECT t.id_turno_producao FROM norta_pcp.turno_producao t"
                                                " WHERE t.id_turno_producao BETWEEN 1 AND 4 ORDER BY 1"));
    QList<int> turnos;
    for (int row = 0; row < r.rowCount(); ++row)
        turnos << r.value(row, 0).toInt();
    return turnos;
}

void atualizaTurnoItens(db::Database& db, const QString& turno, int valor, const QVariant& idTabelaPcp)
{
    static const QStringList colunas = {"TURNO1", "TURNO2", "TURNO3", "TURNO4"};
    // Column names cannot be bound, so the name is upper-cased and checked against the four
    // allowed ones before it is written into the text: 'turno2' becomes TURNO2, and anything else
    // throws std::invalid_argument before any statement runs. In PostgreSQL the data-modifying
    // WITH clause runs even though the outer UPDATE never reads its RETURNING rows.
    const QString coluna = turno.toUpper();
    if (!colunas.contains(coluna))
        throw std::invalid_argument("shift column out of TURNO1..TURNO4");
    // Both tables in one statement, so that neither changes alone.
    db.exec(QStringLiteral("WITH itens AS (UPDATE norta_pcp.item_tabela_pcp SET %1 = :valor"
                           "                WHERE id_tabela_pcp = :id_tabela_pcp RETURNING 1)"
                           " UPDATE norta_pcp.ordem_producao SET %1 = :valor WHERE id_tabela_pcp = :id_tabela_pcp")
                .arg(coluna),
            {{"valor", valor}, {"id_tabela_pcp", idTabelaPcp}});
}

} // namespace pcp::editor
