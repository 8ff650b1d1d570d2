#pragma once

#include "print/PrintSettings.h"
#include "store/GridColumn.h"
#include "store/TableSource.h"

#include <QObject>
#include <QPointer>
#include <memory>

#include "app/PreviewWindow.h"
class QPrinter;
class QWidget;

// The order grid printer of the main window: holds the printer settings for
// the run (nothing is saved), the page header of the last print command and
// the preview window, which is made at the first preview and then kept.
class OrderListPrinter : public QObject {
    Q_OBJECT
public:
    explicit OrderListPrinter(QWidget* mainWindow);
    ~OrderListPrinter() override;

    // The settings start from the system printer's paper, which is asked for
    // here, at the first print command, not at start-up (see printer()).
    const PrintSettings& settings();
    // Stores new settings (page header aside) and lays the pages out again
    // when a preview has been made.
    void applySettings(const PrintSettings& settings);
    void setHeader(const PageHeaderTexts& header) { m_settings.header = header; }
    // The list is a report laid out for paper (PrintSettings::report), not
    // the designed order list. Set once by the window that owns the printer.
    void setReport(bool report) { m_settings.report = report; }

    // Lays the grid out under the current settings and shows the preview,
    // maximised. The source is read while pages are laid out: it must outlive
    // the preview (the main window's data set does).
    void preview(const GridColumns& columns, const TableSource* source);
    // Lays out again with the last columns and the source's rows as they are now.
    void relayout();

    // The "Printer setup" dialog; true when it was confirmed.
    bool printerSetup();

    // Made at the first use: asking the print system for its printers loads
    // its libraries and may wait on its server, which the window's start
    // need not do.
    QPrinter* printer();
    PreviewWindow* previewWindow() const { return m_window; }
    // False when the system has no printer; printing then goes to a PDF file.
    bool hasSystemPrinter();

private:
    void ensurePrinter();
    void syncPrinter();

    QWidget* m_mainWindow;
    std::unique_ptr<QPrinter> m_printer;
    bool m_hasSystemPrinter = false;
    PrintSettings m_settings;
    GridColumns m_columns;
    const TableSource* m_source = nullptr;
    QPointer<PreviewWindow> m_window;
};
