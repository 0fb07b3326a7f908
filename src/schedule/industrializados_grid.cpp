#include "industrializados_grid.h"

#include "platform/db/query.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace pcp::schedule {

namespace {

struct Coluna {
    QString field;
    QString title;
    IndustrializadosGrid::Band band;
    bool checkBox = false;
};

using B = IndustrializadosGrid::Band;
const QList<Coluna>& colunas()
{
    static const QList<Coluna> c{
        {"SELECIONADO", "", B::Principal, true},
        {"ID_TABELA_PCP", "O. P.", B::Principal},
        {"DATA_PROGRAMACAO", "Programação", B::Principal},
        {"DESCRICAO", "Descrição", B::Principal},
        {"ATIVA_ENTRADA", "Ent", B::Ativacao, true},
        {"ATIVA_SAIDA", "Saí", B::Ativacao, true},
        {"SITUACAO_TABELA_PCP", "Situação", B::Situacao},
        {"TURNO1", "1o.", B::Turno, true},
        {"TURNO2", "2o.", B::Turno, true},
        {"TURNO3", "3o.", B::Turno, true},
        {"TURNO4", "4o.", B::Turno, true},
        {"DESC_POSSUI_INSUMOS", "Insumos", B::Insumos},
        {"SITUACAO_ENCERRADO", "Encerrada", B::ControleProducao, true},
        {"SITUACAO_INSUMOS", "Insumos", B::ControleProducao, true},
        {"SITUACAO_FECHAMENTO", "Fechada", B::ControleProducao, true},
    };
    return c;
}

const QStringList kBandCaptions{"", "Ativação", "", "Turno", "", "Controle Produção"};
constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kBandHeight = 20;
const QColor kMotherColour(255, 143, 32);

QString texto(const QVariant& value, const QString& field)
{
    if (field == "DATA_PROGRAMACAO")
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 0);
    return value.toString();
}

} // namespace

IndustrializadosGrid::IndustrializadosGrid(db::Query* dataset, QWidget* parent)
    : QWidget(parent),
      dataset_(dataset),
      view_(new QTreeView(this)),
      model_(new QStandardItemModel(this)),
      bands_(new QWidget(this)),
      bandVisible_(kBandCaptions.size(), true)
{
    setObjectName(QStringLiteral("cxGrid2"));
    view_->setObjectName(QStringLiteral("cxGrid2DBBandedTableView1"));
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setUniformRowHeights(true);
    view_->setAlternatingRowColors(false);
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    view_->setPalette(palette);
    bands_->setFixedHeight(kBandHeight);
    bands_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bands_);
    layout->addWidget(view_);

    QStringList titles;
    for (const Coluna& c : colunas())
        titles << c.title;
    model_->setHorizontalHeaderLabels(titles);
    QHeaderView* header = view_->header();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    connect(header, &QHeaderView::sectionResized, bands_, qOverload<>(&QWidget::update));
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, bands_, qOverload<>(&QWidget::update));

    connect(dataset_, &db::Query::dataReset, this, &IndustrializadosGrid::rebuild);
    connect(dataset_, &db::Query::rowUpdated, this, &IndustrializadosGrid::rebuild);
    connect(dataset_, &db::Query::rowRemoved, this, &IndustrializadosGrid::rebuild);
    connect(dataset_, &db::Query::currentChanged, this, &IndustrializadosGrid::followCursor);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveCursor(current); });
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.siblingAtColumn(0).data(kRowRole).isValid())
            emit rowDoubleClicked();
    });
    applyColumnVisibility();
}

void IndustrializadosGrid::setBandVisible(Band band, bool visible)
{
    bandVisible_[band] = visible;
    applyColumnVisibility();
}

bool IndustrializadosGrid::isBandVisible(Band band) const { return bandVisible_.at(band); }

void IndustrializadosGrid::setShiftsShown(const QList<int>& shifts)
{
    shifts_ = shifts;
    applyColumnVisibility();
}

bool IndustrializadosGrid::isFieldShown(const QString& field) const
{
    for (int c = 0; c < colunas().size(); ++c)
        if (colunas().at(c).field == field)
            return !view_->isColumnHidden(c);
    return false;
}

void IndustrializadosGrid::expandAll() { view_->expandAll(); }

