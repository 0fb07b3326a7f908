/*
 * Edits one product item of a production order on the grid dialog's MainTable: product, sales
 * order, lot, process step, label dates and layouts, weight and piece limits. Each code field has
 * an exit check and a "..." look-up. Each look-up writes the choice and runs that field's exit
 * check, which looks the code up, writes descriptions through escreve and may stop with a message.
 * FormShow binds the controls and opens the line, parameter and product queries. It then applies
 * the enable rules in a fixed order, with regraBloqueio and regraContraMarca last. The order
 * editor is reached through the ordem callbacks and cabecalho.
 */
#include "programacao_ordem_producao_detalhe_item.h"

#include "line_controls.h"
#include "line_lookups.h"

#include "data/order_codes.h"
#include "data/order_columns.h"
#include "editor/editor_controls.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/blank.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "session/norta_services.h"
#include "session/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::lines {

namespace {

// Two values match when both or neither are blank and their text is equal. So 5 and "5" match, but
// a blank never matches a non-blank even when both read as the same text.
bool mesmo(const QVariant& a, const QVariant& b) { return db::isBlank(a) == db::isBlank(b) && a.toString() == b.toString(); }

// Line origins a product may have to be produced here. The list is kept as SQL text so it serves
// both the search filter and the quoted contains() test in verificaOrigemProducao.
const QString kOrigensProducao = QStringLiteral("'P', 'M', 'E', 'I', 'T'");
const QString kProdutoInexistenteOv = QStringLiteral("Produto inexistente nesta ordem de venda !");
const QString kOrdemExpedida = QStringLiteral("Operação não Permitida!\r\nOrdem de Venda Expedida.");

// Message for an inactive layout, with its id shown as a whole number.
QString layoutInativo(const QVariant& id)
{
    return "O Layout (" + QString::number(id.toLongLong()) + ") encontra-se inativo! Por favor, verifique! ";
}

ui::DBEdit* campo(const QString& name, QWidget* parent)
{
    return new ui::DBEdit(name, parent);
}

// Gives one row per product code with every default copiaDoProduto copies. tara_embalagem is
// individual packaging times pack quantity plus collective packaging, each null read as 0: 0.05 ×
// 10 + 0.4 gives 0.9. registro_rotulo takes the company's lowest label registration for the
// product, else the product's own.
const char* const kProduto = R"SQL(SELECT /*PRG# 7174*/ p.sequencial_produto, p.descricao, p.dias_validade, p.peso_bruto,
       p.quantidade_caixa_pallet, p.sequencial_linha, l.codigo_linha, l.origem AS origem_linha, p.rendimento_padrao,
       p.fator_rastreabilidade_desossa, p.limite_peso_minimo, p.limite_peso_maximo, p.quantidade_minima_pecas,
       p.quantidade_maxima_pecas, p.id_ficha_tecnica, p.forma_movimentacao, p.enderecar_automaticamente,
       p.id_endereco_almoxarifado, p.id_camara, c.codigo_camara, c.descricao AS descricao_camara,
       e.descricao AS descricao_endereco, e.busca AS codigo_endereco, p.formato_padrao_data, p.id_idioma_etiqueta,
       p.id_layout_test_padrao, p.id_layout_test_secundario, p.id_layout_etq_interna, p.id_layout_etq_interna_sec,
       p.id_layout_etq_pallet, m.id_layout_exp, m.situacao, lay.descricao AS desc_layout, coalesce(lay.ativo, 0) AS ativo,
       coalesce(p.embalagem_individual, 0) * coalesce(p.quantidade_embalagem, 0) + coalesce(p.embalagem_coletiva, 0)
         AS tara_embalagem,
       coalesce(p.tara_gancheira, 0) + coalesce(p.tara_carretilha, 0) + coalesce(p.tara_vara, 0) AS tara_terciaria,
       emb.peso AS tara_caixa,
       coalesce((SELECT r.registro_rotulo FROM norta_ven.produto_registro_rotulo r
                  WHERE r.sequencial_produto = p.sequencial_produto AND r.codigo_empresa = :codigo_empresa
                  ORDER BY r.registro_rotulo LIMIT 1), p.registro_rotulo) AS registro_rotulo,
       coalesce(p.calcula_validade_sobre, 'E') AS calcula_validade_sobre, m.tipo_material
  FROM norta_ven.produto p
  LEFT JOIN norta_ven.linha l ON l.sequencial_linha = p.sequencial_linha
  LEFT JOIN norta_mat.material m ON m.codigo_material = p.codigo_material
  LEFT JOIN norta_ven.layout_exp lay ON lay.id_layout_exp = m.id_layout_exp
  LEFT JOIN norta_mat.camara c ON c.id_camara = p.id_camara
  LEFT JOIN norta_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = p.id_endereco_almoxarifado
  LEFT JOIN norta_ven.embalagem emb ON emb.id_embalagem = p.id_embalagem
 WHERE p.codigo_produto = CAST(:codigo_produto AS bigint))SQL";

// The label languages of a product: its own and those of its plant settings.
const char* const kIdiomas = R"SQL(SELECT /*PRG# 7174*/ i.id_idioma, i.descricao FROM norta_pcp.idioma i
 WHERE i.id_idioma IN (SELECT x.id_idioma FROM norta_ven.produto_pcp x WHERE x.sequencial_produto = :sequencial_produto
                       UNION SELECT p.id_idioma_etiqueta FROM norta_ven.produto p
                              WHERE p.sequencial_produto = :sequencial_produto)
 ORDER BY i.id_idioma)SQL";

} // namespace

TF_ProgramacaoOrdemProducaoDetalheItem::TF_ProgramacaoOrdemProducaoDetalheItem(QWidget* parent)
    : TF_DetailGrid5(parent),
      Q_Produto(new db::Query(&session::Database1(), QStringLiteral("Q_Produto"), this)),
      Q_Parametros(new db::Query(&session::Database1(), QStringLiteral("Q_Parametros"), this)),
      Q_Linha(new db::Query(&session::Database1(), QStringLiteral("Q_Linha"), this)),
      Q_Layout_Exp_OV(new db::Query(&session::Database1(), QStringLiteral("Q_Layout_Exp_OV"), this)),
      Q_Valida_Produto(new db::Query(&session::Database1(), QStringLiteral("Q_Valida_Produto"), this)),
      Q_Idioma(new db::Query(&session::Database1(), QStringLiteral("Q_Idioma"), this))
{
    setObjectName(QStringLiteral("F_ProgramacaoOrdemProducaoDetalheItem"));
    setWindowTitle(QStringLiteral("Itens Ordem de Produção"));
    // Each query gets its SQL once here and is later closed, given parameters and reopened as the
    // rules need.
    Q_Produto->setSql(QString::fromUtf8(kProduto));
    Q_Parametros->setSql(QStringLiteral(
        "SELECT /*PRG# 7174*/ lote_producao, percentual_variacao_peso, informar_layout_reprocesso,"
        " filtrar_ordem_venda_linha, exibir_fator_ficha FROM norta_pcp.parametros WHERE codigo_empresa = :codigo_empresa"));
    Q_Linha->setSql(QStringLiteral(
        "SELECT /*PRG# 7174*/ codigo_empresa, informar_qtde_pecas, permite_informar_dias_validade"
        "  FROM norta_pcp.linha_producao WHERE id_linha_producao = :id_linha_producao"));
    Q_Layout_Exp_OV->setSql(QStringLiteral(
        "SELECT /*PRG# 7174*/ i.layout_testeira, l.descricao AS descricao_layout, l.ativo"
        "  FROM norta_ven.ordem_venda_item i JOIN norta_ven.layout_exp l ON l.id_layout_exp = i.layout_testeira"
        " WHERE i.id_ordem_venda = :id_ordem_venda AND i.sequencial_produto = :sequencial_produto"));
    Q_Valida_Produto->setSql(QStringLiteral(
        "SELECT /*PRG# 7174*/ l.produto_exportacao FROM norta_ven.produto p"
        "  JOIN norta_ven.linha l ON l.sequencial_linha = p.sequencial_linha"
        " WHERE p.codigo_produto = CAST(:codigo_produto AS bigint)"));
    Q_Idioma->setSql(QString::fromUtf8(kIdiomas));
    resize(760, 560);

    auto* layout = new QVBoxLayout(body());
    auto* cabecalho = new QWidget(body());
    cabecalho->setObjectName(QStringLiteral("Panel1"));
    criaCabecalho(cabecalho);
    layout->addWidget(cabecalho);
    PageControl1 = new QTabWidget(body());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Adds a named page to PageControl1 and returns it for the caller to fill.
    const auto pagina = [this](const QString& name, const QString& caption) {
        auto* p = new QWidget(PageControl1);
        p->setObjectName(name);
        PageControl1->addTab(p, caption);
        return p;
    };
    criaDetalhes(pagina(QStringLiteral("TabDetalhes"), QStringLiteral("&Detalhes")));
    criaParametros(pagina(QStringLiteral("TabParametrosAdicionais"), QStringLiteral("&Parâmetros Adicionais")));
    TabLayout = pagina(QStringLiteral("TabLayout"), QStringLiteral("&Layout Etiquetas"));
    criaLayout(TabLayout);
    TabFichaTecnica = pagina(QStringLiteral("TabFichaTecnica"), QStringLiteral("&Ficha Técnica"));
    layout->addWidget(PageControl1, 1);
    // Handlers are hooked only after every control on every page exists, because ligaCampos
    // touches controls on all of them.
    ligaCampos();
    FirstTabField = DBEdit4;
}

TF_ProgramacaoOrdemProducaoDetalheItem::~TF_ProgramacaoOrdemProducaoDetalheItem() = default;

