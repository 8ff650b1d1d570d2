/*
 * Builds the printer setup form in code, loads print settings into it and reads them back on
 * confirmation. setSettings spreads a PrintSettings over the widgets, and accept turns the
 * margins, check boxes and fit choice back into one. The print font, paper size and orientation
 * can't be edited in the form itself: chooseFont, the clear button and systemSetup write them into
 * m_settings at once, and accept carries them over from there. So settings() counts only after the
 * dialog was accepted.
 */
#include "app/PrinterSetupDialog.h"

#include "controls/Prompter.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The field starts without a parent. The margin group adopts it once it is added to the group's
// layout, and owns it from then on.
QLineEdit* marginField(const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    field->setMaximumWidth(80);
    return field;
}

// Six significant digits in the system's number format, so 2.54 shows as 2,54 where the comma is
// the decimal sign. readMargin tries the same format first, which lets an untouched field be read
// back.
QString marginText(double cm)
{
    return QLocale::system().toString(cm, 'g', 6);
}
} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter* printer, QWidget* parent)
    : QDialog(parent), m_printer(printer)
{
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    setWindowTitle(QStringLiteral("Printer setup"));
    setModal(true);

    auto* margins = new QGroupBox(QStringLiteral("Margins (cm)"));
    auto* marginGrid = new QGridLayout(margins);
    m_top = marginField("marginTop");
    m_bottom = marginField("marginBottom");
    m_left = marginField("marginLeft");
    m_right = marginField("marginRight");
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"&Top:", m_top}, {"&Bottom:", m_bottom}, {"&Left:", m_left}, {"&Right:", m_right}};
    // Two pairs of label and field per row: i = 1 (Bottom) lands in row 0, columns 2 and 3, and i
    // = 2 (Left) in row 1, columns 0 and 1. The buddy is what lets a label's mnemonic, such as
    // Alt+T, move the focus to its field.
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(fields[i].first));
        label->setBuddy(fields[i].second);
        marginGrid->addWidget(label, i / 2, (i % 2) * 2);
        marginGrid->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
    }

    auto* fit = new QGroupBox;
    auto* fitLayout = new QVBoxLayout(fit);
    m_fitsWidth = new QCheckBox(QStringLiteral("&Fits the width on one page"));
    m_fitsWidth->setObjectName(QStringLiteral("fitsWidth"));
    m_scaleGrid = new QRadioButton(QStringLiteral("Scale whole &grid"));
    m_scaleGrid->setObjectName(QStringLiteral("scaleWholeGrid"));
    m_changeWidths = new QRadioButton(QStringLiteral("C&hange column widths"));
    m_changeWidths->setObjectName(QStringLiteral("changeColumnWidths"));
    fitLayout->addWidget(m_fitsWidth);
    // The two choices exclude each other because both end up as children of the same group box;
    // under different parents both could be checked.
    for (QRadioButton* choice : {m_scaleGrid, m_changeWidths}) {
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(choice);
        fitLayout->addLayout(row);
    }
    connect(m_fitsWidth, &QCheckBox::toggled, this, &PrinterSetupDialog::updateFitChoice);

    m_optimalWidths = new QCheckBox(QStringLiteral("Optimal column &widths"));
    m_optimalWidths->setObjectName(QStringLiteral("optimalWidths"));
    m_stretchLines = new QCheckBox(QStringLiteral("&Stretch long lines"));
    m_stretchLines->setObjectName(QStringLiteral("stretchLines"));
    m_colored = new QCheckBox(QStringLiteral("&Colored"));
    m_colored->setObjectName(QStringLiteral("colored"));

    m_fontName = new QLineEdit;
    m_fontName->setObjectName(QStringLiteral("printFontName"));
    m_fontName->setReadOnly(true);
    auto* chooseFont = new QPushButton(QStringLiteral("Fo&nt..."));
    chooseFont->setObjectName(QStringLiteral("chooseFont"));
    auto* noFont = new QPushButton(QStringLiteral("Cl&ear"));
    noFont->setObjectName(QStringLiteral("noPrintFont"));
    connect(chooseFont, &QPushButton::clicked, this, &PrinterSetupDialog::chooseFont);
    // Only the flag is cleared. The font itself stays in m_settings, so the next font choice
    // starts from it.
    connect(noFont, &QPushButton::clicked, this, [this] {
        m_settings.usePrintFont = false;
        updateFontName();
    });
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("Print font:")));
    fontRow->addWidget(m_fontName, 1);
    fontRow->addWidget(chooseFont);
    fontRow->addWidget(noFont);

    auto* system = new QPushButton(QStringLiteral("&Printer..."));
    system->setObjectName(QStringLiteral("systemSetup"));
    system->setToolTip(QStringLiteral("The system's printer and paper setup"));
    connect(system, &QPushButton::clicked, this, &PrinterSetupDialog::systemSetup);
    auto* ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &PrinterSetupDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PrinterSetupDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(system);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(margins);
    layout->addWidget(fit);
    layout->addWidget(m_optimalWidths);
    layout->addWidget(m_stretchLines);
    layout->addWidget(m_colored);
    layout->addLayout(fontRow);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Has to come after all widgets exist, since it writes to them. It shows the initial values of
    // m_settings until a caller passes others.
    setSettings(m_settings);
}

