/*
 * A read-only banded board over a dataset query. IndustrializadosModel turns dataset rows into
 * top-level group rows with child rows, a QTreeView shows them, and a strip above the header
 * paints each band's caption over its visible columns. Resets, inserts and removals mark the
 * grouping stale, and it is rebuilt only while the board is visible. The view's current row and
 * the dataset cursor follow each other, and syncing_ keeps each move from echoing back.
 */
#include "industrializados_grid.h"

#include "industrializados_model.h"
#include "platform/db/query.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace pcp::schedule {

namespace {

using B = IndustrializadosGrid::Band;
// This order fixes the model's column numbers: column 3 is DESCRICAO, which the header stretches,
// and Turno fields end in the shift digit that applyColumnVisibility reads.
std::vector<IndustrializadosModel::Column> colunas()
{
    return {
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
}

// Indexed by Band value, as in bandVisible_ and paintBands, so its size sets the number of bands;
// an empty caption draws a frame with no text.
const QStringList kBandCaptions{"", "Ativação", "", "Turno", "", "Controle Produção"};
constexpr int kBandHeight = 20;

} // namespace

IndustrializadosGrid::IndustrializadosGrid(db::Query* dataset, QWidget* parent)
    : QWidget(parent),
      dataset_(dataset),
      view_(new QTreeView(this)),
      model_(new IndustrializadosModel(dataset, colunas(), this)),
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

    QHeaderView* header = view_->header();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    // The strip repaints on every resize or horizontal scroll, since its captions follow the
    // header's section positions.
    connect(header, &QHeaderView::sectionResized, bands_, qOverload<>(&QWidget::update));
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, bands_, qOverload<>(&QWidget::update));

    connect(dataset_, &db::Query::dataReset, this, &IndustrializadosGrid::datasetChanged);
    connect(dataset_, &db::Query::rowUpdated, this, &IndustrializadosGrid::rowChanged);
    // A row added or removed shifts the dataset rows the groups point at.
    connect(dataset_, &db::Query::rowInserted, this, &IndustrializadosGrid::datasetChanged);
    connect(dataset_, &db::Query::rowRemoved, this, &IndustrializadosGrid::datasetChanged);
    // The dataset cursor moves the view, and the view's current row moves the dataset; syncing_
    // stops the two handlers from calling each other.
    connect(dataset_, &db::Query::currentChanged, this, &IndustrializadosGrid::followCursor);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { moveCursor(current); });
    connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.siblingAtColumn(0).data(IndustrializadosModel::RowRole).isValid())
            emit rowDoubleClicked();
    });
    // shifts_ is still empty here, so every Turno column starts hidden until setShiftsShown is
    // called.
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
    const auto& columns = model_->columns();
    for (size_t c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            return !view_->isColumnHidden(int(c));
    // A field that is not in the column list reports false, as a hidden column does.
    return false;
}

void IndustrializadosGrid::expandAll() { view_->expandAll(); }

void IndustrializadosGrid::applyColumnVisibility()
{
    const auto& columns = model_->columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        const IndustrializadosModel::Column& coluna = columns[c];
        bool shown = bandVisible_.at(coluna.band);
        if (coluna.band == Turno)
            shown = shown && shifts_.contains(coluna.field.right(1).toInt());
        view_->setColumnHidden(int(c), !shown);
    }
    bands_->update();
}

// A hidden board drops its rows and groups them again when it is shown.
void IndustrializadosGrid::datasetChanged()
{
    stale_ = true;
    if (isVisible())
        rebuild();
}

// An order that moved to another group is grouped again with the rest, the
// groups open and the dataset's row current, as after a reload.
void IndustrializadosGrid::rowChanged(int row)
{
    // A stale grouping will be rebuilt anyway, so refreshing a single row is skipped.
    if (stale_)
        return;
    const bool wasSyncing = syncing_;
    // syncing_ is held so that selection changes during the refresh don't move the dataset; the
    // old value is restored for nested calls.
    syncing_ = true;
    const bool inPlace = model_->refreshRow(row);
    syncing_ = wasSyncing;
    if (!inPlace)
        rebuild();
}

void IndustrializadosGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_)
        rebuild();
}

void IndustrializadosGrid::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stale_ = true;
    model_->rebuild(false);
}

void IndustrializadosGrid::rebuild()
{
    const bool wasSyncing = syncing_;
    syncing_ = true;
    // syncing_ is held through the rebuild, and the dataset's current row is selected only after
    // it is restored.
    model_->rebuild(true);
    stale_ = false;
    spanGroups();
    view_->expandAll();
    syncing_ = wasSyncing;
    followCursor(dataset_->isActive() ? dataset_->recNo() : -1);
}

void IndustrializadosGrid::spanGroups()
{
    for (int m = 0; m < model_->rowCount(); ++m) {
        // Each top-level row and each of its children shows column 0 across the whole row; only
        // these two levels are spanned.
        view_->setFirstColumnSpanned(m, {}, true);
        const QModelIndex mother = model_->index(m, 0);
        for (int p = 0; p < model_->rowCount(mother); ++p)
            view_->setFirstColumnSpanned(p, mother, true);
    }
}

QModelIndex IndustrializadosGrid::indexOfOrder(const QVariant& id) const
{
    if (stale_)
        return {};
    const int row = dataset_->fieldIndex(QStringLiteral("ID_TABELA_PCP"));
    for (int r = 0; row >= 0 && r < dataset_->recordCount(); ++r)
        if (dataset_->valueAt(r, row) == id)
            return model_->indexOfRow(r).siblingAtColumn(1);
    return {};
}

void IndustrializadosGrid::followCursor(int row)
{
    // rebuild passes -1 for an inactive dataset, and then nothing is selected.
    if (syncing_ || stale_ || row < 0)
        return;
    const QModelIndex found = model_->indexOfRow(row);
    if (!found.isValid())
        return;
    syncing_ = true;
    view_->setCurrentIndex(found);
    syncing_ = false;
}

void IndustrializadosGrid::moveCursor(const QModelIndex& current)
{
    const QVariant row = current.siblingAtColumn(0).data(IndustrializadosModel::RowRole);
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
        // Returning true replaces the strip's own painting, so paintBands alone draws it.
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
    // Maps header positions to strip coordinates using the view's and viewport's x offsets minus
    // the strip's own x.
    const int offset = view_->x() + view_->viewport()->x() - bands_->x();
    const auto& columns = model_->columns();
    for (int band = 0; band < kBandCaptions.size(); ++band) {
        QRect area;
        for (int c = 0; c < int(columns.size()); ++c) {
            if (columns[size_t(c)].band != band || view_->isColumnHidden(c))
                continue;
            const QRect cell(header->sectionViewportPosition(c) + offset, 0,
                             header->sectionSize(c), kBandHeight);
            // The union runs from the band's first to its last visible cell, so the caption covers
            // every column in between.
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
