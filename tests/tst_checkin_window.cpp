// The check-in window on a database of the demo catalogue with a set date:
// mark an issue received, take it back, draw up and export the claim slip,
// and reach the window from the main window's menu.
#include "app/MainWindow.h"
#include "app/OrderListPrinter.h"
#include "app/serials/CheckInModel.h"
#include "app/serials/CheckInWindow.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "serials/ClaimSlip.h"
#include "store/Connection.h"
#include "support/AltKeys.h"
#include "support/RealCatalogueFixture.h"
#include "support/SerialsFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

namespace {

const QString password = QStringLiteral("window-pw");

// Finds the button by its object name. QVERIFY2 returns from the function it stands in, so this
// must be a void function, and a missing button ends the click but not the calling test.
void click(QWidget& window, const char* name)
{
    auto* b = window.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The issue's mark as another connection reads it from the file.
int receivedInFile(const QString& path, const CheckIn::DueIssue& issue)
{
    Connection db;
    db.open(path, password);
    CheckIn c(db, {});
    c.reload();
    // Asks only for issues of the same code up to the expected day of this one, then picks it out
    // by key.
    for (const auto& d : c.due(issue.issue.expected, issue.issue.code)) {
        if (d.key().text() == issue.key().text())
            return d.received.copies;
    }
    // Tells an issue that is not listed at all from one that is listed with 0 copies received.
    return -1;
}

} // namespace

class TestCheckInWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void open_setDate_listsIssuesDueUpToToday();
    void mark_selectedIssue_receivedInFileAndUndoTakesItBack();
    void mark_someCopies_partial();
    void mark_dayThatCannotBe_refusedInChinese_data();
    void mark_dayThatCannotBe_refusedInChinese();
    void claimSlip_previewExportAndMarkClaimed();
    void mainWindow_menu_holdsCheckInWithCtrlR();
    void keyboard_altKeyOfLabel_focusesItsField_data();
    void keyboard_altKeyOfLabel_focusesItsField();
    void keyboard_everyControlHasItsOwnAltKey();
    void realCatalogue_notesEditionsSupplementAndNotComing();
    void undoRedo_byKeyboard_fileFollows();

private:
    std::unique_ptr<SerialsFixture> m_fixture;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<CheckInWindow> m_window;
};

void TestCheckInWindow::initTestCase()
{
    // Scripted, the prompter takes file names from a queue and records its messages in shown,
    // where the tests count them, so no dialog waits for a user.
    Prompter::instance().setScripted(true);
    m_fixture = std::make_unique<SerialsFixture>(password);
    m_fixture->addOrders(30, 2027);
    m_fixture->setCustomer();
}

void TestCheckInWindow::init()
{
    // Set before the window is made, because the window takes its starting date from the clock.
    Clock::setFixed(QDateTime(QDate(2027, 3, 10), QTime(10, 0)));
    // The prompter is one shared instance, so messages from an earlier test would upset the counts
    // in the next.
    Prompter::instance().clearRecord();
    m_db = std::make_unique<Database>();
    m_db->open(m_fixture->dir.path(), password);
    m_window = std::make_unique<CheckInWindow>(*m_db, Settings{});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestCheckInWindow::cleanup()
{
    // The window was built on the database and has to go first.
    m_window.reset();
    m_db.reset();
    Clock::reset();
}

void TestCheckInWindow::open_setDate_listsIssuesDueUpToToday()
{
    QCOMPARE(m_window->dateField()->date(), QDate(2027, 3, 10));
    CheckInModel* model = m_window->model();
    QVERIFY(model->rowCount() > 0);
    for (int r = 0; r < model->rowCount(); ++r)
        QVERIFY(model->issue(r).issue.expected <= QDate(2027, 3, 10));
    // Nothing is checked in: those past their grace are late, the rest
    // waiting; no grace is shorter than a week.
    int late = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        const auto& d = model->issue(r);
        // With at least 7 days of grace, an issue expected on 3 March is on time up to and
        // including 10 March, the set date. One expected on 2 March may already be late.
        if (d.issue.expected >= QDate(2027, 3, 3))
            QCOMPARE(d.status, CheckIn::Status::Waiting);
        if (d.status == CheckIn::Status::Late) {
            ++late;
            QCOMPARE(model->data(model->index(r, CheckInModel::Status), Qt::DisplayRole).toString(),
                     QStringLiteral("缺期"));
        }
    }
    // Without this, the status text check in the loop could pass by never being reached.
    QVERIFY(late > 0);
    // A later date lists more.
    const int before = model->rowCount();
    m_window->dateField()->setDate(QDate(2027, 6, 30));
    QVERIFY(model->rowCount() > before);
}

