/*
 * Records the inconsistencies of a failed accounting posting, lists them on a screen and prints
 * them as a paged report. ProcessarInconsistenciasContabeis hands the raw text to a stored
 * procedure, builds the screen, rereads its query and shows it modally only when rows came back,
 * and empties the table whether or not that succeeded. On the screen, Q_Inconsistencia feeds both
 * the grid and, through its dataReset signal, the total label. The print button asks for a
 * printer, then printReport lays out the HTML from reportHtml page by page with a footer on each
 * page.
 */
#include "processar_contabilizacao_inconsistencia.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/flat_toolbar.h"
#include "session/norta_services.h"
#include "session/session.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace pcp::module {

namespace {

const QString kProductLine = QStringLiteral("Programação de Produção");

// Dates keep only the day as dd/MM/yyyy; every other value goes through toString. The text is
// HTML-escaped so a '<' or '&' in an error text cannot break the table, and line breaks become
// <br> so a multi-line description keeps its lines in the report.
QString cell(const QVariant& value)
{
    const QString text = value.typeId() == QMetaType::QDateTime
                             ? value.toDateTime().toString(QStringLiteral("dd/MM/yyyy"))
                             : value.toString();
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

// Without a system printer the report goes to a PDF file the user can open.
void preparePrinter(QPrinter& printer)
{
    // A4 portrait, in millimetres, with a bottom margin three times the other three.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(6.35, 6.35, 6.35, 19.05), QPageLayout::Millimeter));
    // Only the output format and file are preset here. The printer dialog still has the last word,
    // and the file is always the same name in the user's home directory.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir::home().filePath(QStringLiteral("Inconsistencias_Contabeis.pdf")));
    }
}

// Both steps go to the server as one DO block, so they run as a single statement. Outside a
// transaction that statement commits at once.
void emptyInconsistencies()
{
    session::Database1().exec(QStringLiteral(
        "DO $$BEGIN CALL pkg_inconsistencia_contabil.zera_inconsistencia();"
        " DELETE FROM norta_fis.inconsistencia_contabilizacao; END$$"));
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent),
      Q_Inconsistencia(new db::Query(&session::Database1(), QStringLiteral("Q_Inconsistencia"), this)),
      cxGrid1(new ui::DataGrid(QStringLiteral("cxGrid1"), body())),
      cxGrid1Total(new QLabel(body())),
      B_Imprime(ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório")))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The grid shows descricao, the first 250 characters of descricao_erro, while the report
    // prints the full text. Rows come sorted by date, then by species.
    Q_Inconsistencia->setSql(QStringLiteral(
        "SELECT i.*, substr(i.descricao_erro, 1, 250) AS descricao"
        " FROM norta_fis.inconsistencia_contabilizacao i ORDER BY i.data, i.especie"));
    QList<ui::GridColumn> columns;
    // Field name and grid title, in grid order. The report uses its own column order.
    const std::pair<const char*, const char*> shown[] = {
        {"codigo_empresa", "Empresa"}, {"data", "Data"},           {"chave", "Chave"},
        {"especie", "Espécie"},        {"documento", "Documento"}, {"descricao", "Descrição"}};
    for (const auto& [field, title] : shown) {
        ui::GridColumn column(QString::fromLatin1(field));
        column.title = QString::fromUtf8(title);
        columns << column;
    }
    cxGrid1->setDataset(Q_Inconsistencia, columns);
    cxGrid1Total->setObjectName(QStringLiteral("cxGrid1Total"));
    // Refreshed on every reset of the query, so the close and open in
    // ProcessarInconsistenciasContabeis leave the label matching the rows shown.
    connect(Q_Inconsistencia, &db::Query::dataReset, cxGrid1Total,
            [this] { cxGrid1Total->setText(totalText()); });
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(cxGrid1, 1);
    layout->addWidget(cxGrid1Total);
    resize(800, 450);
    connect(B_Imprime, &QToolButton::clicked, this, ui::guard([this] { B_ImprimeClick(); }));

    // The period is the server's current date on both ends, "dd/MM/yyyy a dd/MM/yyyy", not the
    // workstation's date.
    const QString today = QLocale().toString(session::DataHoraServidor().date(), QStringLiteral("dd/MM/yyyy"));
    sEmpresaContabil = session::NomeEmpresa(session::EmpresaAtual());
    sPeriodoContabil = today + QStringLiteral(" a ") + today;
}

QString TF_ProcessarContabilizacaoInconsistencia::totalText() const
{
    // An inactive query counts as zero rows. The pt_BR locale groups thousands with a dot, so 1234
    // rows give "Total:1.234", with no space after the colon.
    const int rows = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    return QStringLiteral("Total:") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rows);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    // Prints only when the user confirms the printer choice.
    if (ui::dialogs().choosePrinter(printer))
        printReport(printer);
}