// ---- construction -----------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheItem::criaCabecalho(QWidget* painel)
{
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(4, 4, 4, 4);
    // One look-up row: label, field, "..." button, and a description spanning columns 3 to 5. F3
    // in the field presses the button.
    const auto linhaPesquisa = [&](int row, QLabel* rotulo, ui::DBEdit* edit, QToolButton* botao,
                                   editor::DBText* descricao) {
        g->addWidget(rotulo, row, 0);
        g->addWidget(edit, row, 1);
        g->addWidget(botao, row, 2);
        g->addWidget(descricao, row, 3, 1, 3);
        pesquisaComF3(edit, botao);
    };
    DBEdit4 = campo(QStringLiteral("DBEdit4"), painel);
    b_produto = botaoPesquisa(QStringLiteral("b_produto"), painel);
    lblNomeProduto = new editor::DBText(QStringLiteral("lblNomeProduto"), painel);
    linhaPesquisa(0, new QLabel(QStringLiteral("Produto"), painel), DBEdit4, b_produto, lblNomeProduto);
    DBEdit17 = campo(QStringLiteral("DBEdit17"), painel);
    Label5 = new QLabel(QStringLiteral("Ordem Venda"), painel);
    Label5->setObjectName(QStringLiteral("Label5"));
    b_contrato = botaoPesquisa(QStringLiteral("b_contrato"), painel);
    lblDescricaoOrdemVenda = new editor::DBText(QStringLiteral("lblDescricaoOrdemVenda"), painel);
    linhaPesquisa(1, Label5, DBEdit17, b_contrato, lblDescricaoOrdemVenda);
    DBEdit1 = campo(QStringLiteral("DBEdit1"), painel);
    b_lote = botaoPesquisa(QStringLiteral("b_lote"), painel);
    lblDescricaoLote = new editor::DBText(QStringLiteral("lblDescricaoLote"), painel);
    linhaPesquisa(2, new QLabel(QStringLiteral("Lote"), painel), DBEdit1, b_lote, lblDescricaoLote);

    lblPrioridadeProducao = new QLabel(QStringLiteral("Prioridade Produção"), painel);
    edtPrioridadeProducao = campo(QStringLiteral("edtPrioridadeProducao"), painel);
    g->addWidget(lblPrioridadeProducao, 3, 0);
    g->addWidget(edtPrioridadeProducao, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade a Produzir"), painel), 3, 3);
    DBEdit12 = campo(QStringLiteral("DBEdit12"), painel);
    g->addWidget(DBEdit12, 3, 4);

    // Unit type is U for units or P for kilos. mostraTolerancia shows the tolerance only for P.
    AdrockDBRadioGroup2 = new editor::DBRadioGroup(QStringLiteral("AdrockDBRadioGroup2"), QString(), painel);
    AdrockDBRadioGroup2->setItems({{QStringLiteral("U"), QStringLiteral("Unidade")},
                                   {QStringLiteral("P"), QStringLiteral("Quilos")}});
    DBRadioSituacao = new editor::DBRadioGroup(QStringLiteral("DBRadioSituacao"), QStringLiteral("Situação"), painel);
    DBRadioSituacao->setItems({{data::situacao::Ativa, QStringLiteral("Ativa")},
                               {data::situacao::Concluida, QStringLiteral("Concluída")},
                               {data::situacao::Pausa, QStringLiteral("Pausa")}});
    // Both radio groups sit in column 6 beside the look-up rows, spanning rows 0–1 and 2–4.
    g->addWidget(AdrockDBRadioGroup2, 0, 6, 2, 1);
    g->addWidget(DBRadioSituacao, 2, 6, 3, 1);

    pnlProcesso = new QWidget(painel);
    pnlProcesso->setObjectName(QStringLiteral("pnlProcesso"));
    auto* processo = new QHBoxLayout(pnlProcesso);
    processo->setContentsMargins(0, 0, 0, 0);
    edtProcesso = campo(QStringLiteral("edtProcesso"), pnlProcesso);
    btnProcesso = botaoPesquisa(QStringLiteral("btnProcesso"), pnlProcesso);
    lblDescricaoProcesso = new editor::DBText(QStringLiteral("lblDescricaoProcesso"), pnlProcesso);
    processo->addWidget(new QLabel(QStringLiteral("Processo"), pnlProcesso));
    processo->addWidget(edtProcesso);
    processo->addWidget(btnProcesso);
    processo->addWidget(lblDescricaoProcesso, 1);
    pesquisaComF3(edtProcesso, btnProcesso);
    // The process row spans the header. FormShow hides it unless the production line has steps.
    g->addWidget(pnlProcesso, 4, 0, 1, 6);
}

void TF_ProgramacaoOrdemProducaoDetalheItem::criaDetalhes(QWidget* pagina)
{
    auto* g = new QGridLayout(pagina);
    int linha = 0;
    // Adds a label at the current grid row in the given column and the widget beside it. It
    // returns the label so a caller can keep it.
    const auto par = [&](const QString& rotulo, QWidget* w, int coluna) {
        auto* l = new QLabel(rotulo, pagina);
        g->addWidget(l, linha, coluna);
        g->addWidget(w, linha, coluna + 1);
        return l;
    };
    DBDateProducao = new ui::DBDateEdit(QStringLiteral("DBDateProducao"), pagina);
    par(QStringLiteral("Data Produção"), DBDateProducao, 0);
    DBDateEtiqueta = new ui::DBDateEdit(QStringLiteral("DBDateEtiqueta"), pagina);
    par(QStringLiteral("Data Etiqueta"), DBDateEtiqueta, 2);
    ++linha;
    edtContraMarca = campo(QStringLiteral("edtContraMarca"), pagina);
    edtContraMarca->setValidator(new editor::UpperCaseValidator(edtContraMarca));
    btnContraMarca = botaoPesquisa(QStringLiteral("btnContraMarca"), pagina);
    btnContraMarca->setToolTip(QStringLiteral("Adicionar Contra Marca"));
    pesquisaComF3(edtContraMarca, btnContraMarca);
    par(QStringLiteral("Contra Marca"), edtContraMarca, 0);
    g->addWidget(btnContraMarca, linha, 2);
    DBComboBox1 = new ui::DBComboBox(QStringLiteral("DBComboBox1"), pagina);
    // Date formats offered for the label. On a new item, the product's FORMATO_PADRAO_DATA
    // replaces the choice when the product has one.
    DBComboBox1->addItems({QStringLiteral("DD/MM/YYYY"), QStringLiteral("DD/MM/YY"), QStringLiteral("MM/DD/YYYY"),
                           QStringLiteral("MM/YYYY"), QStringLiteral("YYYY/MM"), QStringLiteral("YYYY/MM/DD")});
    par(QStringLiteral("Formato Data Etiqueta"), DBComboBox1, 3);
    ++linha;
    cbImprimeDataProducao = new ui::DBCheckBox(QStringLiteral("cbImprimeDataProducao"), pagina);
    cbImprimeDataProducao->setText(QStringLiteral("Imprime Data de Produção"));
    cbImprimeValidade = new ui::DBCheckBox(QStringLiteral("cbImprimeValidade"), pagina);
    cbImprimeValidade->setText(QStringLiteral("Imprime Validade"));
    g->addWidget(cbImprimeDataProducao, linha, 0, 1, 2);
    g->addWidget(cbImprimeValidade, linha, 2, 1, 2);
    ++linha;
    spnDiasValidade = campo(QStringLiteral("spnDiasValidade"), pagina);
    par(QStringLiteral("Dias Validade"), spnDiasValidade, 0);
    lbDataValidade = new QLabel(pagina);
    lbDataValidade->setObjectName(QStringLiteral("lbDataValidade"));
    g->addWidget(lbDataValidade, linha, 2, 1, 2);
    ++linha;
    DBEdit18 = campo(QStringLiteral("DBEdit18"), pagina);
    par(QStringLiteral("Rastreabilidade"), DBEdit18, 0);
    AdrockDBDateTimeEdit4 = new ui::DBDateEdit(QStringLiteral("AdrockDBDateTimeEdit4"), pagina);
    par(QStringLiteral("Data Abate"), AdrockDBDateTimeEdit4, 2);
    ++linha;
    PnlImprimeDataAbate = new QWidget(pagina);
    PnlImprimeDataAbate->setObjectName(QStringLiteral("PnlImprimeDataAbate"));
    auto* pnl = new QHBoxLayout(PnlImprimeDataAbate);
    pnl->setContentsMargins(0, 0, 0, 0);
    cbImprimirDataAbateReprocesso = new ui::DBCheckBox(QStringLiteral("cbImprimirDataAbateReprocesso"), PnlImprimeDataAbate);
    cbImprimirDataAbateReprocesso->setText(
        QStringLiteral("Imprime data abate na saída da produção para ordens de reprocesso"));
    pnl->addWidget(cbImprimirDataAbateReprocesso);
    g->addWidget(PnlImprimeDataAbate, linha, 0, 1, 4);
    ++linha;
    DBEdit5 = campo(QStringLiteral("DBEdit5"), pagina);
    // The tolerance label is kept so mostraTolerancia can hide it together with its field.
    lblTolerancia = par(QStringLiteral("Tolerância"), DBEdit5, 0);
    lblTolerancia->setObjectName(QStringLiteral("lblTolerancia"));
    edtCodigoLogistica = campo(QStringLiteral("edtCodigoLogistica"), pagina);
    par(QStringLiteral("Código Logística"), edtCodigoLogistica, 2);
    ++linha;
    cbIMPRIME_RASTREABILIDADE = new ui::DBCheckBox(QStringLiteral("cbIMPRIME_RASTREABILIDADE"), pagina);
    cbIMPRIME_RASTREABILIDADE->setText(QStringLiteral("Imprime Rastreabilidade"));
    g->addWidget(cbIMPRIME_RASTREABILIDADE, linha, 0, 1, 2);
    DBEdit20 = campo(QStringLiteral("DBEdit20"), pagina);
    par(QStringLiteral("SIF"), DBEdit20, 2);
    ++linha;
    DBEdit21 = campo(QStringLiteral("DBEdit21"), pagina);
    // The label registration comes from the product in copiaDoProduto. FormShow sets it read-only
    // again after enabling the body.
    DBEdit21->setReadOnly(true);
    par(QStringLiteral("Registro Rótulo"), DBEdit21, 0);
    ++linha;
    DBMemoObservacao = new ui::DBMemo(QStringLiteral("DBMemoObservacao"), pagina);
    par(QStringLiteral("Observação"), DBMemoObservacao, 0);
    // The stretch row below the last pair keeps the fields packed at the top.
    g->setRowStretch(linha + 1, 1);
}

void TF_ProgramacaoOrdemProducaoDetalheItem::criaParametros(QWidget* pagina)
{
    auto* g = new QGridLayout(pagina);
    rgSexo = new editor::DBRadioGroup(QStringLiteral("rgSexo"), QStringLiteral("Sexo"), pagina);
    rgSexo->setItems({{QStringLiteral("M"), QStringLiteral("Macho")}, {QStringLiteral("F"), QStringLiteral("Fêmea")}});
    g->addWidget(rgSexo, 0, 0, 2, 2);
    edtDiasCongelamento = campo(QStringLiteral("edtDiasCongelamento"), pagina);
    g->addWidget(new QLabel(QStringLiteral("Dias Congelamento"), pagina), 0, 2);
    g->addWidget(edtDiasCongelamento, 0, 3);
    spnFatorRstDs = campo(QStringLiteral("spnFatorRstDs"), pagina);
    g->addWidget(new QLabel(QStringLiteral("Fator Rastreabilidade Desossa"), pagina), 1, 2);
    g->addWidget(spnFatorRstDs, 1, 3);
    gbLimites = new QGroupBox(QStringLiteral("Limites"), pagina);
    gbLimites->setObjectName(QStringLiteral("gbLimites"));
    auto* l = new QGridLayout(gbLimites);
    edtLimiteMinimoPeso = campo(QStringLiteral("edtLimiteMinimoPeso"), gbLimites);
    edtLimiteMaximoPeso = campo(QStringLiteral("edtLimiteMaximoPeso"), gbLimites);
    edtQtdMinimaPecas = campo(QStringLiteral("edtQtdMinimaPecas"), gbLimites);
    edtQtdMaximaPecas = campo(QStringLiteral("edtQtdMaximaPecas"), gbLimites);
    l->addWidget(new QLabel(QStringLiteral("Peso Mínimo"), gbLimites), 0, 0);
    l->addWidget(edtLimiteMinimoPeso, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Peso Máximo"), gbLimites), 0, 2);
    l->addWidget(edtLimiteMaximoPeso, 0, 3);
    l->addWidget(new QLabel(QStringLiteral("Qtde. Mínima Peças"), gbLimites), 1, 0);
    l->addWidget(edtQtdMinimaPecas, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Qtde. Máxima Peças"), gbLimites), 1, 2);
    l->addWidget(edtQtdMaximaPecas, 1, 3);
    g->addWidget(gbLimites, 2, 0, 1, 4);
    cbEnderecarAutomaticamente = new ui::DBCheckBox(QStringLiteral("cbEnderecarAutomaticamente"), pagina);
    cbEnderecarAutomaticamente->setText(QStringLiteral("Endereçar Automaticamente"));
    cbGerarEtiquetaPallet = new ui::DBCheckBox(QStringLiteral("cbGerarEtiquetaPallet"), pagina);
    cbGerarEtiquetaPallet->setText(QStringLiteral("Gerar etiqueta Pallet"));
    // A plain checkbox that is not bound to the row. regraBloqueio ticks it when the item has any
    // packaging tare or order tare.
    cbModificarTara = new QCheckBox(QStringLiteral("Modificar Tara"), pagina);
    cbModificarTara->setObjectName(QStringLiteral("cbModificarTara"));
    g->addWidget(cbEnderecarAutomaticamente, 3, 0, 1, 2);
    g->addWidget(cbGerarEtiquetaPallet, 3, 2, 1, 2);
    g->addWidget(cbModificarTara, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
}

void TF_ProgramacaoOrdemProducaoDetalheItem::criaLayout(QWidget* pagina)
{
    auto* g = new QGridLayout(pagina);
    QLabel* rotuloCriado = nullptr;
    // Builds one layout row: a field, a "..." button returned through b, F3 wiring, and a label
    // kept in rotuloCriado so the caller can name it. On the page itself the row goes at row linha
    // of the page grid. On another panel, that panel gets a grid of its own and the row goes at
    // row 0.
    const auto par = [&](int linha, const QString& rotulo, const QString& nome, const QString& botao, QWidget* painel,
                         QToolButton*& b) {
        auto* edit = campo(nome, painel);
        b = botaoPesquisa(botao, painel);
        pesquisaComF3(edit, b);
        auto* grade = painel == pagina ? g : new QGridLayout(painel);
        grade->setContentsMargins(0, 0, 0, 0);
        rotuloCriado = new QLabel(rotulo, painel);
        grade->addWidget(rotuloCriado, painel == pagina ? linha : 0, 0);
        grade->addWidget(edit, painel == pagina ? linha : 0, 1);
        grade->addWidget(b, painel == pagina ? linha : 0, 2);
        return edit;
    };
    DBEdit2 = par(0, QStringLiteral("Idioma"), QStringLiteral("DBEdit2"), QStringLiteral("b_idioma"), pagina, b_idioma);
    DBEdit3 = par(1, QStringLiteral("Layout Testeira Padrão"), QStringLiteral("DBEdit3"), QStringLiteral("b_layoutP"),
                  pagina, b_layoutP);
    // Kept so habilitaTesteiras can grey this label together with its field.
    lblLayoutTesteiraPadrao = rotuloCriado;
    lblLayoutTesteiraPadrao->setObjectName(QStringLiteral("lblLayoutTesteiraPadrao"));
    edtLayoutEtiquetaSecundaria =
        par(2, QStringLiteral("Layout Testeira Secundário"), QStringLiteral("edtLayoutEtiquetaSecundaria"),
            QStringLiteral("btnLayoutEtiquetaSecundaria"), pagina, btnLayoutEtiquetaSecundaria);
    lblLayoutTesteiraSecundario = rotuloCriado;
    lblLayoutTesteiraSecundario->setObjectName(QStringLiteral("lblLayoutTesteiraSecundario"));
    edtLayoutEtiquetaInterna =
        par(3, QStringLiteral("Layout Etiqueta Interna"), QStringLiteral("edtLayoutEtiquetaInterna"),
            QStringLiteral("btnLayoutEtiquetaInterna"), pagina, btnLayoutEtiquetaInterna);
    EdtLayoutEtiquetaInternaSecundaria =
        par(4, QStringLiteral("Layout Etiq. Interna Secundária"), QStringLiteral("EdtLayoutEtiquetaInternaSecundaria"),
            QStringLiteral("BtnEtiquetaInternaSecundaria"), pagina, BtnEtiquetaInternaSecundaria);
    edtLayoutEtiquetaPallet =
        par(5, QStringLiteral("Layout Etiqueta Pallet"), QStringLiteral("edtLayoutEtiquetaPallet"),
            QStringLiteral("btnLayoutEtiquetaPallet"), pagina, btnLayoutEtiquetaPallet);
    // The reprocess layout has its own panel, so FormShow can hide the whole row when the company
    // parameters do not ask for it.
    pnlLayoutReprocesso = new QWidget(pagina);
    pnlLayoutReprocesso->setObjectName(QStringLiteral("pnlLayoutReprocesso"));
    DBEdit19 = par(0, QStringLiteral("Layout Reprocesso"), QStringLiteral("DBEdit19"),
                   QStringLiteral("b_layout_reprocesso"), pnlLayoutReprocesso, b_layout_reprocesso);
    g->addWidget(pnlLayoutReprocesso, 6, 0, 1, 3);
    g->setRowStretch(7, 1);
}

void TF_ProgramacaoOrdemProducaoDetalheItem::ligaCampos()
{
    DBEdit4->onExit = [this] { DBEdit4Exit(); };
    DBEdit1->onExit = [this] { DBEdit1Exit(); };
    DBEdit17->onExit = [this] { DBEdit17Exit(); };
    connect(b_produto, &QToolButton::clicked, this, ui::guard([this] { b_produtoClick(); }));
    connect(b_lote, &QToolButton::clicked, this, ui::guard([this] { b_loteClick(); }));
    connect(b_contrato, &QToolButton::clicked, this, ui::guard([this] { b_contratoClick(); }));
    connect(btnContraMarca, &QToolButton::clicked, this, ui::guard([this] { btnContraMarcaClick(); }));
    edtProcesso->onExit = [this] { edtProcessoExit(); };
    connect(btnProcesso, &QToolButton::clicked, this, ui::guard([this] { btnProcessoClick(); }));
    DBEdit2->onExit = [this] { DBEdit2Exit(); };
    connect(b_idioma, &QToolButton::clicked, this, ui::guard([this] { b_idiomaClick(); }));
    // Every layout row gets its exit check and its look-up from the camposLayout table. A new
    // layout field therefore needs an entry there, a row in criaLayout and a binding in FormShow.
    for (const CampoLayout& c : camposLayout()) {
        c.edit->onExit = [this, c] { layoutExit(c); };
        connect(c.botao, &QToolButton::clicked, this, ui::guard([this, c] { layoutClick(c); }));
    }
    // Switching to units hides the tolerance and zeroes any tolerance already typed. Switching to
    // kilos only shows it.
    AdrockDBRadioGroup2->onChange = [this] {
        mostraTolerancia();
        if (item(data::item_tabela_pcp::TIPO_UNIDADE_MEDIDA).toString() == u"U" && item(QStringLiteral("TOLERANCIA")).toDouble() != 0)
            escreve(QStringLiteral("TOLERANCIA"), 0);
    };
    // Any focus change into the product field records the product it holds, through DBEdit4Enter,
    // so the exit check can tell a new product from the same one. Focus moved by code counts as
    // well as focus moved by the user.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == DBEdit4)
            DBEdit4Enter();
    });
}

// ---- helpers --------------------------------------------------------------------------------

QVariant TF_ProgramacaoOrdemProducaoDetalheItem::item(const QString& field) const
{
    // Gives null while there is no open, non-empty dataset or no such field, so the rules can run
    // before any data is bound.
    if (!MainTable || !MainTable->isActive() || !MainTable->hasField(field) || MainTable->isEmpty())
        return {};
    return MainTable->value(field);
}

bool TF_ProgramacaoOrdemProducaoDetalheItem::editando() const
{
    return MainTable && (MainTable->state() == db::DatasetState::Edit || inserindo());
}

bool TF_ProgramacaoOrdemProducaoDetalheItem::inserindo() const
{
    return MainTable && MainTable->state() == db::DatasetState::Insert;
}

// Writes only while the row is in Edit or Insert, only to existing fields, and only a value that
// differs by mesmo. In Browse the write is dropped, so callers that must write first call
// MainTable->edit().
void TF_ProgramacaoOrdemProducaoDetalheItem::escreve(const QString& field, const QVariant& value)
{
    if (!editando() || !MainTable->hasField(field) || mesmo(MainTable->value(field), value))
        return;
    MainTable->setValue(field, value);
}

void TF_ProgramacaoOrdemProducaoDetalheItem::habilita(QWidget* control, bool on) { lines::habilita(control, on); }

void TF_ProgramacaoOrdemProducaoDetalheItem::focaCampo(const QString& name)
{
    // Focus goes only to a named control that is both enabled and visible; otherwise nothing
    // happens.
    if (auto* w = findChild<QWidget*>(name); w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

void TF_ProgramacaoOrdemProducaoDetalheItem::abreProduto(const QVariant& codigoProduto)
{
    // A blank code opens the query with a null code, which matches no product, so the query is
    // empty. The company parameter picks the label registration.
    Q_Produto->close();
    Q_Produto->setParam(QStringLiteral("codigo_produto"), db::isBlank(codigoProduto) ? QVariant() : codigoProduto);
    Q_Produto->setParam(QStringLiteral("codigo_empresa"), item(QStringLiteral("CODIGO_EMPRESA")));
    Q_Produto->open();
}

// ---- show -----------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheItem::FormShow()
{
    // The two lists pair by position: ligados[i] is bound to campos[i], so both must keep the same
    // length (29) and order. For example, the 25th entry, DBEdit19, gets ID_LAYOUT_EXP_REPROCESSO.
    const QList<QWidget*> ligados = {DBEdit4, DBEdit17, edtPrioridadeProducao, DBEdit12, DBEdit1, edtProcesso,
                                     DBDateProducao, edtContraMarca, DBDateEtiqueta, spnDiasValidade, DBEdit18,
                                     AdrockDBDateTimeEdit4, DBEdit5, DBEdit20, DBEdit21, edtCodigoLogistica,
                                     edtDiasCongelamento, spnFatorRstDs, edtLimiteMinimoPeso, edtLimiteMaximoPeso,
                                     edtQtdMinimaPecas, edtQtdMaximaPecas, DBEdit2, DBEdit3, DBEdit19,
                                     edtLayoutEtiquetaSecundaria, edtLayoutEtiquetaInterna,
                                     EdtLayoutEtiquetaInternaSecundaria, edtLayoutEtiquetaPallet};
    const QStringList campos = {"CODIGO_PRODUTO", "ID_ORDEM_VENDA", "PRIORIDADE_PRODUCAO", "QUANTIDADE_PRODUZIR",
                                "NUMERO_LOTE", "ID_PROCESSO", "DATA_PRODUCAO", "CONTRA_MARCA", "DATA_ETIQUETA",
                                "DIAS_VALIDADE", "RASTREABILIDADE", "DATA_ABATE", "TOLERANCIA", "SIF",
                                "REGISTRO_ROTULO", "CODIGO_LOGISTICA", "DIAS_CONGELAMENTO",
                                "FATOR_RASTREABILIDADE_DESOSSA", "LIMITE_MINIMO_PESO", "LIMITE_MAXIMO_PESO",
                                "QTD_MINIMA_PECAS", "QTD_MAXIMA_PECAS", "ID_IDIOMA", "ID_LAYOUT_EXP",
                                "ID_LAYOUT_EXP_REPROCESSO", "ID_LAYOUT_EXP_SECUNDARIO", "ID_LAYOUT_ETQ_INTERNA",
                                "ID_LAYOUT_ETQ_INTERNA_SEC", "ID_LAYOUT_ETIQUETA_PALLET"};
    for (int i = 0; i < ligados.size(); ++i)
        static_cast<ui::DBEdit*>(ligados[i])->bind(MainTable, campos[i]);
    lblNomeProduto->bind(MainTable, QStringLiteral("NOME_PRODUTO"));
    lblDescricaoOrdemVenda->bind(MainTable, QStringLiteral("DESCRICAO_ORDEM_VENDA"));
    lblDescricaoLote->bind(MainTable, QStringLiteral("DESCRICAO_LOTE"));
    lblDescricaoProcesso->bind(MainTable, QStringLiteral("DESCRICAO_PROCESSO"));
    AdrockDBRadioGroup2->bind(MainTable, QStringLiteral("TIPO_UNIDADE_MEDIDA"));
    DBRadioSituacao->bind(MainTable, data::item_tabela_pcp::SITUACAO);
    rgSexo->bind(MainTable, QStringLiteral("SEXO"));
    DBComboBox1->bind(MainTable, QStringLiteral("FORMATO_DATA_ETIQUETA"));
    cbImprimeDataProducao->bind(MainTable, QStringLiteral("IMPRIME_DATA_PRODUCAO"));
    cbImprimeValidade->bind(MainTable, QStringLiteral("IMPRIME_VALIDADE"));
    cbImprimirDataAbateReprocesso->bind(MainTable, QStringLiteral("IMPRIMIR_DATA_ABATE_REPROCESSO"));
    cbIMPRIME_RASTREABILIDADE->bind(MainTable, QStringLiteral("IMPRIME_RASTREABILIDADE"));
    cbEnderecarAutomaticamente->bind(MainTable, QStringLiteral("ENDERECAR_AUTOMATICAMENTE"));
    cbGerarEtiquetaPallet->bind(MainTable, QStringLiteral("IMPRIME_ETIQUETA_PALLET"));
    DBMemoObservacao->bind(MainTable, QStringLiteral("OBSERVACAO"));

    TF_DetailGrid5::FormShow();
    // Read after the base show. When this parameter is 1, several rules are skipped:
    // regraOrdemVendaCabecalho's internal-label handling, sondaLayoutOrdemVenda, the product's own
    // testeira layout in copiaDoProduto, and the layout part of DBEdit17Exit.
    vAtivaCadProdutoSuprimento =
        session::ParametroSistema(QStringLiteral("ativa_cad_produto_suprimento")).toDouble() == 1;
    // Starts enabled. Near the end of the show, the product's own automatic-addressing flag may
    // disable it.
    cbEnderecarAutomaticamente->setEnabled(true);
    Q_Linha->close();
    Q_Linha->setParam(QStringLiteral("id_linha_producao"), cabecalho(data::tabela_pcp::ID_LINHA_PRODUCAO));
    Q_Linha->open();
    const auto linha = [this](const char* field) {
        return Q_Linha->isEmpty() ? QVariant() : Q_Linha->value(QLatin1String(field));
    };
    // In an order that is not concluded, all body controls are enabled first, and the rules below
    // then disable what they must. The unit type stays free only while the item has no sales
    // order.
    if (cabecalho(data::tabela_pcp::SITUACAO).toString() != data::situacao::Concluida) {
        session::HabilitaControles(body(), true);
        DBEdit21->setReadOnly(true);
        cbImprimeDataProducao->setEnabled(true);
        cbImprimeValidade->setEnabled(true);
        AdrockDBRadioGroup2->setEnabled(item(QStringLiteral("ID_ORDEM_VENDA")).toDouble() <= 0);
        DBComboBox1->setEnabled(true);
    }
    // A line with PERMITE_INFORMAR_DIAS_VALIDADE = 1 puts the row into Edit and enables the days
    // field. Any other value, or no line row, disables the field.
    if (linha("PERMITE_INFORMAR_DIAS_VALIDADE").toDouble() == 1) {
        if (!editando())
            MainTable->edit();
        spnDiasValidade->setEnabled(true);
    } else {
        spnDiasValidade->setEnabled(false);
    }
    // Company parameters are opened before the rules below that read them: the reprocess layout,
    // the sales-order filter and the weight variation.
    Q_Parametros->close();
    Q_Parametros->setParam(QStringLiteral("codigo_empresa"), item(QStringLiteral("CODIGO_EMPRESA")));
    Q_Parametros->open();
    if (!db::isBlank(item(QStringLiteral("CODIGO_PRODUTO"))))
        abreProduto(item(QStringLiteral("CODIGO_PRODUTO")));
    if (inserindo()) {
        // A new item starts at the product when ordem.temItens reports items, and otherwise at the
        // lot.
        QWidget* foco = ordem.temItens && ordem.temItens() ? static_cast<QWidget*>(DBEdit4) : DBEdit1;
        if (foco->isEnabled())
            foco->setFocus();
    }
    PageControl1->setCurrentIndex(0);
    mostraTolerancia();
    // travaProducao runs after the enable-all above, so its locks hold.
    travaProducao();
    const bool workflow = session::ParametroSistema(QStringLiteral("UTILIZA_WF_PRODUCAO")).toDouble() == 1;
    const QString situacaoOrdem = cabecalho(data::tabela_pcp::SITUACAO).toString();
    // In a reprocess order that is active or paused, with the production workflow on, the new
    // button, lot and product are locked. Otherwise an item with nothing produced gets them back.
    if (cabecalho(data::tabela_pcp::OPERACAO).toString() == data::operacao::Reprocesso &&
        (situacaoOrdem == data::situacao::Ativa || situacaoOrdem == data::situacao::Pausa) &&
        workflow) {
        for (QWidget* w : std::initializer_list<QWidget*>{B_Novo, DBEdit1, DBEdit4, b_lote, b_produto})
            habilita(w, false);
    } else if (item(QStringLiteral("QUANTIDADE_PRODUZIDA")).toDouble() == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{B_Novo, DBEdit1, DBEdit4, b_lote, b_produto})
            habilita(w, true);
    }
    // Without the company's reprocess-layout option, the row is hidden and any reprocess layout on
    // the item is cleared.
    const bool reprocesso = !Q_Parametros->isEmpty() &&
                            Q_Parametros->value(QStringLiteral("INFORMAR_LAYOUT_REPROCESSO")).toDouble() == 1;
    pnlLayoutReprocesso->setVisible(reprocesso);
    if (!reprocesso)
        escreve(QStringLiteral("ID_LAYOUT_EXP_REPROCESSO"), QVariant());
    regraOrdemVendaCabecalho();
    sondaLayoutOrdemVenda();
    // The order editor receives the quantity to produce and the label registration as the show
    // found them.
    if (ordem.anteriores)
        ordem.anteriores(item(QStringLiteral("QUANTIDADE_PRODUZIR")).toDouble(), item(QStringLiteral("REGISTRO_ROTULO")));
    travaRastreabilidadeUE();
    // The slaughter-date print option shows only when the system parameter allows it and the order
    // is a reprocess.
    PnlImprimeDataAbate->setVisible(
        session::ParametroSistema(QStringLiteral("PERMITE_DATA_ABATE_IMPRES_ETQ")).toDouble() == 1 &&
        cabecalho(data::tabela_pcp::OPERACAO).toString() == data::operacao::Reprocesso);
    // A locked item is only looked at; a refused sales order leaves the rest
    // of the dialog set up.
    vDesabilitaTodosCamposParaEdicao = itemBloqueado();
    // DBEdit17Exit returns at once unless the row is in Edit or Insert. So for an existing row
    // this only acts when the validity-days rule above opened Edit.
    if (DBEdit17->isEnabled() && !vDesabilitaTodosCamposParaEdicao)
        ui::guarded([this] { DBEdit17Exit(); });
    lblPrioridadeProducao->setVisible(true);
    edtPrioridadeProducao->setVisible(true);
    // The production date is editable only when the header's DATA_PRODUCAO_IGUAL_PROGRAM is 0.
    DBDateProducao->setEnabled(cabecalho(QStringLiteral("DATA_PRODUCAO_IGUAL_PROGRAM")).toDouble() == 0);
    // The process row shows only when the order's line reports POSSUI_ETAPAS_PRODUCAO = 1. Without
    // ordem.linha it stays hidden.
    pnlProcesso->setVisible(ordem.linha && ordem.linha(QStringLiteral("POSSUI_ETAPAS_PRODUCAO")).toDouble() == 1);
    if (Q_Produto->isActive() && !Q_Produto->isEmpty() &&
        Q_Produto->value(QStringLiteral("ENDERECAR_AUTOMATICAMENTE")).toDouble() == 1)
        cbEnderecarAutomaticamente->setEnabled(false);
    // The show ends with the languages for the product, then the lock rules that may disable
    // everything, then the counter-mark state, which reads the state of the sales-order button
    // left by them.
    abreIdiomas();
    regraBloqueio();
    regraContraMarca();
}

// For the European Union the carcass-hanging and deboning items print the
// traceability of the raw material they come from.
void TF_ProgramacaoOrdemProducaoDetalheItem::travaRastreabilidadeUE()
{
    const QString processo = cabecalho(data::linha_producao::TIPO_PROCESSO).toString();
    // All of these must hold: EU enabled, a Tendal or Desossa process, the callback present, and a
    // non-blank raw-material SIF. Only then are the traceability checkbox and the SIF field
    // locked.
    const bool daMateriaPrima = ordem.habilitadoUE && ordem.habilitadoUE() &&
                                (processo == data::tipo_processo::Tendal || processo == data::tipo_processo::Desossa) &&
                                ordem.sifMateriaPrima && !db::isBlank(ordem.sifMateriaPrima());
    cbIMPRIME_RASTREABILIDADE->setEnabled(!daMateriaPrima);
    habilita(DBEdit20, !daMateriaPrima);
}

// What production already recorded fixes.
void TF_ProgramacaoOrdemProducaoDetalheItem::travaProducao()
{
    // Only an existing row in Edit with produced quantity above 0 counts. A new row never does.
    const bool produzido = MainTable->state() == db::DatasetState::Edit &&
                           item(QStringLiteral("QUANTIDADE_PRODUZIDA")).toDouble() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEtiqueta, DBComboBox1, DBEdit1, DBEdit4})
        habilita(w, !produzido);
    for (QWidget* w : std::initializer_list<QWidget*>{b_lote, b_produto, B_Novo})
        w->setEnabled(!produzido);
    // The unit type also needs the item to have no sales order (an id that is 0, negative or
    // blank).
    AdrockDBRadioGroup2->setEnabled(!produzido && item(QStringLiteral("ID_ORDEM_VENDA")).toDouble() <= 0);
}

// A sales order on the header is the item's too.
void TF_ProgramacaoOrdemProducaoDetalheItem::regraOrdemVendaCabecalho()
{
    // A header with no sales order (0 or blank) leaves the item's sales order free. A header sales
    // order locks the field, its button and its label.
    const bool semOrdemVenda = cabecalho(QStringLiteral("ID_ORDEM_VENDA")).toDouble() == 0;
    habilita(DBEdit17, semOrdemVenda);
    b_contrato->setEnabled(semOrdemVenda);
    Label5->setEnabled(semOrdemVenda);
    // The item's own sales order keeps its description: the exit check at
    // the end of the show reads it again.
    if (semOrdemVenda && db::isBlank(item(QStringLiteral("ID_ORDEM_VENDA"))))
        escreve(QStringLiteral("DESCRICAO_ORDEM_VENDA"), QVariant());
    // With the supply-product option on, the internal-label layout is left as it is.
    if (vAtivaCadProdutoSuprimento)
        return;
    habilitaEtiquetaInterna(semOrdemVenda);
    // A header sales order clears the item's internal-label layout and its description, and locks
    // them.
    if (!semOrdemVenda) {
        escreve(QStringLiteral("ID_LAYOUT_ETQ_INTERNA"), QVariant());
        escreve(QStringLiteral("DESCRICAO_LAYOUT_INTERNA"), QVariant());
    }
}

// A testeira layout fixed by the sales order's item cannot be changed here.
void TF_ProgramacaoOrdemProducaoDetalheItem::sondaLayoutOrdemVenda()
{
    if (vAtivaCadProdutoSuprimento)
        return;
    // The header's sales order wins. The item's own is used only when the header's is 0.
    const QVariant ovCabecalho = cabecalho(QStringLiteral("ID_ORDEM_VENDA"));
    Q_Layout_Exp_OV->close();
    Q_Layout_Exp_OV->setParam(QStringLiteral("id_ordem_venda"),
                              ovCabecalho.toDouble() != 0 ? ovCabecalho : item(QStringLiteral("ID_ORDEM_VENDA")));
    Q_Layout_Exp_OV->setParam(QStringLiteral("sequencial_produto"), item(QStringLiteral("SEQUENCIAL_PRODUTO")));
    Q_Layout_Exp_OV->open();
    // The testeiras stay editable when the sales order has no item for this product, or when that
    // item has no testeira layout.
    habilitaTesteiras(Q_Layout_Exp_OV->isEmpty() || db::isBlank(Q_Layout_Exp_OV->value(QStringLiteral("LAYOUT_TESTEIRA"))));
}

void TF_ProgramacaoOrdemProducaoDetalheItem::habilitaTesteiras(bool on)
{
    // Six controls: both testeira fields, their buttons and their labels.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit3, b_layoutP, lblLayoutTesteiraPadrao,
                                                      edtLayoutEtiquetaSecundaria, btnLayoutEtiquetaSecundaria,
                                                      lblLayoutTesteiraSecundario})
        habilita(w, on);
}