void TestCheckInWindow::mark_selectedIssue_receivedInFileAndUndoTakesItBack()
{
    CheckInModel* model = m_window->model();
    m_window->issueList()->selectRow(0);
    // A copy, not a reference: the model's own row changes with the mark, and the earlier values
    // are needed for the comparisons below.
    const CheckIn::DueIssue issue = model->issue(0);
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 0);
    click(*m_window, "markButton");
    QVERIFY(Prompter::instance().shown.isEmpty());
    // The copies field was left alone, and the button then checks in all the copies of the issue.
    QCOMPARE(model->issue(0).received.copies, issue.issue.copies);
    QCOMPARE(model->issue(0).received.date, QDate(2027, 3, 10));
    QCOMPARE(model->data(model->index(0, CheckInModel::Status), Qt::DisplayRole).toString(),
             QStringLiteral("已到"));
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), issue.issue.copies);

    // Selects the row again and does not count on the selection lasting through the mark.
    m_window->issueList()->selectRow(0);
    click(*m_window, "undoButton");
    QCOMPARE(model->issue(0).received.copies, 0);
    // The issue goes back to the status it had, late or waiting, and not to a fixed one.
    QCOMPARE(model->issue(0).status, issue.status);
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 0);
}

void TestCheckInWindow::mark_someCopies_partial()
{
    CheckInModel* model = m_window->model();
    int row = -1;
    for (int r = 0; r < model->rowCount() && row < 0; ++r) {
        // At least two copies are needed so that checking in one leaves some missing, and none may
        // be received yet so that the file must then show exactly 1.
        if (model->issue(r).issue.copies >= 2 && model->issue(r).received.copies == 0)
            row = r;
    }
    QVERIFY(row >= 0);
    const CheckIn::DueIssue issue = model->issue(row);
    m_window->issueList()->selectRow(row);
    m_window->copiesField()->setValue(1);
    click(*m_window, "markButton");
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 1);
    QCOMPARE(model->issue(row).received.copies, 1);
    // More copies than are missing: refused with a message, nothing written.
    m_window->issueList()->selectRow(row);
    // The full number is one too many now that a copy is in: of 3 copies, 2 are missing and 3 are
    // asked for.
    m_window->copiesField()->setValue(issue.issue.copies);
    click(*m_window, "markButton");
    QCOMPARE(Prompter::instance().shown.size(), 1);
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 1);
    // Takes the one copy back, so the next test finds the file without check-ins.
    m_window->issueList()->selectRow(row);
    click(*m_window, "undoButton");
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 0);
}

void TestCheckInWindow::mark_dayThatCannotBe_refusedInChinese_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("says");
    QTest::newRow("tomorrow") << QDate(2027, 3, 11) << "晚于今天（2027-03-10）";
    QTest::newRow("before the period") << QDate(2026, 12, 31) << "早于订期";
}

void TestCheckInWindow::mark_dayThatCannotBe_refusedInChinese()
{
    QFETCH(QDate, day);
    QFETCH(QString, says);
    CheckInModel* model = m_window->model();
    m_window->issueList()->selectRow(0);
    const CheckIn::DueIssue issue = model->issue(0);
    auto* received = m_window->findChild<QDateEdit*>(QStringLiteral("receivedDate"));
    QVERIFY(received);
    received->setDate(day);
    QCOMPARE(received->date(), day);
    click(*m_window, "markButton");
    QCOMPARE(Prompter::instance().shown.size(), 1);
    QVERIFY2(Prompter::instance().shown.front().text.contains(says),
             qPrintable(Prompter::instance().shown.front().text));
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 0);
}

