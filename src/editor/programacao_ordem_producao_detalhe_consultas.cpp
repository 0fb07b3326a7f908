// The order editor's look-ups: the order's line at show, the family and
// the goods receipt typed or searched, and the shift boxes.

#include "programacao_ordem_producao_detalhe.h"

#include "editor_queries.h"
#include "editor_rules.h"
#include "data/order_codes.h"
#include "data/order_columns.h"
#include "tabs/aba_itens_produzir.h"
#include "tabs/aba_materia_prima.h"

#include "framework/pesquisa_global5.h"
#include "platform/db/blank.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"

namespace pcp::editor {

namespace {

// Runs the order editor's database look-ups. When a production line is shown, it checks that the
// line is active and copies the line's columns and derived origin into the header. A typed family
// code is checked against the line's process type, and the family's description, average weight,
// yield and id are then written. Total and net weight are recomputed from those values. A goods
// receipt is checked against the order's company and fills the supplier name. The two search
// buttons write the picked value in edit mode and then call the same exit check that typing
// triggers, so both paths share one validation.
const QString kFamiliaNaoCadastrada = QStringLiteral(
    "Atenção! Família de rendimento não cadastrada no Sistema, ou não pertence ao tipo de processo da linha de "
    "produção!");
const QString kFamiliaInativa = QStringLiteral("Atenção! Família Rendimento Inativa no sistema!");
const QString kFamiliaComItens =
    QStringLiteral("Operação não valida ! Exclua os dados dos Itens a produzir para localizar uma Famíla");
const QString kTituloAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kTituloAtencao = QStringLiteral("Atenção");
const QString kLinhaDesativada = QStringLiteral("Linha desativada!");
const QString kLinhaNaoCadastrada = QStringLiteral("Linha não Cadastrada no  Sistema!");
const QString kRecepcaoNaoCadastrada =
    QStringLiteral("Ordem de Recebimento não cadastrada ou não pertence a Empresa da Ordem de Produção!");

} // namespace

// ---- line ----------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::BuscaLinha()
{
    // Nothing is read unless the header is being edited and a line id is set.
    const QVariant idLinha = campo(data::tabela_pcp::ID_LINHA_PRODUCAO);
    if (!editando() || db::isBlank(idLinha))
        return;
    // The result's encontrada flag tells an unknown line from an inactive one, and the warning
    // text is chosen from it.
    const LinhaProducao linha = buscaLinha(session::Database1(), idLinha);
    // A rejected line clears both its id and its description, so the header does not keep a line
    // that failed the check.
    if (!linha.ativa()) {
        ui::dialogs().message(ui::MessageKind::Warning, linha.encontrada ? kLinhaDesativada : kLinhaNaoCadastrada,
                              ui::Button::Ok, kTituloAtencao);
        MainTable->setValue(data::tabela_pcp::ID_LINHA_PRODUCAO, QVariant());
        MainTable->setValue(QStringLiteral("DESCRICAO_LINHA"), QVariant());
        ui::abortSilently();
    }
    // Each pair copies one column of the line into the header column named by cabecalho.
    for (const ColunaDaLinha& c : colunasCopiadasDaLinha())
        escreve(c.cabecalho, linha.colunas.value(c.linha));
    const QString tipo = linha.colunas.value(QStringLiteral("tipo_processo")).toString();
    // The origin is derived from the line's process type, so it changes whenever the line changes.
    escreve(data::tabela_pcp::ORIGEM, data::origemDoTipoProcesso(tipo));
    HabilitaTabMateriaPrima();
    HabilitaTabEscala();
    HabilitaTabInsumos();
}

// ---- look-ups ----------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalhe::DBEdit1Exit()
{
    if (!editando())
        return;
    const QVariant codigo = campo(QStringLiteral("CODIGO_FAMILIA"));
    // An empty family is the save's to refuse, with its own message.
    if (db::isBlank(codigo))
        return;
    // The search is limited to the line's process type, so a family of another process reads as
    // not registered.
    const auto familia = buscaFamilia(session::Database1(), codigo, texto(data::linha_producao::TIPO_PROCESSO));
    // On a miss, every field derived from the family is cleared along with the code, so no stale
    // weight or yield remains; the method relies on abortSilently not returning here, since
    // familia is dereferenced below.
    if (!familia) {
        ui::dialogs().warning(kFamiliaNaoCadastrada);
        for (const char* field : {"DESCRICAO_FAMILIA", "PESO_MEDIO", "RENDIMENTO_TOTAL", "ID_FAMILIA", "CODIGO_FAMILIA"})
            MainTable->setValue(QLatin1String(field), QVariant());
        ui::abortSilently();
    }
    // An inactive family clears only the code and description, and focus returns to the code box
    // when it can take focus.
    if (!familia->ativa) {
        ui::dialogs().warning(kFamiliaInativa);
        MainTable->setValue(QStringLiteral("CODIGO_FAMILIA"), QVariant());
        MainTable->setValue(QStringLiteral("DESCRICAO_FAMILIA"), QVariant());
        if (DBEdit1->isVisible() && DBEdit1->isEnabled())
            DBEdit1->setFocus();
        ui::abortSilently();
    }
    // These values are written before AtualizaTotalPeso, which reads PESO_MEDIO and
    // RENDIMENTO_TOTAL back from the header.
    MainTable->setValue(QStringLiteral("DESCRICAO_FAMILIA"), familia->descricao);
    MainTable->setValue(QStringLiteral("PESO_MEDIO"), familia->pesoMedio);
    MainTable->setValue(QStringLiteral("RENDIMENTO_TOTAL"), familia->rendimentoTotal);
    MainTable->setValue(QStringLiteral("ID_FAMILIA"), familia->idFamilia);
    AtualizaTotalPeso();
}

void TF_ProgramacaoOrdemProducaoDetalhe::AtualizaTotalPeso()
{
    // The inputs are read from the header as doubles, so a blank quantity, weight or yield counts
    // as 0.
    const Pesos p = totalPeso(campo(QStringLiteral("QUANTIDADE")).toDouble(), campo(QStringLiteral("PESO_MEDIO")).toDouble(),
                              campo(QStringLiteral("RENDIMENTO_TOTAL")).toDouble());
    MainTable->setValue(QStringLiteral("PESO_TOTAL"), p.total);
    MainTable->setValue(QStringLiteral("PESO_LIQUIDO"), p.liquido);
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_familiaClick()
{
    // A new family is refused only while the items dataset is open with rows and a family is
    // already set; with no family or no items, the search goes ahead.
    if (Q_ItemTabelaPCP->isActive() && !Q_ItemTabelaPCP->isEmpty() && !db::isBlank(campo(QStringLiteral("CODIGO_FAMILIA")))) {
        ui::dialogs().message(ui::MessageKind::Error, kFamiliaComItens, ui::Button::Ok, kTituloAdvertencia);
        ui::abortSilently();
    }
    // A blank result leaves the header untouched.
    const QVariant codigo = framework::F_PesquisaGlobal5()->Open(
        pesquisaFamiliaSql(texto(data::linha_producao::TIPO_PROCESSO)), 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(codigo))
        return;
    // The header is put in edit mode before the code is written, so DBEdit1Exit, which returns
    // early unless editando(), validates the pick exactly as it would a typed code.
    MainTable->edit();
    MainTable->setValue(QStringLiteral("CODIGO_FAMILIA"), codigo);
    DBEdit1Exit();
}

void TF_ProgramacaoOrdemProducaoDetalhe::DBEditRecepcaoProdiutoExit()
{
    // The check runs only in edit mode with a receipt id present.
    const QVariant recepcao = campo(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    if (!editando() || db::isBlank(recepcao))
        return;
    // The receipt must belong to the order's company; fornecedor is empty when it does not.
    const auto fornecedor =
        fornecedorRecepcao(session::Database1(), campo(data::tabela_pcp::CODIGO_EMPRESA), recepcao);
    // A missing receipt only warns: value_or clears the supplier name, while the typed id stays in
    // place.
    if (!fornecedor)
        ui::dialogs().message(ui::MessageKind::Warning, kRecepcaoNaoCadastrada, ui::Button::Ok, kTituloAtencao);
    MainTable->setValue(QStringLiteral("NOME_FORNECEDOR"), fornecedor.value_or(QVariant()));
}

void TF_ProgramacaoOrdemProducaoDetalhe::b_pesquisarecepcaoClick()
{
    // The search opens only while both the receipt box and its panel are enabled.
    if (!DBEditRecepcaoProdiuto->isEnabled() || !Panel1->isEnabled())
        ui::abortSilently();
    // The company code goes through double to qint64, so the SQL builder gets an integer; for
    // example, 3.0 becomes 3.
    const QVariant recepcao = framework::F_PesquisaGlobal5()->Open(
        pesquisaRecepcaoSql(qint64(campo(data::tabela_pcp::CODIGO_EMPRESA).toDouble())), 1, 2, 1,
        framework::pgWordSearch);
    if (db::isBlank(recepcao))
        return;
    MainTable->edit();
    MainTable->setValue(QStringLiteral("ID_RECEPCAO_PRODUTO"), recepcao);
    DBEditRecepcaoProdiutoExit();
}

void TF_ProgramacaoOrdemProducaoDetalhe::chkTurnoClick(int turno, bool marcado)
{
    if (!editando())
        return;
    // Shift n maps to field TURNOn. For example, checking shift 2 passes TURNO2 with 1 for this
    // order, and unchecking it passes 0.
    AtualizaTurnoItens(QStringLiteral("TURNO%1").arg(turno), marcado ? 1 : 0, campo(data::tabela_pcp::ID_TABELA_PCP));
}

} // namespace pcp::editor
