// Services over widgets and datasets: panel locking, row-changed test,
// terminal name, grid export and toolbar order.
#include "norta_services.h"

#include "platform/db/query.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/spreadsheet_export.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTextEdit>
#include <algorithm>
#include <stdexcept>

namespace pcp::session {

namespace {

// A control that HabilitaControles switches as a whole; anything else is
// a panel whose children are looked at instead.
bool isSwitchedControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// A remote-desktop client name some clients report instead of a real one
// is not taken.
bool usableClientName(const QString& name)
{
    return name != u"Console" && name != u"MS Sans Serif" && name.size() >= 4
        && !name.contains(u'?') && !name.contains(QChar(0xFF));
}

} // namespace

void HabilitaControles(QWidget* container, bool habilitar)
{
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (auto* edit = qobject_cast<QLineEdit*>(child))
            edit->setReadOnly(!habilitar);
        else if (isSwitchedControl(child))
            child->setEnabled(habilitar);
        else
            HabilitaControles(child, habilitar);
    }
}

bool RegistroAlterado(const db::Query* query)
{
    if (!query || !query->isActive() || query->isEmpty())
        return false;
    const db::DatasetState state = query->state();
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::FieldInfo& field = query->field(i);
        const QVariant value = query->value(i);
        const QVariant old = query->oldValue(field.name);
        if (field.kind == db::FieldKind::Bytes) {
            if (value.toByteArray() != old.toByteArray() || value.isNull() != old.isNull())
                return true;
        } else if (state == db::DatasetState::Edit) {
            if (value.toString() != old.toString())
                return true;
        } else if (state == db::DatasetState::Insert) {
            if (!value.isNull())
                return true;
        }
    }
    return false;
}

QString NomeTerminal()
{
    const QString client = qEnvironmentVariable("ClientName").trimmed();
    if (usableClientName(client))
        return client.toUpper();
    return QSysInfo::machineHostName().left(15).toUpper();
}

void ExportaGridExcel(QAbstractItemView& grid)
{
    ui::FileRequest request;
    request.title = QStringLiteral("Exportar dados do grid");
    request.filter = QStringLiteral("Excel XLSX (*.xlsx);;Excel XLS (*.xls)");
    request.defaultExtension = QStringLiteral("Null");
    const QString path = ui::dialogs().saveFileName(request);
    if (path.isEmpty())
        return;
    if (QFile::exists(path)
        && !ui::dialogs().confirm(QStringLiteral("Arquivo já existe. Deseja substituí-lo?")))
        return;
    const QString extension = QFileInfo(path).suffix().toUpper();
    const ui::SheetTable table = ui::sheetTableFromView(grid);
    if (extension == u"XLSX")
        ui::writeXlsx(path, table);
    else if (extension == u"XLS")
        ui::writeXls(path, table);
    else
        throw std::runtime_error(
            QStringLiteral("Extensão de arquivo não suportada!").toStdString());
    ui::dialogs().information(QStringLiteral("Exportação do grid concluída."));
}

void OrdenaBotoesToolbar(QWidget& toolbar)
{
    auto* layout = qobject_cast<QBoxLayout*>(toolbar.layout());
    if (!layout)
        return;
    // The first control of each tag 0..N-1, in tag order, and the layout
    // places they hold now; they are dealt out to those places in tag order,
    // so dividers and other untagged items stay where they are. A hidden
    // control takes no room in a layout: no gap.
    const auto controls = toolbar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::vector<QWidget*> ordered;
    std::vector<int> places;
    for (int tag = 0; tag < controls.size(); ++tag) {
        for (QWidget* control : controls) {
            bool hasTag = false;
            if (control->property("tag").toInt(&hasTag) != tag || !hasTag)
                continue;
            if (const int slot = layout->indexOf(control); slot >= 0) {
                ordered.push_back(control);
                places.push_back(slot);
            }
            break;
        }
    }
    std::sort(places.begin(), places.end());
    for (QWidget* control : ordered)
        layout->removeWidget(control);
    for (size_t i = 0; i < ordered.size(); ++i)
        layout->insertWidget(places[i], ordered[i]);
}

} // namespace pcp::session
