#pragma once

#include "print/PrintSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPrinter;
class QRadioButton;

// "Printer setup": margins, the grid options and the print font of the order
// grid printer. Filled from the current settings; confirming hands back new
// settings, a margin that is not a number keeps the dialog open.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrinterSetupDialog(QPrinter* printer, QWidget* parent = nullptr);

    void setSettings(const PrintSettings& settings);
    // The settings as confirmed (valid after accept()).
    PrintSettings settings() const { return m_settings; }

    void accept() override;

private:
    bool readMargin(QLineEdit* field, double& value);
    void chooseFont();
    void systemSetup();
    void updateFontName();
    void updateFitChoice();

    QPrinter* m_printer;
    PrintSettings m_settings;
    QLineEdit* m_top;
    QLineEdit* m_bottom;
    QLineEdit* m_left;
    QLineEdit* m_right;
    QCheckBox* m_fitsWidth;
    QRadioButton* m_scaleGrid;
    QRadioButton* m_changeWidths;
    QCheckBox* m_optimalWidths;
    QCheckBox* m_stretchLines;
    QCheckBox* m_colored;
    QLineEdit* m_fontName;
};