void TestCheckInWindow::claimSlip_previewExportAndMarkClaimed()
{
    click(*m_window, "claimButton");
    QVERIFY(Prompter::instance().shown.isEmpty());
    QVERIFY(m_window->claimSlip());
    const int rows = m_window->claimSlip()->rowCount();
    QVERIFY(rows > 0);
    PreviewWindow* preview = m_window->printer()->previewWindow();
    QVERIFY(preview && preview->isVisible());
    // The pages are laid out while the event loop runs, so the test keeps it going until that is
    // done; the page count is only checked afterwards.
    QTRY_VERIFY(!preview->isLayingOut());
    QVERIFY(preview->pageCount() >= 1);
    preview->close();

    const QString xlsx = QDir(m_fixture->dir.path()).filePath(QStringLiteral("催缺单.xlsx"));
    // Queued before the click, since the export asks for its file name during the click.
    Prompter::instance().queueFileName(xlsx);
    click(*m_window, "exportClaimButton");
    QVERIFY(Prompter::instance().shown.isEmpty());
    QVERIFY(QFileInfo(xlsx).size() > 0);

    click(*m_window, "markClaimedButton");
    Connection db;
    db.open(m_fixture->dbPath(), password);
    CheckIn c(db, {});
    c.reload();
    QVERIFY(c.claims(QDate(2027, 3, 10), false).empty());
    // With claimed issues included, the count equals the rows of the slip, so every issue on it
    // was marked and none has dropped out.
    QCOMPARE(int(c.claims(QDate(2027, 3, 10), true).size()), rows);
    // The next slip leaves them out: nothing to claim now.
    click(*m_window, "claimButton");
    // The only message of this test, as the record was empty after the export: the window says
    // that there is nothing to claim.
    QCOMPARE(Prompter::instance().shown.size(), 1);
}

void TestCheckInWindow::mainWindow_menu_holdsCheckInWithCtrlR()
{
    // The menu action exists as soon as the window is constructed; it is neither shown nor given a
    // database here.
    MainWindow w(Settings{});
    auto* action = w.findChild<QAction*>(QStringLiteral("checkInAction"));
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QCOMPARE(action->text(), QStringLiteral("到刊登记(&R)…"));
}

// By keyboard alone: each field is reached by its label's Alt key.
void TestCheckInWindow::keyboard_altKeyOfLabel_focusesItsField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");
    QTest::newRow("应到截至") << int(Qt::Key_D) << QStringLiteral("untilDate");
    QTest::newRow("到刊份数") << int(Qt::Key_C) << QStringLiteral("copiesSpin");
    QTest::newRow("到刊日期") << int(Qt::Key_A) << QStringLiteral("receivedDate");
}

void TestCheckInWindow::keyboard_altKeyOfLabel_focusesItsField()
{
    QFETCH(int, key);
    QFETCH(QString, field);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->findChild<QTableView*>(QStringLiteral("issueList"))->setFocus();
    QTest::keyClick(m_window.get(), Qt::Key(key), Qt::AltModifier);
    auto* target = m_window->findChild<QWidget*>(field);
    QVERIFY(target);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(focus == target || target->isAncestorOf(focus),
             qPrintable(focus ? focus->objectName() : QStringLiteral("nothing")));
}