void TF_ProgramacaoOrdemProducaoDetalheItem::habilitaEtiquetaInterna(bool on)
{
    // Only the first internal-label row is governed here. The secondary one is not.
    habilita(edtLayoutEtiquetaInterna, on);
    habilita(btnLayoutEtiquetaInterna, on);
}

// The item is locked when the order is concluded or released, or when an existing row in Edit
// already has produced quantity or printed internal labels. A new row is locked only by the
// header.
bool TF_ProgramacaoOrdemProducaoDetalheItem::itemBloqueado() const
{
    return cabecalho(data::tabela_pcp::SITUACAO).toString() == data::situacao::Concluida ||
           cabecalho(data::tabela_pcp::LIBERADO).toDouble() == 1 ||
           (MainTable->state() == db::DatasetState::Edit &&
            (item(QStringLiteral("QUANTIDADE_PRODUZIDA")).toDouble() > 0 ||
             item(QStringLiteral("QTDE_ETIQUETA_INTERNA")).toDouble() > 0));
}

// Closed or released orders and produced or labelled items
// are shown, not changed.
void TF_ProgramacaoOrdemProducaoDetalheItem::regraBloqueio()
{
    const bool liberado = cabecalho(data::tabela_pcp::LIBERADO).toDouble() == 1;
    vDesabilitaTodosCamposParaEdicao = itemBloqueado();
    const bool concluido = item(data::item_tabela_pcp::SITUACAO).toString() == data::situacao::Concluida;
    // A locked item disables every body control, including the listed radio groups and checkboxes,
    // and the new button.
    if (vDesabilitaTodosCamposParaEdicao) {
        session::HabilitaControles(body(), false);
        for (QWidget* w : std::initializer_list<QWidget*>{cbImprimeDataProducao, cbImprimeValidade, AdrockDBRadioGroup2,
                                                          rgSexo, DBDateProducao, spnFatorRstDs, cbModificarTara})
            w->setEnabled(false);
        B_Novo->setEnabled(false);
    }
    // The limits stay editable only for an item that is neither concluded nor locked.
    gbLimites->setEnabled(!concluido && !vDesabilitaTodosCamposParaEdicao);
    // These two can only lose their state here. A concluded item (by its own situation) disables
    // them; otherwise they keep what earlier rules set.
    habilita(DBComboBox1, !concluido && DBComboBox1->isEnabled());
    habilita(spnFatorRstDs, !concluido && spnFatorRstDs->isEnabled());
    // The situation and pallet-label controls lock on release as well as on the item lock.
    DBRadioSituacao->setEnabled(!liberado && !vDesabilitaTodosCamposParaEdicao);
    DBEdit12->setReadOnly(liberado || vDesabilitaTodosCamposParaEdicao);
    cbGerarEtiquetaPallet->setEnabled(!liberado && !vDesabilitaTodosCamposParaEdicao);
    // The tare checkbox reflects the data only: it is ticked when either the packaging tare or the
    // order tare is above 0.
    const bool tara = item(QStringLiteral("TARA_EMBALAGEM")).toDouble() > 0 ||
                      item(QStringLiteral("TARA_ORDEM_PRODUCAO")).toDouble() > 0;
    cbModificarTara->setChecked(tara);
    // A locked item still allows the tare checkbox when it is not concluded and the line allows
    // tare editing (EDITAR_MODIFICAR_TARA = 1).
    cbModificarTara->setEnabled(!vDesabilitaTodosCamposParaEdicao ||
                                (!concluido && ordem.linha &&
                                 ordem.linha(QStringLiteral("EDITAR_MODIFICAR_TARA")).toDouble() == 1));
    // Refreshed here so B_GravaClick can test the export line without opening the query again.
    if (!db::isBlank(item(QStringLiteral("CODIGO_PRODUTO")))) {
        Q_Valida_Produto->close();
        Q_Valida_Produto->setParam(QStringLiteral("codigo_produto"), item(QStringLiteral("CODIGO_PRODUTO")));
        Q_Valida_Produto->open();
    }
}

