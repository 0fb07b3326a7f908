/*
 * Edits one hand-added input row on the grid dialog's MainTable: a product of the order and a
 * material it consumes. The opener fills ordem with callbacks. The dialog reads the order header
 * through cabecalho, checks the row with temProduto and temMaterial, and calls atualizaInsumos
 * after each post. Typing a code and picking one in a look-up both end in the same exit check,
 * which writes the description columns back into the row. A product proposed in codigo_produto is
 * written and checked on show, and focus then moves on to the material.
 */
#include "programacao_ordem_producao_detalhe_insumos.h"

#include "data/order_columns.h"
#include "editor/editor_controls.h"
#include "framework/pesquisa_global5.h"
#include "lines/line_controls.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/session.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace pcp::lines {

namespace {

const QString kProdutoForaDaOrdem =
    QStringLiteral("ATENÇÃO! Este produto não está relacionado na lista de \"Produtos a Produzir\".");
const QString kMaterialRepetido = QStringLiteral("ATENÇÃO! Material já relacionado como insumo para o produto ");

// Turns a numeric variant into a whole number for SQL text. For example, 45.0 gives 45, and a null
// or non-numeric value gives 0.
qint64 numero(const QVariant& v) { return qint64(v.toDouble()); }

} // namespace

TF_ProgramacaoOrdemProducaoDetalheInsumos::TF_ProgramacaoOrdemProducaoDetalheInsumos(QWidget* parent)
    : TF_DetailGrid5(parent)
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheInsumos"));
    setWindowTitle(QStringLiteral("Programação Ordem Produção Detalhe Insumos"));
    auto* g = new QGridLayout(body());
    // Places one look-up row in columns 0 to 3: label, code field, "..." button and description
    // text. It also makes F3 in the field press the button.
    const auto linha = [&](int row, const QString& rotulo, ui::DBEdit* edit, QToolButton* botao,
                           editor::DBText* descricao) {
        g->addWidget(new QLabel(rotulo, body()), row, 0);
        g->addWidget(edit, row, 1);
        g->addWidget(botao, row, 2);
        g->addWidget(descricao, row, 3);
        pesquisaComF3(edit, botao);
    };
    edtCodigoProduto = new ui::DBEdit(QStringLiteral("edtCodigoProduto"), body());
    btnProduto = botaoPesquisa(QStringLiteral("btnProduto"), body());
    lblProduto = new editor::DBText(QStringLiteral("lblProduto"), body());
    linha(0, QStringLiteral("Produto"), edtCodigoProduto, btnProduto, lblProduto);
    edtCodigoMaterial = new ui::DBEdit(QStringLiteral("edtCodigoMaterial"), body());
    btnMaterial = botaoPesquisa(QStringLiteral("btnMaterial"), body());
    lblMaterial = new editor::DBText(QStringLiteral("lblMaterial"), body());
    linha(1, QStringLiteral("Material"), edtCodigoMaterial, btnMaterial, lblMaterial);
    // Column 3 (the descriptions) takes the spare width and row 2 the spare height, so both rows
    // stay at the top.
    g->setColumnStretch(3, 1);
    g->setRowStretch(2, 1);
    resize(620, 160);
    FirstTabField = edtCodigoProduto;

    // The exit handlers and the buttons share the same checks. The button handlers run through
    // ui::guard.
    edtCodigoProduto->onExit = [this] { edtCodigoProdutoExit(); };
    edtCodigoMaterial->onExit = [this] { edtCodigoMaterialExit(); };
    connect(btnProduto, &QToolButton::clicked, this, ui::guard([this] { btnProdutoClick(); }));
    connect(btnMaterial, &QToolButton::clicked, this, ui::guard([this] { btnMaterialClick(); }));
}

// Gives null while there is no open, non-empty dataset or no such field, so the checks can run
// before any data is bound.
QVariant TF_ProgramacaoOrdemProducaoDetalheInsumos::insumo(const QString& field) const
{
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty() || !MainTable->hasField(field))
        return {};
    return MainTable->value(field);
}

