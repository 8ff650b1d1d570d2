/*
 * Drives the printer setup dialog as a user would, through its fields, boxes and buttons, and
 * checks what ends up in its PrintSettings. Each test gets a fresh dialog with default settings,
 * already on screen, and finds the widgets by object name. Messages are not read from a box but
 * from the record kept by Prompter, which is emptied before each test. The tests cover the three
 * ways out of an edit: OK with good values, OK with a bad margin, and Cancel.
 */
#include "app/PrinterSetupDialog.h"
#include "controls/Prompter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

class tst_PrinterSetup : public QObject {
    Q_OBJECT

    std::unique_ptr<PrinterSetupDialog> m_dialog;

    // Both the object name and the type must fit. A miss ends the whole program through qFatal, so
    // callers can use the pointer without a null check.
    template <typename T> T* child(const char* name) const
    {
        T* widget = m_dialog->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    // Types over the old text key by key. It can't empty a field: with an empty text no key is
    // sent and the old text stays. A failed comparison leaves just this helper, and the calling
    // test runs on.
    void setText(const char* field, const QString& text)
    {
        QLineEdit* edit = child<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }
    // Clicks on the box itself: a check box stretched across the dialog takes
    // clicks only on its indicator and text.
    template <typename T> void tick(const char* name)
    {
        T* box = child<T>(name);
        // Eight pixels from the left edge at half height falls on the indicator; the default would
        // be the widget's centre.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    void clickOk() { QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton); }

private Q_SLOTS:
    // Runs before each test. Clearing the record lets a test count the messages from zero.
    void init()
    {
        Prompter::instance().setScripted(true);
        Prompter::instance().clearRecord();
        m_dialog = std::make_unique<PrinterSetupDialog>(nullptr);
        m_dialog->setSettings(PrintSettings{});
        m_dialog->show();
        // Clicks and focus need a window that is really on screen, and show() alone doesn't wait
        // for that.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    // Called after a failed test too, so no dialog is left for the next one.
    void cleanup() { m_dialog.reset(); }

    void open_defaultSettings_fieldsShowThem()
    {
        QCOMPARE(child<QLineEdit>("marginTop")->text(), QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>("marginRight")->text(), QStringLiteral("2"));
        QVERIFY(!child<QCheckBox>("fitsWidth")->isChecked());
        QVERIFY(!child<QRadioButton>("scaleWholeGrid")->isEnabled()); // only with the box ticked
        QVERIFY(!child<QCheckBox>("colored")->isChecked());
        QCOMPARE(child<QLineEdit>("printFontName")->text(), QStringLiteral("(none)"));
        tick<QCheckBox>("fitsWidth");
        QVERIFY(child<QRadioButton>("scaleWholeGrid")->isEnabled());
    }

    // Each row spoils one margin and leaves the other three valid, so the message can come only
    // from that field.
    void ok_marginNotANumber_refusedAndDialogStaysOpen_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("top letters") << QByteArray("marginTop") << "abc"
                                     << "'abc' is not a valid floating point value";
        QTest::newRow("left empty") << QByteArray("marginLeft") << ""
                                    << "'' is not a valid floating point value";
        QTest::newRow("bottom two points") << QByteArray("marginBottom") << "1.2.3"
                                           << "'1.2.3' is not a valid floating point value";
        // -1 can be read as a number and is refused only for its sign, hence the different
        // message.
        QTest::newRow("right negative") << QByteArray("marginRight") << "-1"
                                        << "'-1' is not a valid margin";
    }
    void ok_marginNotANumber_refusedAndDialogStaysOpen()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QLineEdit* edit = child<QLineEdit>(field.constData());
        // Set directly and not through the helper, which couldn't produce the empty text of the
        // second case.
        edit->setText(text);
        clickOk();
        QCOMPARE(Prompter::instance().shown.size(), 1);
        QCOMPARE(Prompter::instance().shown.front().text, message);
        QCOMPARE(Prompter::instance().shown.front().icon, Prompter::Icon::Critical);
        QVERIFY(m_dialog->isVisible());
        // A dialog that hasn't been closed has the result Rejected from the start, so this and the
        // visibility belong together: OK was neither accepted nor did it close the dialog.
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        // The focus goes to the field at fault, so that the user can correct it at once.
        QVERIFY(edit->hasFocus());
        QCOMPARE(m_dialog->settings().marginTopCm, 2.0); // nothing stored
    }

    void ok_changedValues_storedInSettings()
    {
        setText("marginTop", QStringLiteral("1.5"));
        // Zero is the lowest margin accepted; the test above has -1 refused.
        setText("marginLeft", QStringLiteral("0"));
        // Blanks around the number stay in the field but are ignored when it is read, giving 3.0.
        setText("marginRight", QStringLiteral(" 3 "));
        // This must come before the radio button: the choice of fit is disabled until the box is
        // ticked, and a disabled widget takes no clicks.
        tick<QCheckBox>("fitsWidth");
        tick<QRadioButton>("changeColumnWidths");
        tick<QCheckBox>("colored");
        tick<QCheckBox>("stretchLines");
        clickOk();
        QVERIFY(Prompter::instance().shown.isEmpty());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->isVisible());
        const PrintSettings s = m_dialog->settings();
        QCOMPARE(s.marginTopCm, 1.5);
        // The bottom margin wasn't touched and keeps its default of 2, as optimalColumnWidths
        // below stays off.
        QCOMPARE(s.marginBottomCm, 2.0);
        QCOMPARE(s.marginLeftCm, 0.0);
        QCOMPARE(s.marginRightCm, 3.0);
        QVERIFY(s.fitsWidthToPage);
        QCOMPARE(s.fitMode, PrintSettings::FitMode::ChangeColumnWidths);
        QVERIFY(s.colored);
        QVERIFY(s.stretchLongLines);
        QVERIFY(!s.optimalColumnWidths);
    }

    void cancel_changedValues_settingsUntouched()
    {
        // Values other than the defaults, so that a Cancel that reset the settings would be
        // noticed as well as one that stored the edit.
        PrintSettings before;
        before.marginTopCm = 2.5;
        before.colored = true;
        m_dialog->setSettings(before);
        // The dialog shows numbers in the system's locale, where 2.5 may be written with a comma.
        QCOMPARE(child<QLineEdit>("marginTop")->text(), QLocale::system().toString(2.5));
        QVERIFY(child<QCheckBox>("colored")->isChecked());
        setText("marginTop", QStringLiteral("7"));
        QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(m_dialog->settings().marginTopCm, 2.5);
    }
};

// The dialog is made of widgets, so a full application object is needed and not just a core one.
QTEST_MAIN(tst_PrinterSetup)
#include "tst_printersetup.moc"
