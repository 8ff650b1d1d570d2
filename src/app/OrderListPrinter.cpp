#include "app/OrderListPrinter.h"

#include "app/PreviewWindow.h"
#include "app/PrinterSetupDialog.h"
#include "print/PageLayouter.h"
#include "print/PrintFonts.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

OrderListPrinter::OrderListPrinter(QWidget* mainWindow)
    : QObject(mainWindow), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("PrintDBGridEh1"));
    PrintFonts::registerSubstitutes();
}

void OrderListPrinter::ensurePrinter()
{
    if (m_printer)
        return;
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_hasSystemPrinter = !QPrinterInfo::availablePrinters().isEmpty();
    if (!m_hasSystemPrinter) {
        // No printer: pages go on the default A4 paper and print writes a PDF file.
        m_printer->setOutputFormat(QPrinter::PdfFormat);
    } else {
        // The system's paper is taken over only at this first call; later the settings lead and
        // the printer follows.
        m_settings.pageSize = m_printer->pageLayout().pageSize();
        m_settings.orientation = m_printer->pageLayout().orientation();
    }
    // The painter's origin at the paper's corner: the layout puts the margins in.
    m_printer->setFullPage(true);
    syncPrinter();
}

QPrinter* OrderListPrinter::printer()
{
    ensurePrinter();
    return m_printer.get();
}

bool OrderListPrinter::hasSystemPrinter()
{
    ensurePrinter();
    return m_hasSystemPrinter;
}

const PrintSettings& OrderListPrinter::settings()
{
    ensurePrinter();
    return m_settings;
}

OrderListPrinter::~OrderListPrinter()
{
    // The main window is the preview's parent and may have deleted it already; the QPointer is
    // then null and the delete does nothing.
    delete m_window; // before the printer it points to
}

void OrderListPrinter::syncPrinter()
{
    // Has to run after every change of paper or orientation in the settings. The resolution goes
    // the other way, from the printer into the settings.
    m_printer->setPageLayout(QPageLayout(m_settings.pageSize, m_settings.orientation, QMarginsF()));
    m_settings.resolution = m_printer->resolution();
}

void OrderListPrinter::applySettings(const PrintSettings& settings)
{
    ensurePrinter(); // first, so that the system's paper does not overwrite these
    const PageHeaderTexts header = m_settings.header;
    const bool report = m_settings.report;
    m_settings = settings;
    m_settings.header = header;
    m_settings.report = report;
    syncPrinter();
    if (m_window && m_source)
        relayout();
}

void OrderListPrinter::preview(const GridColumns& columns, const TableSource* source)
{
    ensurePrinter();
    m_columns = columns;
    m_source = source;
    if (!m_window) {
        m_window = new PreviewWindow(m_mainWindow);
        m_window->setPrinter(m_printer.get());
        connect(m_window, &PreviewWindow::printerSetupRequested, this,
                &OrderListPrinter::printerSetup);
    }
    // Only starts the layout; the window fills in its pages by timer, so it can be shown at once.
    relayout();
    m_window->showMaximized();
    m_window->raise();
    m_window->activateWindow();
}

void OrderListPrinter::relayout()
{
    if (!m_window)
        return;
    // A window exists only after preview() has made the printer, so m_printer is set here.
    const qreal dpi = m_printer->resolution();
    // The whole sheet in printer pixels: Letter paper, 8.5 by 11 inches, gives 5100 by 6600 at 600
    // dpi.
    const QSizeF paper = QPageLayout(m_settings.pageSize, m_settings.orientation, QMarginsF())
                             .fullRectPixels(int(dpi))
                             .size();
    m_window->startLayout(
        std::make_unique<PageLayouter>(m_columns, m_source, m_settings, paper, dpi));
}

bool OrderListPrinter::printerSetup()
{
    QWidget* parent =
        m_window && m_window->isVisible() ? static_cast<QWidget*>(m_window) : m_mainWindow;
    // Goes through printer(), since setup may be the first use; the settings read next then hold
    // the system's paper.
    PrinterSetupDialog dialog(printer(), parent);
    dialog.setSettings(m_settings);
    if (dialog.exec() != QDialog::Accepted) {
        syncPrinter(); // the system setup may have touched the printer
        return false;
    }
    applySettings(dialog.settings());
    return true;
}