void TF_ProgramacaoOrdemProducaoDetalheItem::mostraTolerancia()
{
    // Tolerance applies only to kilos (P). Units and a blank type hide it.
    const bool quilos = item(data::item_tabela_pcp::TIPO_UNIDADE_MEDIDA).toString() == u"P";
    lblTolerancia->setVisible(quilos);
    DBEdit5->setVisible(quilos);
}

// ---- product ----------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheItem::DBEdit4Enter()
{
    const QVariant atual = item(QStringLiteral("CODIGO_PRODUTO"));
    // Remembers the product held on entry. Blank gives 0, so a first non-zero product counts as
    // changed on exit.
    vOldProduto = db::isBlank(atual) ? 0 : atual.toDouble();
}

QString TF_ProgramacaoOrdemProducaoDetalheItem::pesquisaProdutoSql(const QVariant& somenteCodigo) const
{
    // Lists products whose material has type P and whose line origin is one of kOrigensProducao.
    QString sql = "SELECT DISTINCT /*PRG# 7174*/ p.codigo_produto AS \"Código\", p.descricao AS \"Descrição\"\n"
                  "  FROM norta_ven.produto p\n"
                  "  JOIN norta_mat.material m ON m.codigo_material = p.codigo_material\n"
                  "  JOIN norta_ven.linha l ON l.sequencial_linha = p.sequencial_linha\n"
                  " WHERE m.tipo_material = 'P' AND l.origem IN (" + kOrigensProducao + ")\n";
    // With yield control on, the product must belong to a group of a family. When the header names
    // a family, it must be that family or a product marked as belonging to several.
    if (session::ParametroSistema(QStringLiteral("UTILIZA_RENDIMENTO")).toDouble() == 1) {
        sql += "   AND EXISTS (SELECT 1 FROM norta_pcp.grupo g JOIN norta_pcp.familia f ON f.id_familia = g.id_familia\n"
               "                WHERE g.id_grupo = p.id_grupo";
        const QVariant familia = cabecalho(QStringLiteral("CODIGO_FAMILIA"));
        if (!db::isBlank(familia))
            sql += QStringLiteral(" AND (f.codigo_familia = %1 OR p.pertence_varias_familias = 1)")
                       .arg(familia.toLongLong());
        sql += ")\n";
    }
    const QVariant ov = cabecalho(QStringLiteral("ID_ORDEM_VENDA"));
    // A header sales order narrows the list to products on that order.
    if (ov.toDouble() != 0)
        sql += QStringLiteral("   AND EXISTS (SELECT 1 FROM norta_ven.ordem_venda_item i"
                              " WHERE i.id_ordem_venda = %1 AND i.sequencial_produto = p.sequencial_produto)\n")
                   .arg(ov.toLongLong());
    // A given code narrows the list to that product, so verificaOrigemProducao can test one code
    // against the same rules as the search. For example, code 1020 adds "AND p.codigo_produto =
    // 1020".
    if (somenteCodigo.isValid())
        sql += QStringLiteral("   AND p.codigo_produto = %1\n").arg(somenteCodigo.toLongLong());
    return sql;
}