void PrinterSetupDialog::setSettings(const PrintSettings& settings)
{
    m_settings = settings;
    m_top->setText(marginText(settings.marginTopCm));
    m_bottom->setText(marginText(settings.marginBottomCm));
    m_left->setText(marginText(settings.marginLeftCm));
    m_right->setText(marginText(settings.marginRightCm));
    m_fitsWidth->setChecked(settings.fitsWidthToPage);
    // Qt ignores unchecking the marked button of an exclusive pair, so a change to
    // ChangeColumnWidths takes effect only with the setChecked(true) on the second button, which
    // also clears the first.
    m_scaleGrid->setChecked(settings.fitMode == PrintSettings::FitMode::ScaleWholeGrid);
    m_changeWidths->setChecked(settings.fitMode == PrintSettings::FitMode::ChangeColumnWidths);
    m_optimalWidths->setChecked(settings.optimalColumnWidths);
    m_stretchLines->setChecked(settings.stretchLongLines);
    m_colored->setChecked(settings.colored);
    // Needed although toggled is connected to it: that signal is sent only when the check box
    // changes, not when it is set to the state it already had.
    updateFitChoice();
    updateFontName();
}

// The choices are greyed out, not cleared. The marked fit mode survives while the option is off,
// and accept still stores it.
void PrinterSetupDialog::updateFitChoice()
{
    m_scaleGrid->setEnabled(m_fitsWidth->isChecked());
    m_changeWidths->setEnabled(m_fitsWidth->isChecked());
}

void PrinterSetupDialog::updateFontName()
{
    m_fontName->setText(m_settings.usePrintFont ? QStringLiteral("%1, %2 pt")
                                                      .arg(m_settings.printFont.family())
                                                      .arg(m_settings.printFont.pointSizeF())
                                                : QStringLiteral("(none)"));
}

void PrinterSetupDialog::chooseFont()
{
    bool ok = false;
    const QFont font =
        QFontDialog::getFont(&ok, m_settings.printFont, this, QStringLiteral("Print font"));
    if (!ok)
        return;
    // Picking a font also switches it on, so a choice made after a clear brings the print font
    // back. A cancelled font dialog changes neither.
    m_settings.printFont = font;
    m_settings.usePrintFont = true;
    updateFontName();
}

void PrinterSetupDialog::systemSetup()
{
    if (!m_printer)
        return;
    // The printer first gets the paper size and orientation held here, so the system dialog opens
    // with them and not with what the printer had before. Margins go in as zero and are not read
    // back below; they come from the form's own fields.
    m_printer->setPageLayout(QPageLayout(m_settings.pageSize, m_settings.orientation, QMarginsF()));
    QPageSetupDialog dialog(m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_settings.pageSize = m_printer->pageLayout().pageSize();
    m_settings.orientation = m_printer->pageLayout().orientation();
}

// A margin reads in the system's number format, or with a point; anything
// else is refused like any failed number conversion.
bool PrinterSetupDialog::readMargin(QLineEdit* field, double& value)
{
    const QString text = field->text().trimmed();
    bool ok = false;
    value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok || value < 0 || !std::isfinite(value)) {
        // A negative margin would put the grid off the paper; refuse it too.
        Prompter::instance().showError(
            this,
            ok ? QStringLiteral("'%1' is not a valid margin").arg(field->text())
               : QStringLiteral("'%1' is not a valid floating point value").arg(field->text()));
        // The dialog stays open after a refusal, with the bad text selected so that typing
        // replaces it.
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

void PrinterSetupDialog::accept()
{
    // Works on a copy, so a refused margin leaves m_settings as it was even if earlier fields were
    // already read. The chain stops at the first bad field, so one attempt shows one message.
    PrintSettings result = m_settings;
    if (!readMargin(m_top, result.marginTopCm) || !readMargin(m_bottom, result.marginBottomCm) ||
        !readMargin(m_left, result.marginLeftCm) || !readMargin(m_right, result.marginRightCm))
        return; // the dialog stays open
    result.fitsWidthToPage = m_fitsWidth->isChecked();
    result.fitMode = m_changeWidths->isChecked() ? PrintSettings::FitMode::ChangeColumnWidths
                                                 : PrintSettings::FitMode::ScaleWholeGrid;
    result.optimalColumnWidths = m_optimalWidths->isChecked();
    result.stretchLongLines = m_stretchLines->isChecked();
    result.colored = m_colored->isChecked();
    // Stored before the base call, because QDialog::accept emits accepted and a receiver may ask
    // for settings() right then.
    m_settings = result;
    QDialog::accept();
}