QString TF_ProcessarContabilizacaoInconsistencia::reportHtml()
{
    // Company and period are escaped because they are placed raw into the HTML.
    QString html = QStringLiteral(
                       "<h3 align=center>Relação Inconsistências Contabilização</h3>"
                       "<p><b>Empresa:</b> %1<br><b>Período:</b> %2</p>"
                       "<table width=100% cellspacing=0 cellpadding=2 border=1><tr><th>Empresa</th>"
                       "<th>Espécie</th><th>Documento</th><th>Descrição</th><th>Data</th><th>Chave</th></tr>")
                       .arg(sEmpresaContabil.toHtmlEscaped(), sPeriodoContabil.toHtmlEscaped());
    // Walks every record of the query, printing the full descricao_erro rather than the truncated
    // grid column.
    for (int row = 0; row < Q_Inconsistencia->recordCount(); ++row) {
        const db::RowRef r(*Q_Inconsistencia, row);
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                    .arg(cell(r.value("codigo_empresa")), cell(r.value("especie")),
                         cell(r.value("documento")), cell(r.value("descricao_erro")),
                         cell(r.value("data")), cell(r.value("chave")));
    }
    return html + QStringLiteral("</table>");
}

void TF_ProcessarContabilizacaoInconsistencia::printReport(QPrinter& printer)
{
    QTextDocument document;
    // Laying out against the printer's own resolution makes the 8-point font and the page size
    // below come out in the same high-resolution pixels the painter draws in.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDefaultFont(QFont(font().family(), 8));
    document.setHtml(reportHtml());
    QPainter painter(&printer);
    // Page size in device pixels. The bottom three text lines of the painter's font are kept for
    // the footer, and the document is paginated into what remains.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const qreal footer = painter.fontMetrics().height() * 3;
    const QSizeF body(page.width(), page.height() - footer);
    document.setPageSize(body);
    const QString issued = QStringLiteral("Emissão: ") +
                           session::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    for (int number = 1; number <= document.pageCount(); ++number) {
        if (number > 1)
            printer.newPage();
        painter.save();
        // Page n shows the document slice that starts n-1 body heights down, shifted up to the top
        // of the sheet. For example, with a body height of 3000 px, page 2 draws document y 3000
        // to 6000 at sheet y 0 to 3000.
        painter.translate(0, -body.height() * (number - 1));
        document.drawContents(&painter, QRectF(QPointF(0, body.height() * (number - 1)), body));
        painter.restore();
        // The footer strip lies just under the body: product line and issue time on two lines at
        // the left, page number at the right, both bottom-aligned.
        const QRectF bottom(0, body.height(), page.width(), footer);
        painter.drawText(bottom, Qt::AlignLeft | Qt::AlignBottom, kProductLine + u'\n' + issued);
        painter.drawText(bottom, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Pag.: %1").arg(number));
    }
}

// The procedure stores the inconsistencies before the screen reads them. The screen is a local
// object, so it is destroyed before the table is emptied. Closing and then opening forces a fresh
// read. Any exception still empties the table and is then passed on unchanged.
void ProcessarInconsistenciasContabeis(const QString& rawText)
{
    session::Database1().exec(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia(:mensagem)"),
                     {{"mensagem", rawText}});
    try {
        TF_ProcessarContabilizacaoInconsistencia screen;
        screen.Q_Inconsistencia->close();
        screen.Q_Inconsistencia->open();
        if (!screen.Q_Inconsistencia->isEmpty())
            screen.showModal();
    } catch (...) {
        emptyInconsistencies();
        throw;
    }
    emptyInconsistencies();
}

} // namespace pcp::module