void TF_ProgramacaoOrdemProducaoDetalheItem::verificaOrigemProducao()
{
    // The checks apply only to orders whose header origin is production.
    if (cabecalho(data::tabela_pcp::ORIGEM).toString() != data::origem::Producao)
        return;
    // Rejecting clears the product code and name, then stops without a further message.
    const auto recusa = [this] {
        escreve(QStringLiteral("CODIGO_PRODUTO"), QVariant());
        escreve(QStringLiteral("NOME_PRODUTO"), QVariant());
        ui::abortSilently();
    };
    // A product whose material type is P but whose line origin is not in the list is refused.
    // contains() is run on the origin wrapped in quotes, so only a whole list entry matches.
    if (!Q_Produto->isEmpty() && Q_Produto->asString(QStringLiteral("TIPO_MATERIAL")) == u"P" &&
        !kOrigensProducao.contains(u'\'' + Q_Produto->asString(QStringLiteral("ORIGEM_LINHA")) + u'\'')) {
        ui::dialogs().message(ui::MessageKind::Error,
                              QStringLiteral("Operação não permitida! \rA linha informada no cadastro do produto não é "
                                             "de origem Miúdos, Tendal, Embutidos e Industrializados."),
                              ui::Button::Ok, QStringLiteral("Programação de Produção"));
        recusa();
    }
    const QVariant codigo = item(QStringLiteral("CODIGO_PRODUTO"));
    // Re-runs the product search restricted to this code. No row means the product fails the
    // family filter or the sales-order filter.
    if (session::Database1().exec(pesquisaProdutoSql(QVariant(codigo.toLongLong()))).rowCount() == 0) {
        ui::dialogs().error(QStringLiteral(
            "Produto não cadastrado para a familia de rendimento! Verifique o cadastro de produto ou linha."));
        recusa();
    }
}

void TF_ProgramacaoOrdemProducaoDetalheItem::DBEdit4Exit()
{
    const QVariant codigo = item(QStringLiteral("CODIGO_PRODUTO"));
    // The product query is reopened even for a blank code, which leaves it empty and skips the
    // copy below.
    abreProduto(codigo);
    if (!db::isBlank(codigo))
        verificaOrigemProducao();
    // Compared with the code noted on entry, so leaving the field again with the same product
    // keeps the item's sales order, layouts and tares.
    const bool mudou = codigo.toDouble() != vOldProduto;
    if (!Q_Produto->isEmpty())
        copiaDoProduto(mudou);
    if (!db::isBlank(codigo)) {
        const QVariant seq = item(QStringLiteral("SEQUENCIAL_PRODUTO"));
        // A new priority is requested when the product has a sequence and the item either has no
        // priority yet or has just changed product.
        if (seq.toDouble() != 0 && (item(QStringLiteral("PRIORIDADE_PRODUCAO")).toDouble() == 0 || mudou) &&
            ordem.geraPrioridade)
            escreve(QStringLiteral("PRIORIDADE_PRODUCAO"),
                    ordem.geraPrioridade(item(data::item_tabela_pcp::ID_ITEM_TABELA_PCP), seq));
    }
    // Reopened for the export-line test in B_GravaClick.
    Q_Valida_Produto->close();
    Q_Valida_Produto->setParam(QStringLiteral("codigo_produto"), codigo);
    Q_Valida_Produto->open();
}