// Every button, box and labelled field has an Alt key, none shared: a key
// two controls share only moves between them. The box's key works.
void TestCheckInWindow::keyboard_everyControlHasItsOwnAltKey()
{
    int keys = 0;
    QCOMPARE(altKeyProblems(*m_window, {}, &keys).join(QStringLiteral("; ")), QString());
    QCOMPARE(keys, 18); // with 撤销, 重做, the two slip buttons, 增刊, 合刊 and 不再催缺

    auto* box = m_window->findChild<QCheckBox*>(QStringLiteral("onlyMissingBox"));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(!box->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    // A mnemonic clicks as the mouse would, released a moment later.
    QTRY_VERIFY(box->isChecked());
    box->setChecked(false);
}

// On a catalogue written as real ones are: the notes name the orders that
// bring nothing and why; two editions of one code are two lines; 登记增刊 and
// 不再催缺 from the buttons.
void TestCheckInWindow::realCatalogue_notesEditionsSupplementAndNotComing()
{
    m_window.reset();
    m_db.reset();
    Clock::setFixed(QDateTime(QDate(2027, 3, 20), QTime(10, 0)));
    RealCatalogueFixture real;
    Database db;
    db.open(real.folder, TestDatabase::password());
    CheckInWindow w(db, Settings{});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QStringList notes;
    for (int i = 0; i < w.notesList()->count(); ++i)
        notes << w.notesList()->item(i)->text();
    QVERIFY2(notes.filter(QStringLiteral("订期不足一期，没有应到期次")).size() >= 2,
             qPrintable(notes.join(QLatin1Char('\n'))));

    CheckInModel* model = w.model();
    int monthly = -1;
    int bimonthly = -1;
    int late = -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        const auto& d = model->issue(r).issue;
        if (d.code == RealCatalogueFixture::sharedCode() && d.expected == QDate(2027, 1, 10))
            monthly = r;
        if (d.code == RealCatalogueFixture::sharedCode() && d.expected == QDate(2027, 1, 15))
            bimonthly = r;
        if (late < 0 && model->issue(r).status == CheckIn::Status::Late)
            late = r;
    }
    QVERIFY(monthly >= 0 && bimonthly >= 0 && late >= 0);
    QCOMPARE(model->issue(monthly).issue.title, RealCatalogueFixture::monthlyEdition());
    QCOMPARE(model->issue(bimonthly).issue.title, RealCatalogueFixture::bimonthlyEdition());

    const QString lateKey = model->issue(late).key().text();
    w.issueList()->selectRow(late);
    click(w, "notComingButton");
    auto rowOf = [&](const QString& key) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->issue(r).key().text() == key)
                return r;
        }
        return -1;
    };
    QCOMPARE(
        model->data(model->index(rowOf(lateKey), CheckInModel::Status), Qt::DisplayRole).toString(),
        QStringLiteral("不再催缺"));

    w.issueList()->selectRow(rowOf(model->issue(monthly).key().text()));
    click(w, "supplementButton");
    int supplements = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->issue(r).isSupplement()) {
            ++supplements;
            QCOMPARE(model->data(model->index(r, CheckInModel::Number), Qt::DisplayRole).toString(),
                     QStringLiteral("增刊"));
            QCOMPARE(model->issue(r).issue.expected, QDate(2027, 3, 20));
        }
    }
    QCOMPARE(supplements, 1);
    QVERIFY(Prompter::instance().shown.empty());
}

void TestCheckInWindow::undoRedo_byKeyboard_fileFollows()
{
    CheckInModel* model = m_window->model();
    m_window->issueList()->selectRow(0);
    const CheckIn::DueIssue issue = model->issue(0);
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 0);
    click(*m_window, "markButton");
    m_window->issueList()->selectRow(0);
    click(*m_window, "undoButton");
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 0);
    // Both steps on the window's own stack, undone and redone by keyboard:
    // Ctrl+Z takes the take-back back, Ctrl+Z again the check-in, Ctrl+Y and
    // Ctrl+Shift+Z do them again; the file follows each step.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    m_window->issueList()->setFocus();
    key(Qt::Key_Z);
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), issue.issue.copies);
    key(Qt::Key_Z);
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 0);
    key(Qt::Key_Y);
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), issue.issue.copies);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(receivedInFile(m_fixture->dbPath(), issue), 0);
    QCOMPARE(model->issue(0).received.copies, 0);
    // The simulated Shift stays down in the application's modifier state;
    // let it go, so the next test's selectRow() does not extend a selection.
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift);
    QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
}

// Widgets need a QApplication, which QTEST_MAIN creates.
QTEST_MAIN(TestCheckInWindow)
#include "tst_checkin_window.moc"
