/*
 * Pure decision functions for the order editor. Given the order's codes and a few line flags, they
 * choose the operation options, the situation to set on opening, which actions are enabled, the
 * tab order and captions, banner colours and search text. None touches the database or widgets;
 * the caller applies the results.
 */
#include "editor_rules.h"

#include "data/order_codes.h"

namespace pcp::editor {

// ---- operation -------------------------------------------------------------------

std::vector<OpcaoOperacao> opcoesOperacao(const OperacoesLinha& linha)
{
    // Options are added in the fixed order production, reprocess, reclassification, skipping those
    // the line does not allow, so indices depend on the line's flags.
    std::vector<OpcaoOperacao> opcoes;
    if (linha.producao)
        opcoes.push_back({data::operacao::Producao, QStringLiteral("Produção")});
    if (linha.reprocesso)
        opcoes.push_back({data::operacao::Reprocesso, QStringLiteral("Reprocesso")});
    if (linha.reclassificacao)
        opcoes.push_back({data::operacao::Reclassificacao, QStringLiteral("Reclassificação")});
    return opcoes;
}

int opcaoSelecionada(const std::vector<OpcaoOperacao>& opcoes, const QString& operacao, bool novo)
{
    if (opcoes.empty())
        return -1;
    // A new order always starts on the first option; an existing order whose operation is no
    // longer offered also falls back to 0.
    if (novo)
        return 0;
    for (int i = 0; i < int(opcoes.size()); ++i)
        if (opcoes[size_t(i)].valor == operacao)
            return i;
    return 0;
}

std::optional<QString> situacaoPorOperacao(const SituacaoPorOperacao& s)
{
    const QString& ativa = data::situacao::Ativa;
    // Opening a cancelled order must not bring it back to life.
    if (s.situacao == data::situacao::Cancelada)
        return std::nullopt;
    // Example: a production order with no closing and situation P gives Ativa; situation W, or an
    // order with a closing, gives nullopt.
    if (s.operacao == data::operacao::Producao)
        return s.semEncerramento && s.situacao != data::situacao::AgAprovacao ? std::optional(ativa) : std::nullopt;
    if (s.operacao == data::operacao::Reprocesso) {
        // Without workflow a reprocess order follows the production rule except that W is not
        // excluded; with workflow only a new order gets AgAprovacao, and an existing one gets
        // nullopt.
        if (!s.workflow)
            return s.semEncerramento ? std::optional(ativa) : std::nullopt;
        return s.novo ? std::optional(data::situacao::AgAprovacao) : std::nullopt;
    }
    return s.semEncerramento ? std::optional(ativa) : std::nullopt;
}

// ---- enabling --------------------------------------------------------------------

Habilitacao habilitacao(const EstadoOrdem& e)
{
    Habilitacao h;
    // Example: situation C with liberado false gives edicao false, encerrar true and
    // fechamentoManual false; situation X with liberado false is the only case that disables
    // encerrar.
    const bool fechadaOuCancelada = e.situacao == data::situacao::Concluida || e.situacao == data::situacao::Cancelada;
    h.edicao = !fechadaOuCancelada && !e.liberado;
    h.encerrar = !(e.situacao == data::situacao::Cancelada && !e.liberado);
    h.fechamentoManual = !fechadaOuCancelada;
    h.addItem = h.excluiItem = h.alterarTara = h.edicao;
    h.addMateria = h.excluiMateria = h.modificaMateria = h.edicao;

    // Only reprocess orders reach the rules below; other operations keep every item and material
    // flag equal to edicao.
    if (e.operacao != data::operacao::Reprocesso)
        return h;
    h.justificativaVisivel = true;
    const bool aprovada = e.situacao == data::situacao::Ativa || e.situacao == data::situacao::Concluida ||
                          e.situacao == data::situacao::Pausa;
    // Once approved through the workflow, a reprocess order keeps its lines.
    const bool bloqueia = aprovada && e.workflow;
    h.justificativaHabilitada = !bloqueia;
    h.addItem = h.alterarTara = h.excluiItem = !bloqueia;
    h.addMateria = h.excluiMateria = !bloqueia;
    // modificaMateria is cleared only here, so an approved workflow order that is not concluded
    // keeps the value edicao gave it.
    if (e.situacao == data::situacao::Concluida)
        h.addMateria = h.excluiMateria = h.modificaMateria = false;
    return h;
}

bool encerrarHabilitado(const QString& situacao, bool novo)
{
    // Among existing orders only Ativa and Concluida qualify, so a paused order gets a caption
    // from legendaEncerrar yet false here.
    return !novo && (situacao == data::situacao::Ativa || situacao == data::situacao::Concluida);
}

std::optional<QString> legendaEncerrar(const QString& situacao)
{
    if (situacao == data::situacao::Ativa || situacao == data::situacao::Pausa)
        return QStringLiteral("&Encerrar Produção");
    if (situacao == data::situacao::Concluida)
        return QStringLiteral("&Reativar Produção");
    return std::nullopt;
}

// ---- tabs ------------------------------------------------------------------------

std::optional<OrdemDasAbas> ordemAbas(const QString& origem, const QString& operacao)
{
    using enum Aba;
    // Checks run top to bottom, so offal production takes the EscalaAbate layout before the
    // general production/offal rule; an origin not listed, such as E, gives nullopt.
    if (origem == data::origem::Miudos && operacao == data::operacao::Producao)
        return OrdemDasAbas{{EscalaAbate, Sobra, Itens, Insumos, Fechamento}, EscalaAbate, false, true};
    if (origem == data::origem::Tendal)
        return OrdemDasAbas{{MateriaPrima, Itens, Insumos, Fechamento}, MateriaPrima, true, false};
    if (origem == data::origem::Producao || origem == data::origem::Miudos)
        return OrdemDasAbas{{MateriaPrima, Sobra, Itens, Insumos, Fechamento}, MateriaPrima, false, true};
    if (origem == data::origem::Industrializado)
        return OrdemDasAbas{{Itens, Sobra, MateriaPrima, Insumos, Fechamento}, Itens, false, true};
    if (origem == data::origem::BeneficiamentoExterno)
        return OrdemDasAbas{{Itens, Sobra, BeneficiamentoExterno, Insumos, Fechamento}, Itens, false, true};
    return std::nullopt;
}

OrdemDasAbas ordemAbasMixCorte()
{
    using enum Aba;
    return OrdemDasAbas{{MixCorte, MateriaPrima, Itens, Insumos, Fechamento}, MixCorte, true, false};
}

LegendasAbas legendasAbas(const QString& operacao)
{
    if (operacao == data::operacao::Producao || operacao == data::operacao::Reprocesso)
        return {QStringLiteral("I&tens a Produzir"), QStringLiteral("&Matéria-Prima")};
    return {QStringLiteral("Destino"), QStringLiteral("Origem")};
}

VisibilidadeInsumos visibilidadeInsumos(bool controlarInsumo, bool producaoConjunta)
{
    if (!controlarInsumo)
        return {};
    return {!producaoConjunta, producaoConjunta};
}

bool abaMateriaPrimaVisivel(int versaoControleEstoque, const QString& tipoProcesso, bool pesagem)
{
    // Version 2 with a Tendal line shows the tab even without weighing; every other case follows
    // pesagem.
    if (versaoControleEstoque == 2 && tipoProcesso == data::tipo_processo::Tendal)
        return true;
    return pesagem;
}

bool materiaPrimaManualVisivel(int versaoControleEstoque, const QString& formaEntradaPadrao)
{
    return versaoControleEstoque == 2 && formaEntradaPadrao == data::forma_entrada::Manual;
}

bool abaEscalaVisivel(const QString& tipoProcesso, const QString& operacao)
{
    return tipoProcesso == data::tipo_processo::Miudos && operacao == data::operacao::Producao;
}

// ---- banner, release, weights, lot flag ------------------------------------------------

std::optional<CoresBanner> coresBanner(const QString& situacaoTabelaPcp)
{
    // Compared with whole words, not the one-letter codes; any other text gives nullopt.
    if (situacaoTabelaPcp == u"Programada" || situacaoTabelaPcp == u"Desativada")
        return CoresBanner{QColor(Qt::gray), QColor(Qt::white)};
    if (situacaoTabelaPcp == u"Ativa")
        return CoresBanner{QColor(Qt::yellow), QColor(Qt::black)};
    if (situacaoTabelaPcp == u"Encerrada" || situacaoTabelaPcp == u"Fechada")
        return CoresBanner{QColor(Qt::darkGreen), QColor(Qt::white)};
    return std::nullopt;
}

TextoLiberacao textoLiberacao(bool liberado)
{
    if (liberado)
        return {QStringLiteral("&Desfazer Liberação"), QStringLiteral("Voltar OP para Digitação")};
    return {QStringLiteral("&Liberar OP"), QStringLiteral("Liberar a OP para a Produção")};
}

Pesos totalPeso(double quantidade, double pesoMedio, double rendimentoTotal)
{
    // Example: quantity 10 at average weight 2.5 gives a total of 25, and a yield of 80 gives 0.8
    // * 25 = 20.
    const double total = quantidade * pesoMedio;
    return {total, rendimentoTotal / 100 * total};
}

FlagLoteAbate flagLoteAbate(const LinhaLoteAbate& linha, bool abaMateriaPrimaVisivel, bool ordemNova)
{
    // Three values in order: all false without lot labels or without the raw-material tab; true,
    // true, false when the line is not per order; per order, the second value is the line's
    // default for a new order and nullopt for an existing one.
    if (!linha.loteAbateEtiqueta || !abaMateriaPrimaVisivel)
        return {false, false, false};
    if (!linha.porOrdem)
        return {true, true, false};
    if (ordemNova)
        return {true, linha.padraoPorOrdem, true};
    return {true, std::nullopt, true};
}

// ---- search statements ---------------------------------------------------------------

QString pesquisaFamiliaSql(const QString& tipoProcesso)
{
    QString sql = QStringLiteral(
        "SELECT /*PRG# 7174*/ codigo_familia \"Código\", descricao \"Descrição\", rendimento_total "
        "\"Rendimento %\", CASE ativo WHEN 1 THEN 'Sim' ELSE 'Não' END \"Ativo\" FROM norta_pcp.familia "
        "where ativo = 1");
    // Only the two known letters ever reach the text.
    if (tipoProcesso == data::tipo_processo::Desossa)
        sql += QStringLiteral(" AND TIPO_PROCESSO  = 'D'");
    else if (tipoProcesso == data::tipo_processo::Miudos)
        sql += QStringLiteral(" AND TIPO_PROCESSO  = 'M'");
    // Any other process type adds no type filter, so the search lists active families of every
    // type.
    return sql;
}

} // namespace pcp::editor