void TF_ProgramacaoOrdemProducaoDetalheItem::copiaDoProduto(bool mudou)
{
    const auto p = [this](const char* field) { return Q_Produto->value(QLatin1String(field)); };
    // A product whose line has no origin stops the exit, and the message shows the line code.
    if (db::isBlank(p("ORIGEM_LINHA"))) {
        ui::dialogs().error("Não existe origem linha cadastrado para linha: " + p("CODIGO_LINHA").toString());
        ui::abortSilently();
    }
    // The row is put into Edit first because escreve drops writes in Browse.
    if (!editando())
        MainTable->edit();
    escreve(QStringLiteral("NOME_PRODUTO"), p("DESCRICAO"));
    escreve(QStringLiteral("SEQUENCIAL_PRODUTO"), p("SEQUENCIAL_PRODUTO"));
    escreve(QStringLiteral("RENDIMENTO_PRODUTO"), p("RENDIMENTO_PADRAO"));
    escreve(QStringLiteral("CALCULA_VALIDADE_SOBRE"), p("CALCULA_VALIDADE_SOBRE"));
    const bool enderecar = p("ENDERECAR_AUTOMATICAMENTE").toDouble() == 1;
    cbEnderecarAutomaticamente->setEnabled(!enderecar);
    // Products that address automatically force the flag to 1 and lock the checkbox. Others write
    // 0 and leave it free.
    escreve(QStringLiteral("ENDERECAR_AUTOMATICAMENTE"), enderecar ? 1 : 0);
    // An address or chamber of 0 counts as none, and its code and description are cleared too.
    const bool endereco = p("ID_ENDERECO_ALMOXARIFADO").toDouble() != 0;
    escreve(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), endereco ? p("ID_ENDERECO_ALMOXARIFADO") : QVariant());
    escreve(QStringLiteral("CODIGO_ENDERECO"), endereco ? p("CODIGO_ENDERECO") : QVariant());
    escreve(QStringLiteral("DESCRICAO_ENDERECO"), endereco ? p("DESCRICAO_ENDERECO") : QVariant());
    const bool camara = p("CODIGO_CAMARA").toDouble() != 0;
    escreve(QStringLiteral("CODIGO_CAMARA"), camara ? p("CODIGO_CAMARA") : QVariant());
    escreve(QStringLiteral("DESCRICAO_CAMARA"), camara ? p("DESCRICAO_CAMARA") : QVariant());
    // On a new item, a label registration already present is kept. An existing item always takes
    // the product's.
    if (db::isBlank(item(QStringLiteral("REGISTRO_ROTULO"))) || !inserindo())
        escreve(QStringLiteral("REGISTRO_ROTULO"), p("REGISTRO_ROTULO"));
    abreIdiomas();

    // The defaults below fill only a new item, so an existing item keeps its limits, pieces,
    // language, date format and days.
    if (inserindo()) {
        // A missing parameter row counts as 0 % variation, so missing limits equal the gross
        // weight.
        const double variacao = Q_Parametros->isEmpty()
                                    ? 0
                                    : Q_Parametros->value(QStringLiteral("PERCENTUAL_VARIACAO_PESO")).toDouble();
        const double bruto = p("PESO_BRUTO").toDouble();
        escreve(QStringLiteral("PERCENTUAL_VARIACAO_EMBALAGEM"), variacao);
        // Missing weight limits derive from the gross weight and the company variation. For
        // example, a gross weight of 20 with 5 % gives limits of 19 and 21.
        escreve(QStringLiteral("LIMITE_MINIMO_PESO"),
                db::isBlank(p("LIMITE_PESO_MINIMO")) ? QVariant(bruto - bruto * variacao / 100) : p("LIMITE_PESO_MINIMO"));
        escreve(QStringLiteral("LIMITE_MAXIMO_PESO"),
                db::isBlank(p("LIMITE_PESO_MAXIMO")) ? QVariant(bruto + bruto * variacao / 100) : p("LIMITE_PESO_MAXIMO"));
        // Lines that do not ask for piece counts fix both piece limits at 1.
        const bool pecas = !Q_Linha->isEmpty() && Q_Linha->value(QStringLiteral("INFORMAR_QTDE_PECAS")).toDouble() != 0;
        escreve(QStringLiteral("QTD_MINIMA_PECAS"), pecas ? p("QUANTIDADE_MINIMA_PECAS") : QVariant(1));
        escreve(QStringLiteral("QTD_MAXIMA_PECAS"), pecas ? p("QUANTIDADE_MAXIMA_PECAS") : QVariant(1));
        escreve(QStringLiteral("FATOR_RASTREABILIDADE_DESOSSA"), p("FATOR_RASTREABILIDADE_DESOSSA"));
        // The language is the product's label language, else the first row of Q_Idioma (the lowest
        // id). DBEdit2Exit then checks it against the product's languages.
        QVariant idioma = p("ID_IDIOMA_ETIQUETA");
        if (db::isBlank(idioma) && !Q_Idioma->isEmpty())
            idioma = Q_Idioma->value(QStringLiteral("ID_IDIOMA"));
        escreve(QStringLiteral("ID_IDIOMA"), idioma);
        DBEdit2Exit();
        // The product's date format replaces the chosen one only when the product has one.
        if (!db::isBlank(p("FORMATO_PADRAO_DATA")))
            escreve(QStringLiteral("FORMATO_DATA_ETIQUETA"), p("FORMATO_PADRAO_DATA"));
        escreve(QStringLiteral("DIAS_VALIDADE"), p("DIAS_VALIDADE"));
    }

    // On a new product, the item takes a sales order only when exactly one open order (expedition
    // not concluded) holds the product and the header has none. With two or more open orders it
    // stays blank. With the line filter on, only orders of the item's company count.
    if (mudou) {
        // Q_OrdemVendaUnica: the only open sales order with this product.
        const bool filtra = !Q_Parametros->isEmpty() &&
                            Q_Parametros->value(QStringLiteral("FILTRAR_ORDEM_VENDA_LINHA")).toDouble() == 1;
        const db::Result r = session::Database1().exec(
            QStringLiteral("SELECT DISTINCT /*PRG# 7174*/ o.id_ordem_venda FROM norta_ven.ordem_venda o"
                           "  JOIN norta_ven.ordem_venda_item i ON i.id_ordem_venda = o.id_ordem_venda"
                           " WHERE coalesce(o.situacao_conclusao_expedicao, 0) = 0 AND i.sequencial_produto = :seq"
                           "   AND (CAST(:empresa AS bigint) = 0 OR o.codigo_empresa = CAST(:empresa AS bigint))"),
            {{"seq", p("SEQUENCIAL_PRODUTO")}, {"empresa", filtra ? item(QStringLiteral("CODIGO_EMPRESA")) : QVariant(0)}});
        // DBEdit17Exit then checks the order and applies its layouts.
        if (r.rowCount() == 1 && cabecalho(QStringLiteral("ID_ORDEM_VENDA")).toDouble() == 0) {
            escreve(QStringLiteral("ID_ORDEM_VENDA"), r.value(0, 0));
            DBEdit17Exit();
        }
    }
    // The testeira layout is set again when it is missing or when the product has changed.
    if (db::isBlank(item(QStringLiteral("ID_LAYOUT_EXP"))) || mudou) {
        const QVariant ovCabecalho = cabecalho(QStringLiteral("ID_ORDEM_VENDA"));
        // A header sales order decides: its item's layout is taken and locked when active, refused
        // when inactive, and left free when the item has none.
        if (ovCabecalho.toDouble() != 0) {
            Q_Layout_Exp_OV->close();
            Q_Layout_Exp_OV->setParam(QStringLiteral("id_ordem_venda"), ovCabecalho);
            Q_Layout_Exp_OV->setParam(QStringLiteral("sequencial_produto"), p("SEQUENCIAL_PRODUTO"));
            Q_Layout_Exp_OV->open();
            // When the sales order has no item for this product, the layouts stay as they were.
            if (!Q_Layout_Exp_OV->isEmpty()) {
                if (db::isBlank(Q_Layout_Exp_OV->value(QStringLiteral("LAYOUT_TESTEIRA")))) {
                    habilitaTesteiras(true);
                } else if (Q_Layout_Exp_OV->value(QStringLiteral("ATIVO")).toDouble() == 0) {
                    ui::dialogs().error(layoutInativo(Q_Layout_Exp_OV->value(QStringLiteral("LAYOUT_TESTEIRA"))));
                    focaCampo(QStringLiteral("DBEdit3"));
                    ui::abortSilently();
                } else {
                    escreve(QStringLiteral("ID_LAYOUT_EXP"), Q_Layout_Exp_OV->value(QStringLiteral("LAYOUT_TESTEIRA")));
                    escreve(QStringLiteral("DESCRICAO_LAYOUT"),
                            Q_Layout_Exp_OV->value(QStringLiteral("DESCRICAO_LAYOUT")));
                    habilitaTesteiras(false);
                }
            }
        } else if (!vAtivaCadProdutoSuprimento) {
            // Without a header order, the product's material layout is used, and an inactive one
            // is refused.
            if (p("ATIVO").toDouble() == 0 && p("ID_LAYOUT_EXP").toDouble() != 0) {
                ui::dialogs().error(layoutInativo(p("ID_LAYOUT_EXP")));
                ui::abortSilently();
            }
            escreve(QStringLiteral("ID_LAYOUT_EXP"), p("ID_LAYOUT_EXP"));
            escreve(QStringLiteral("DESCRICAO_LAYOUT"), p("DESC_LAYOUT"));
            // A product layout locks the testeira field and its button. A product without one
            // leaves them editable.
            habilita(DBEdit3, db::isBlank(p("ID_LAYOUT_EXP")));
            habilita(b_layoutP, db::isBlank(p("ID_LAYOUT_EXP")));
        }
    }
    // Tares follow the product only when the product changes, so tares edited for this item
    // survive leaving the field again. Primary comes from tara_embalagem and secondary from the
    // box weight.
    if (mudou) {
        escreve(QStringLiteral("TARA_TERCIARIA"), p("TARA_TERCIARIA"));
        escreve(QStringLiteral("TARA_PRIMARIA"), p("TARA_EMBALAGEM"));
        escreve(QStringLiteral("TARA_SECUNDARIA"), p("TARA_CAIXA"));
    }
}

void TF_ProgramacaoOrdemProducaoDetalheItem::b_produtoClick()
{
    DBEdit4->setFocus();
    const QVariant codigo =
        framework::F_PesquisaGlobal5()->Open(pesquisaProdutoSql(QVariant()), 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(codigo))
        return;
    // Zeroing the remembered product makes any non-zero choice count as changed, even the same
    // product.
    vOldProduto = 0;
    if (!editando())
        MainTable->edit();
    MainTable->setValue(QStringLiteral("CODIGO_PRODUTO"), codigo);
    DBEdit4Exit();
}

// ---- lot ----------------------------------------------------------------------------------------

namespace {

// Lot operation code: production gives PR, reprocess gives RP, and anything else gives RC.
QString operacaoLote(const QString& operacao)
{
    return operacao == data::operacao::Producao     ? QStringLiteral("PR")
           : operacao == data::operacao::Reprocesso ? QStringLiteral("RP")
                                                    : QStringLiteral("RC");
}

} // namespace

void TF_ProgramacaoOrdemProducaoDetalheItem::DBEdit1Exit()
{
    // The lot is searched in the line's company. With no line row the company is null, nothing
    // matches, and the lot id and description are cleared.
    const QVariant empresa = Q_Linha->isEmpty() ? QVariant() : Q_Linha->value(QStringLiteral("CODIGO_EMPRESA"));
    // Only lots with sobra 0 and the operation derived from the header are accepted.
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ id_parametro_lote, descricao FROM norta_pcp.parametro_lote"
                       " WHERE codigo_empresa = :empresa AND numero_lote = CAST(:numero AS integer)"
                       "   AND operacao = :operacao AND sobra = 0"),
        {{"empresa", empresa},
         {"numero", db::isBlank(item(QStringLiteral("NUMERO_LOTE"))) ? QVariant() : item(QStringLiteral("NUMERO_LOTE"))},
         {"operacao", operacaoLote(cabecalho(data::tabela_pcp::OPERACAO).toString())}});
    // A lot that does not exist leaves the item without one; the post refuses it.
    escreve(QStringLiteral("DESCRICAO_LOTE"), r.rowCount() > 0 ? r.value(0, 1) : QVariant());
    escreve(QStringLiteral("ID_PARAMETRO_LOTE"), r.rowCount() > 0 ? r.value(0, 0) : QVariant());
}