void IndustrializadosGrid::applyColumnVisibility()
{
    for (int c = 0; c < colunas().size(); ++c) {
        const Coluna& coluna = colunas().at(c);
        bool shown = bandVisible_.at(coluna.band);
        if (coluna.band == Turno)
            shown = shown && shifts_.contains(coluna.field.right(1).toInt());
        view_->setColumnHidden(c, !shown);
    }
    bands_->update();
}

QList<QStandardItem*> IndustrializadosGrid::rowItems(int row) const
{
    const db::RowRef r(*dataset_, row);
    QColor colour;
    if (r.asFloat("TABELA_MAE") != 0)
        colour = kMotherColour;
    else if (r.asFloat("LIBERADO") == 0)
        colour = Qt::gray;
    QList<QStandardItem*> items;
    for (const Coluna& c : colunas()) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        item->setTextAlignment(Qt::AlignCenter);
        if (c.checkBox)
            item->setData(r.asFloat(c.field) == 1 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        else
            item->setText(texto(r.value(c.field), c.field));
        if (colour.isValid())
            item->setForeground(colour);
        items << item;
    }
    items.first()->setData(row, kRowRole);
    return items;
}

QStandardItem* IndustrializadosGrid::groupOf(QStandardItem* parent, const QString& caption)
{
    for (int i = 0; i < parent->rowCount(); ++i)
        if (parent->child(i)->text() == caption)
            return parent->child(i);
    auto* group = new QStandardItem(caption);
    group->setEditable(false);
    QFont font = group->font();
    font.setBold(true);
    group->setFont(font);
    parent->appendRow(group);
    view_->setFirstColumnSpanned(group->row(), parent->index(), true);
    return group;
}

void IndustrializadosGrid::rebuild()
{
    const bool wasSyncing = syncing_;
    syncing_ = true;
    model_->removeRows(0, model_->rowCount());
    if (dataset_->isActive()) {
        for (int row = 0; row < dataset_->recordCount(); ++row) {
            const db::RowRef r(*dataset_, row);
            QStandardItem* mae = groupOf(model_->invisibleRootItem(),
                                         "OP Mãe : " + texto(r.value("ID_TABELA_PCP_MAE"), {}));
            groupOf(mae, "Processo : " + r.asString("PROCESSO"))->appendRow(rowItems(row));
        }
    }
    view_->expandAll();
    syncing_ = wasSyncing;
    followCursor(dataset_->isActive() ? dataset_->recNo() : -1);
}

QModelIndex IndustrializadosGrid::indexOfOrder(const QVariant& id) const
{
    const QModelIndexList found = model_->match(model_->index(0, 1), Qt::DisplayRole,
                                                texto(id, {}), 1,
                                                Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}

void IndustrializadosGrid::followCursor(int row)
{
    if (syncing_ || row < 0)
        return;
    const QModelIndexList found =
        model_->match(model_->index(0, 0), kRowRole, row, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return;
    syncing_ = true;
    view_->setCurrentIndex(found.first());
    syncing_ = false;
}

void IndustrializadosGrid::moveCursor(const QModelIndex& current)
{
    const QVariant row = current.siblingAtColumn(0).data(kRowRole);
    if (syncing_ || !row.isValid())
        return;
    syncing_ = true;
    dataset_->moveTo(row.toInt());
    syncing_ = false;
}

bool IndustrializadosGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == bands_ && event->type() == QEvent::Paint) {
        paintBands();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Each band's caption spans its visible columns, over the column titles.
void IndustrializadosGrid::paintBands()
{
    QPainter p(bands_);
    p.fillRect(bands_->rect(), palette().button());
    const QHeaderView* header = view_->header();
    const int offset = view_->x() + view_->viewport()->x() - bands_->x();
    for (int band = 0; band < kBandCaptions.size(); ++band) {
        QRect area;
        for (int c = 0; c < colunas().size(); ++c) {
            if (colunas().at(c).band != band || view_->isColumnHidden(c))
                continue;
            const QRect cell(header->sectionViewportPosition(c) + offset, 0,
                             header->sectionSize(c), kBandHeight);
            area = area.united(cell);
        }
        if (area.isEmpty())
            continue;
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(area.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(area, Qt::AlignCenter, kBandCaptions.at(band));
    }
}

} // namespace pcp::schedule