// A Browse row is put into Edit before the write. Rows already in Insert or Edit are written as
// they are, even with an unchanged value.
void TF_ProgramacaoOrdemProducaoDetalheInsumos::escreve(const QString& field, const QVariant& value)
{
    if (MainTable->state() == db::DatasetState::Browse)
        MainTable->edit();
    MainTable->setValue(field, value);
}

bool TF_ProgramacaoOrdemProducaoDetalheInsumos::conjunta() const
{
    // Joint production means the header's PRODUCAO_CONJUNTA is 1. Without a cabecalho callback the
    // order counts as not joint.
    return ordem.cabecalho && ordem.cabecalho(QStringLiteral("PRODUCAO_CONJUNTA")).toDouble() == 1;
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::FormShow()
{
    edtCodigoProduto->bind(MainTable, QStringLiteral("CODIGO_PRODUTO"));
    lblProduto->bind(MainTable, QStringLiteral("PRODUTO"));
    edtCodigoMaterial->bind(MainTable, QStringLiteral("CODIGO_MATERIAL"));
    lblMaterial->bind(MainTable, QStringLiteral("MATERIAL"));
    TF_DetailGrid5::FormShow();
    // In a joint-production order the product field and its button are locked, so the row keeps
    // the product it has or the one the opener proposes.
    habilita(edtCodigoProduto, !conjunta());
    btnProduto->setEnabled(!conjunta());
    // Without a proposed product the row stays as the base show left it.
    if (codigo_produto.trimmed().isEmpty())
        return;
    // Writes the proposed product and runs the same check as leaving the field, which fills the
    // sequence and name or rejects the product. Focus then goes to the material.
    escreve(QStringLiteral("CODIGO_PRODUTO"), codigo_produto);
    edtCodigoProdutoExit();
    edtCodigoMaterial->setFocus();
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::Grava()
{
    // The order editor refreshes its inputs only after the base Grava has returned.
    TF_DetailGrid5::Grava();
    if (ordem.atualizaInsumos)
        ordem.atualizaInsumos();
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::edtCodigoProdutoExit()
{
    const QVariant codigo = insumo(QStringLiteral("CODIGO_PRODUTO"));
    // An empty code clears the name and does no look-up.
    if (db::isBlank(codigo)) {
        escreve(QStringLiteral("PRODUTO"), QVariant());
        return;
    }
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ sequencial_produto, descricao FROM norta_ven.produto"
                       " WHERE codigo_produto = CAST(:codigo_produto AS bigint)"),
        {{"codigo_produto", codigo}});
    // An unknown code stores sequence 0, which is then passed to temProduto like any other
    // sequence.
    const QVariant sequencial = r.rowCount() > 0 ? r.value(0, 0) : QVariant(0);
    escreve(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencial);
    // A product outside the order's products, or a dialog with no temProduto, shows the message,
    // returns focus to the field and stops. SEQUENCIAL_PRODUTO keeps the value just written.
    if (!ordem.temProduto || !ordem.temProduto(sequencial)) {
        ui::dialogs().information(kProdutoForaDaOrdem);
        edtCodigoProduto->setFocus();
        ui::abortSilently();
    }
    escreve(QStringLiteral("PRODUTO"), r.rowCount() > 0 ? r.value(0, 1) : QVariant());
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::edtCodigoMaterialExit()
{
    const QVariant material = insumo(QStringLiteral("CODIGO_MATERIAL"));
    // Codes of 0, negative codes and blank codes (a blank reads as 0) clear the name without a
    // look-up.
    if (material.toDouble() <= 0) {
        escreve(QStringLiteral("MATERIAL"), QVariant());
        return;
    }
    // When temMaterial reports this material as already an input of the row's product, the message
    // ends with the product's code, a hyphen and its name. The check stops before the name is
    // read. Without a temMaterial callback there is no duplicate check.
    if (ordem.temMaterial && ordem.temMaterial(insumo(QStringLiteral("SEQUENCIAL_PRODUTO")), material)) {
        ui::dialogs().information(kMaterialRepetido + insumo(QStringLiteral("CODIGO_PRODUTO")).toString() + "-" +
                                  insumo(QStringLiteral("PRODUTO")).toString());
        edtCodigoMaterial->setFocus();
        ui::abortSilently();
    }
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ nome, codigo_unidade_medida FROM norta_mat.material"
                       " WHERE codigo_material = CAST(:codigo_material AS bigint)"),
        {{"codigo_material", material}});
    // An unknown material clears the name but leaves the unit as it was.
    escreve(QStringLiteral("MATERIAL"), r.rowCount() > 0 ? r.value(0, 0) : QVariant());
    if (r.rowCount() > 0)
        escreve(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), r.value(0, 1));
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::btnProdutoClick()
{
    edtCodigoProduto->setFocus();
    // Lists each distinct product that appears on the PCP items of the header's ID_TABELA_PCP.
    const QString sql =
        QStringLiteral("SELECT /*PRG# 7174*/ DISTINCT p.codigo_produto AS \"Código\", p.descricao AS \"Descrição\"\n"
                       "  FROM norta_pcp.item_tabela_pcp i\n"
                       "  JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
                       " WHERE i.id_tabela_pcp = %1")
            .arg(numero(ordem.cabecalho(data::tabela_pcp::ID_TABELA_PCP)));
    // A cancelled or empty choice leaves the row untouched.
    const QVariant codigo = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(codigo))
        return;
    // The chosen code goes through the same check as a typed one.
    escreve(QStringLiteral("CODIGO_PRODUTO"), codigo);
    edtCodigoProdutoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheInsumos::btnMaterialClick()
{
    edtCodigoMaterial->setFocus();
    // Materials not blocked (their latest blocking entry is not a block) and
    // not yet inputs of the order (of the row's product, when it has one).
    const QVariant sequencial = insumo(QStringLiteral("SEQUENCIAL_PRODUTO"));
    // The product filter is added only for a row with a non-zero product sequence. Otherwise, a
    // material that is an input of any product of the order is left out.
    const QString doProduto =
        db::isBlank(sequencial) || sequencial.toDouble() == 0
            ? QString()
            : QStringLiteral(" AND x.sequencial_produto = %1").arg(numero(sequencial));
    // The latest blocking entry decides: entries B then D list the material, and D then B hide it.
    // A material with no history falls back to 'D' and is listed.
    const QString sql =
        QStringLiteral("SELECT /*PRG# 7174*/ m.codigo_material AS \"Código\", m.nome AS \"Descrição\","
                       " m.codigo_unidade_medida AS \"Und\"\n"
                       "  FROM norta_mat.material m\n"
                       " WHERE coalesce((SELECT h.tipo FROM norta_mat.historico_bloqueio_material h\n"
                       "                  WHERE h.codigo_material = m.codigo_material\n"
                       "                  ORDER BY h.id_historico_bloqueio_material DESC LIMIT 1), 'D') <> 'B'\n"
                       "   AND NOT EXISTS (SELECT 1 FROM norta_pcp.item_tabela_pcp_insumo x\n"
                       "                    WHERE x.id_tabela_pcp = %1 AND x.codigo_material = m.codigo_material%2)")
            .arg(numero(ordem.cabecalho(data::tabela_pcp::ID_TABELA_PCP)))
            .arg(doProduto);
    const QVariant codigo = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(codigo))
        return;
    // The unit is written before the code. The exit check then reads the name and, for a known
    // material, writes the unit again.
    const QVariant unidade = session::Database1()
                                 .exec(QStringLiteral("SELECT codigo_unidade_medida FROM norta_mat.material"
                                                      " WHERE codigo_material = CAST(:codigo AS bigint)"),
                                       {{"codigo", codigo}})
                                 .value(0, 0);
    escreve(QStringLiteral("CODIGO_UNIDADE_MEDIDA"), unidade);
    escreve(QStringLiteral("CODIGO_MATERIAL"), codigo);
    edtCodigoMaterialExit();
}

} // namespace pcp::lines