void TF_ProgramacaoOrdemProducaoDetalheItem::b_loteClick()
{
    // Focus goes to the quantity when the lot field is locked, else to the visible process field,
    // else to the product.
    if (!DBEdit1->isEnabled())
        DBEdit12->setFocus();
    else if (pnlProcesso->isVisible() && edtProcesso->isEnabled())
        edtProcesso->setFocus();
    else
        DBEdit4->setFocus();
    // The company defaults to 0 when there is no line row.
    const QVariant empresa = Q_Linha->isEmpty() ? QVariant(0) : Q_Linha->value(QStringLiteral("CODIGO_EMPRESA"));
    const QString sql =
        QStringLiteral("SELECT /*PRG# 7174*/ numero_lote AS \"Número do Lote\", descricao AS \"Descrição\","
                       " origem AS \"Origem\", operacao AS \"Operação\"\n"
                       "  FROM norta_pcp.parametro_lote\n"
                       " WHERE codigo_empresa = %1 AND operacao = '%2'")
            .arg(empresa.toLongLong())
            .arg(operacaoLote(cabecalho(data::tabela_pcp::OPERACAO).toString()));
    const QVariant numero = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(numero))
        return;
    if (!editando())
        MainTable->edit();
    MainTable->setValue(QStringLiteral("NUMERO_LOTE"), numero);
    DBEdit1Exit();
}

// ---- sales order and counter-mark ------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheItem::DBEdit17Exit()
{
    // Acts only while the row is in Edit or Insert. In Browse the sales order is not checked.
    if (!editando())
        return;
    const bool concluido = item(data::item_tabela_pcp::SITUACAO).toString() == data::situacao::Concluida;
    const QVariant ov = item(QStringLiteral("ID_ORDEM_VENDA"));
    const bool livre = !vDesabilitaTodosCamposParaEdicao && !vAtivaCadProdutoSuprimento;
    // A blank or 0 order clears the description and frees the unit type unless the item is
    // concluded.
    if (db::isBlank(ov) || ov.toDouble() == 0) {
        // 0 already says "none": an item merely looked at stays unchanged.
        for (const char* field : {"ID_OV_CONTRA_MARCA_ITEM", "EXIGE_CONTROLE_CONTRA_MARCA"})
            if (item(QLatin1String(field)).toDouble() != 0)
                escreve(QLatin1String(field), QVariant());
        escreve(QStringLiteral("DESCRICAO_ORDEM_VENDA"), QVariant());
        AdrockDBRadioGroup2->setEnabled(!concluido);
        // Layouts the sales order had fixed are free again.
        if (livre && !edtLayoutEtiquetaInterna->text().trimmed().isEmpty()) {
            habilitaEtiquetaInterna(true);
            if (cabecalho(QStringLiteral("ID_ORDEM_VENDA")).toDouble() == 0 && !concluido) {
                habilitaTesteiras(true);
                AdrockDBRadioGroup2->setEnabled(true);
            }
        }
        regraContraMarca();
        return;
    }
    // With a sales order, the unit type comes from the order and cannot be chosen.
    AdrockDBRadioGroup2->setEnabled(false);
    const bool filtra = !Q_Parametros->isEmpty() &&
                        Q_Parametros->value(QStringLiteral("FILTRAR_ORDEM_VENDA_LINHA")).toDouble() == 1;
    // Reads only the first item (lowest id) of the order for this product. With the line filter
    // on, an order of another company counts as not found. Columns, in order: description,
    // testeira layout, internal layout, layout description, active, expedition concluded, unit
    // type and counter-mark requirement.
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ o.descricao, i.layout_testeira, i.layout_interna, l.descricao, l.ativo,"
                       "       o.situacao_conclusao_expedicao, i.tipo_unidade, coalesce(d.exige_controle_contra_marca, 0)"
                       "  FROM norta_ven.ordem_venda o"
                       "  JOIN norta_ven.ordem_venda_item i ON i.id_ordem_venda = o.id_ordem_venda"
                       "  LEFT JOIN norta_ven.layout_exp l ON l.id_layout_exp = i.layout_testeira"
                       "  LEFT JOIN norta_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate"
                       " WHERE o.id_ordem_venda = :ov AND i.sequencial_produto = :seq"
                       "   AND (CAST(:empresa AS bigint) = 0 OR o.codigo_empresa = CAST(:empresa AS bigint))"
                       " ORDER BY i.id_ordem_venda_item LIMIT 1"),
        {{"ov", ov},
         {"seq", item(QStringLiteral("SEQUENCIAL_PRODUTO"))},
         {"empresa", filtra ? item(QStringLiteral("CODIGO_EMPRESA")) : QVariant(0)}});
    // No row means the product is not on that order. Focus returns to the field and the exit stops
    // before anything is written.
    if (r.rowCount() == 0) {
        ui::dialogs().error(kProdutoInexistenteOv);
        DBEdit17->setFocus();
        ui::abortSilently();
    }
    escreve(QStringLiteral("TIPO_UNIDADE_MEDIDA"), r.value(0, 6));
    escreve(QStringLiteral("EXIGE_CONTROLE_CONTRA_MARCA"), r.value(0, 7));
    // An expedited order is refused unless it is the one the row held before editing, so an
    // existing item keeps its own expedited order.
    const bool mesmaOrdem = MainTable->state() == db::DatasetState::Edit &&
                            mesmo(ov, MainTable->oldValue(QStringLiteral("ID_ORDEM_VENDA")));
    if (r.value(0, 5).toDouble() == 1 && !mesmaOrdem) {
        ui::dialogs().warning(kOrdemExpedida);
        DBEdit17->setFocus();
        ui::abortSilently();
    }
    escreve(QStringLiteral("DESCRICAO_ORDEM_VENDA"), r.value(0, 0));
    // Layouts follow the order only when the item is editable and the supply-product option is
    // off.
    if (livre) {
        if (db::isBlank(r.value(0, 1))) {
            if (!concluido)
                habilitaTesteiras(true);
        } else if (r.value(0, 4).toDouble() == 0) {
            ui::dialogs().error(layoutInativo(r.value(0, 1)));
            ui::abortSilently();
        } else {
            escreve(QStringLiteral("ID_LAYOUT_EXP"), r.value(0, 1));
            escreve(QStringLiteral("DESCRICAO_LAYOUT"), r.value(0, 3));
            habilitaTesteiras(false);
        }
        etiquetaInternaDaOrdemVenda(r.value(0, 2));
    }
    regraContraMarca();
}

// The sales order's internal-label layout wins over the product's; without
// either the planner chooses one.
void TF_ProgramacaoOrdemProducaoDetalheItem::etiquetaInternaDaOrdemVenda(const QVariant& layoutOrdemVenda)
{
    // Blank and 0 both mean no layout.
    const auto definido = [](const QVariant& v) { return !db::isBlank(v) && v.toDouble() != 0; };
    const QVariant doProduto = Q_Produto->isActive() && !Q_Produto->isEmpty()
                                   ? Q_Produto->value(QStringLiteral("ID_LAYOUT_ETQ_INTERNA"))
                                   : QVariant();
    // The sales order's layout is used when set; otherwise the product's from Q_Produto, when that
    // query is open.
    const QVariant layout = definido(layoutOrdemVenda) ? layoutOrdemVenda : doProduto;
    if (!definido(layout)) {
        habilitaEtiquetaInterna(true);
        escreve(QStringLiteral("ID_LAYOUT_ETQ_INTERNA"), QVariant());
        escreve(QStringLiteral("DESCRICAO_LAYOUT_INTERNA"), QVariant());
        return;
    }
    escreve(QStringLiteral("ID_LAYOUT_ETQ_INTERNA"), layout);
    // Runs the internal-label row's exit check so the description is filled from layout_exp.
    for (const CampoLayout& c : camposLayout())
        if (c.edit == edtLayoutEtiquetaInterna)
            layoutExit(c);
    // A layout taken from the order or the product locks the field.
    habilitaEtiquetaInterna(false);
}

void TF_ProgramacaoOrdemProducaoDetalheItem::b_contratoClick()
{
    const bool filtra = !Q_Parametros->isEmpty() &&
                        Q_Parametros->value(QStringLiteral("FILTRAR_ORDEM_VENDA_LINHA")).toDouble() == 1;
    QString sql = QStringLiteral(
                      "SELECT DISTINCT /*PRG# 7174*/ o.id_ordem_venda AS \"Código\", o.descricao AS \"Descrição\"\n"
                      "  FROM norta_ven.ordem_venda o\n"
                      "  JOIN norta_ven.ordem_venda_item i ON i.id_ordem_venda = o.id_ordem_venda\n"
                      " WHERE coalesce(o.situacao_conclusao_expedicao, 0) = 0 AND i.sequencial_produto = %1\n")
                      .arg(qint64(item(QStringLiteral("SEQUENCIAL_PRODUTO")).toDouble()));
    if (filtra)
        sql += QStringLiteral("   AND o.codigo_empresa = %1\n").arg(qint64(item(QStringLiteral("CODIGO_EMPRESA")).toDouble()));
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(escolha))
        return;
    if (!editando())
        MainTable->edit();
    MainTable->setValue(QStringLiteral("ID_ORDEM_VENDA"), escolha);
    DBEdit17Exit();
}

void TF_ProgramacaoOrdemProducaoDetalheItem::regraContraMarca()
{
    // A sales order that requires counter-mark control makes the text read-only and grey, and
    // enables the look-up while the sales-order button is enabled. Otherwise the text can be typed
    // freely.
    const bool exige = item(QStringLiteral("EXIGE_CONTROLE_CONTRA_MARCA")).toDouble() == 1;
    edtContraMarca->setReadOnly(exige);
    QPalette p = edtContraMarca->palette();
    p.setColor(QPalette::Base, exige ? palette().color(QPalette::Window) : Qt::white);
    edtContraMarca->setPalette(p);
    btnContraMarca->setEnabled(exige && b_contrato->isEnabled());
}

void TF_ProgramacaoOrdemProducaoDetalheItem::btnContraMarcaClick()
{
    const QVariant ov = item(QStringLiteral("ID_ORDEM_VENDA"));
    // Both the sales order and the product must be set before counter-marks can be listed.
    if (db::isBlank(ov) || ov.toDouble() == 0) {
        ui::dialogs().error(QStringLiteral("É Necessário informar a ordem de venda! "));
        ui::abortSilently();
    }
    if (db::isBlank(item(QStringLiteral("CODIGO_PRODUTO")))) {
        ui::dialogs().error(QStringLiteral("É Necessário informar o produto! "));
        ui::abortSilently();
    }
    // Lists the counter-mark items of this sales order for the item's product. The chosen id is
    // stored and its counter-mark text is copied.
    const QString sql = QStringLiteral(
                            "SELECT /*PRG# 7174*/ ci.id_ov_contra_marca_item AS \"Id\", c.contra_marca AS \"Contra Marca\","
                            " p.descricao AS \"Produto\"\n"
                            "  FROM norta_ven.ordem_venda_contra_marca c\n"
                            "  JOIN norta_ven.ordem_venda_contra_marca_item ci ON ci.id_ov_contra_marca = c.id_ov_contra_marca\n"
                            "  JOIN norta_ven.ordem_venda_item i ON i.id_ordem_venda_item = ci.id_ordem_venda_item\n"
                            "  JOIN norta_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
                            " WHERE c.id_ordem_venda = %1 AND i.sequencial_produto = %2")
                            .arg(qint64(ov.toDouble()))
                            .arg(qint64(item(QStringLiteral("SEQUENCIAL_PRODUTO")).toDouble()));
    const QVariant id = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(id))
        return;
    if (!editando())
        MainTable->edit();
    MainTable->setValue(QStringLiteral("ID_OV_CONTRA_MARCA_ITEM"), id);
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ c.contra_marca FROM norta_ven.ordem_venda_contra_marca_item ci"
                       "  JOIN norta_ven.ordem_venda_contra_marca c ON c.id_ov_contra_marca = ci.id_ov_contra_marca"
                       " WHERE ci.id_ov_contra_marca_item = :id"),
        {{"id", id}});
    MainTable->setValue(QStringLiteral("CONTRA_MARCA"), r.rowCount() > 0 ? r.value(0, 0) : QVariant());
}

// ---- process, language and label layouts ----------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheItem::btnProcessoClick()
{
    // Lists the steps of the header's line, ordered by sequence.
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(
        processosDaLinhaSql(cabecalho(data::tabela_pcp::ID_LINHA_PRODUCAO)), 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(escolha))
        return;
    if (!editando())
        MainTable->edit();
    MainTable->setValue(QStringLiteral("ID_PROCESSO"), escolha);
    edtProcessoExit();
}

void TF_ProgramacaoOrdemProducaoDetalheItem::edtProcessoExit()
{
    // With the process row hidden, the id is not checked.
    if (!pnlProcesso->isVisible())
        return;
    // A blank id, or a step that is not on the line, writes a null description. The id itself
    // stays.
    escreve(QStringLiteral("DESCRICAO_PROCESSO"), confereProcessoDaLinha(cabecalho(data::tabela_pcp::ID_LINHA_PRODUCAO),
                                                                         item(QStringLiteral("ID_PROCESSO"))));
}

void TF_ProgramacaoOrdemProducaoDetalheItem::abreIdiomas()
{
    Q_Idioma->close();
    // Q_Idioma follows the item's product and is reopened after each product copy.
    Q_Idioma->setParam(QStringLiteral("sequencial_produto"), item(QStringLiteral("SEQUENCIAL_PRODUTO")));
    Q_Idioma->open();
}

// Languages belong to a product: without one there is nothing to list or check.
void TF_ProgramacaoOrdemProducaoDetalheItem::exigeProduto()
{
    // Passes when the item has a product, or when the product field cannot be reached because it
    // is disabled or hidden. So a locked item is never stopped here.
    if (!db::isBlank(item(QStringLiteral("SEQUENCIAL_PRODUTO"))) || !DBEdit4->isEnabled() || !DBEdit4->isVisible())
        return;
    ui::dialogs().warning(QStringLiteral("É Necessário Informar o Produto!"));
    DBEdit4->setFocus();
    ui::abortSilently();
}

void TF_ProgramacaoOrdemProducaoDetalheItem::b_idiomaClick()
{
    // The look-up lists the same languages as Q_Idioma, with the product sequence inlined.
    exigeProduto();
    const QString sql = QStringLiteral("SELECT /*PRG# 7174*/ i.id_idioma AS \"Código\", i.descricao AS \"Descrição\"\n"
                                       "  FROM norta_pcp.idioma i\n"
                                       " WHERE i.id_idioma IN (SELECT x.id_idioma FROM norta_ven.produto_pcp x"
                                       " WHERE x.sequencial_produto = %1\n"
                                       "   UNION SELECT p.id_idioma_etiqueta FROM norta_ven.produto p"
                                       " WHERE p.sequencial_produto = %1)\n"
                                       " ORDER BY i.id_idioma")
                            .arg(item(QStringLiteral("SEQUENCIAL_PRODUTO")).toLongLong());
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(escolha))
        return;
    if (!editando())
        MainTable->edit();
    MainTable->setValue(QStringLiteral("ID_IDIOMA"), escolha);
    DBEdit2Exit();
}

void TF_ProgramacaoOrdemProducaoDetalheItem::DBEdit2Exit()
{
    exigeProduto();
    const QVariant idioma = item(QStringLiteral("ID_IDIOMA"));
    // A blank or 0 language clears the description without a check.
    if (db::isBlank(idioma) || idioma.toDouble() == 0) {
        escreve(QStringLiteral("DESCRICAO_IDIOMA"), QVariant());
        return;
    }
    abreIdiomas();
    // Scans every language of the product, comparing ids as numbers, so 3 and 3.0 match.
    const int id = Q_Idioma->fieldIndex(QStringLiteral("ID_IDIOMA"));
    for (int row = 0; row < Q_Idioma->recordCount(); ++row) {
        if (Q_Idioma->valueAt(row, id).toDouble() == idioma.toDouble()) {
            escreve(QStringLiteral("DESCRICAO_IDIOMA"),
                    Q_Idioma->valueAt(row, Q_Idioma->fieldIndex(QStringLiteral("DESCRICAO"))));
            return;
        }
    }
    // A language the product does not have is cleared along with its description, and the exit
    // stops.
    ui::dialogs().warning(QStringLiteral("Idioma não cadastrado para este Produto! Verifique o Cadastro de Produtos."));
    escreve(QStringLiteral("ID_IDIOMA"), QVariant());
    escreve(QStringLiteral("DESCRICAO_IDIOMA"), QVariant());
    ui::abortSilently();
}

QList<TF_ProgramacaoOrdemProducaoDetalheItem::CampoLayout> TF_ProgramacaoOrdemProducaoDetalheItem::camposLayout() const
{
    // One entry per layout row: field, button, id column, description column, and how strictly to
    // check. Ativo rows lose the description of an inactive layout. ExisteAtivo and InativoPallet
    // rows keep it but warn. Existe rows only need the layout to exist.
    return {{DBEdit3, b_layoutP, "ID_LAYOUT_EXP", "DESCRICAO_LAYOUT", ConfereLayout::Ativo},
            {edtLayoutEtiquetaSecundaria, btnLayoutEtiquetaSecundaria, "ID_LAYOUT_EXP_SECUNDARIO",
             "DESCRICAO_LAYOUT_SECUNDARIO", ConfereLayout::Ativo},
            {DBEdit19, b_layout_reprocesso, "ID_LAYOUT_EXP_REPROCESSO", "DESCRICAO_LAYOUT_REPROCESSO",
             ConfereLayout::ExisteAtivo},
            {edtLayoutEtiquetaPallet, btnLayoutEtiquetaPallet, "ID_LAYOUT_ETIQUETA_PALLET", "DESCRICAO_LAYOUT_PALLET",
             ConfereLayout::InativoPallet},
            {edtLayoutEtiquetaInterna, btnLayoutEtiquetaInterna, "ID_LAYOUT_ETQ_INTERNA", "DESCRICAO_LAYOUT_INTERNA",
             ConfereLayout::Existe},
            {EdtLayoutEtiquetaInternaSecundaria, BtnEtiquetaInternaSecundaria, "ID_LAYOUT_ETQ_INTERNA_SEC",
             "DESCRICAO_LAYOUT_INTERNA_SEC", ConfereLayout::Existe}};
}

void TF_ProgramacaoOrdemProducaoDetalheItem::layoutClick(const CampoLayout& campo)
{
    QString sql = QStringLiteral("SELECT /*PRG# 7174*/ id_layout_exp AS \"Código\", descricao AS \"Descrição\","
                                 " codigo_empresa AS \"Empresa\"\n"
                                 "  FROM norta_ven.layout_exp\n");
    // Existe rows list inactive layouts too; all other rows list active ones only.
    if (campo.confere != ConfereLayout::Existe)
        sql += QStringLiteral(" WHERE ativo = 1\n");
    sql += QStringLiteral(" ORDER BY id_layout_exp");
    const QVariant escolha = framework::F_PesquisaGlobal5()->Open(sql, 1, 2, 1, framework::pgWordSearch);
    if (db::isBlank(escolha))
        return;
    if (!editando())
        MainTable->edit();
    // The id goes straight into the column named by the entry, then the exit check fills its
    // description.
    MainTable->setValue(QLatin1String(campo.id), escolha);
    layoutExit(campo);
}

// An empty id (or 0) means no layout. Internal labels only need the layout to
// exist; the others must be active, and an inactive one stays for the user to fix.
void TF_ProgramacaoOrdemProducaoDetalheItem::layoutExit(const CampoLayout& campo)
{
    const QVariant id = item(QLatin1String(campo.id));
    const QString descricao = QLatin1String(campo.descricao);
    if (db::isBlank(id) || id.toDouble() == 0) {
        escreve(descricao, QVariant());
        return;
    }
    const db::Result r = session::Database1().exec(
        QStringLiteral("SELECT /*PRG# 7174*/ descricao, ativo FROM norta_ven.layout_exp"
                       " WHERE id_layout_exp = CAST(:id AS bigint)"),
        {{"id", id}});
    // A missing layout counts as inactive for every row kind except Existe.
    const bool existe = r.rowCount() > 0;
    const bool ativo = existe && r.value(0, 1).toDouble() == 1;
    // For Existe rows, a found layout writes its description. A missing one warns, clears the id
    // and description, and stops.
    if (campo.confere == ConfereLayout::Existe) {
        if (existe) {
            escreve(descricao, r.value(0, 0));
            return;
        }
        ui::dialogs().warning(QStringLiteral("Layout de etiqueta Inválido!"));
        escreve(QLatin1String(campo.id), QVariant());
        escreve(descricao, QVariant());
        campo.edit->setFocus();
        ui::abortSilently();
    }
    // Ativo rows drop the description of an inactive or missing layout. Other row kinds keep it.
    escreve(descricao, campo.confere == ConfereLayout::Ativo && !ativo ? QVariant() : r.value(0, 0));
    if (ativo)
        return;
    const QString numero = QString::number(id.toLongLong());
    // Pallet rows get their own wording; all others share layoutInativo. Focus returns to the
    // field, but the exit does not stop.
    ui::dialogs().error(campo.confere == ConfereLayout::InativoPallet
                            ? "O Layout Etiqueta Pallet (" + numero + ") encontra-se inativo! Por favor, verifique! "
                            : layoutInativo(id));
    campo.edit->setFocus();
}

// ---- save and new -------------------------------------------------------------------------------------

void TF_ProgramacaoOrdemProducaoDetalheItem::B_GravaClick()
{
    ExecutaOnExit();
    // The export-line query is reused from the last product exit when it is open and non-empty.
    // Otherwise it is opened for the current product.
    if (!Q_Valida_Produto->isActive() || Q_Valida_Produto->isEmpty()) {
        Q_Valida_Produto->close();
        Q_Valida_Produto->setParam(QStringLiteral("codigo_produto"), item(QStringLiteral("CODIGO_PRODUTO")));
        Q_Valida_Produto->open();
    }
    // Products of an export line need a sales order typed in DBEdit17. An empty field stops the
    // post with focus there.
    if (!Q_Valida_Produto->isEmpty() && Q_Valida_Produto->value(QStringLiteral("PRODUTO_EXPORTACAO")).toDouble() == 1 &&
        DBEdit17->text().trimmed().isEmpty()) {
        ui::dialogs().warning("O Produto " + item(QStringLiteral("CODIGO_PRODUTO")).toString() +
                              " pertence a uma linha de exportação, sendo obrigatório informar a Ordem de Venda para "
                              "produção!");
        focaCampo(QStringLiteral("DBEdit17"));
        ui::abortSilently();
    }
    // The base post runs only after both checks pass.
    TF_DetailGrid5::B_GravaClick();
}

void TF_ProgramacaoOrdemProducaoDetalheItem::B_NovoClick()
{
    // The order editor is told before the base creates the new row.
    if (ordem.novoItem)
        ordem.novoItem();
    TF_DetailGrid5::B_NovoClick();
}

} // namespace pcp::lines
