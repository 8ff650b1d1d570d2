// The check-in window of a unit's clerk whose file holds only departments'
// lines: their issues are listed and checked in, and the day's distribution
// slip is previewed and exported from the window.
#include "app/OrderListPrinter.h"
#include "app/PreviewWindow.h"
#include "app/serials/CheckInModel.h"
#include "app/serials/CheckInWindow.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "customer/CustomerRecord.h"
#include "orders/PeriodRules.h"
#include "serials/DistributionSlip.h"
#include "store/Database.h"
#include "support/TestDatabase.h"
#include "unit/UnitStore.h"

#include <QDateEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

namespace {

void click(QWidget& window, const char* name)
{
    auto* b = window.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

UnitList departmentList(const QString& department, int copies)
{
    UnitList l;
    l.department = department;
    l.kind = 0;
    UnitLine line;
    line.code = QStringLiteral("2-2");
    line.name = QStringLiteral("读者");
    line.copies = copies;
    line.period = PeriodRules::periodText(2027, 1, 12);
    line.amount = 96.0 * copies;
    line.line = 2;
    l.lines = {line};
    l.fileName = department + QStringLiteral("（邮发报刊）.csv");
    l.checksum = department.toUtf8().toHex();
    return l;
}

} // namespace

class TestSlipWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void slip_afterCheckIn_previewAndExportTheDepartmentsCopies();

private:
    TestDatabase m_t;
};

void TestSlipWindow::initTestCase()
{
    Prompter::instance().setScripted(true);
    Clock::setFixed(QDateTime(QDate(2027, 3, 10), QTime(10, 0)));
    m_t.build({QStringLiteral("2-2,读者,兰州,文学,每月1日,8.00,8.00,96.00,,月刊,期刊,CN62-1001")});
    Database db;
    db.open(m_t.dir.path(), TestDatabase::password());
    UnitStore store(db.connection);
    store.add(departmentList(QStringLiteral("教务处"), 2));
    store.add(departmentList(QStringLiteral("财务处"), 1));
    CustomerRecord::save(db.customer, {QStringLiteral("第一中学"), QStringLiteral("西城区"),
                                       QStringLiteral("66001234")});
}

void TestSlipWindow::cleanupTestCase()
{
    Clock::reset();
}

void TestSlipWindow::slip_afterCheckIn_previewAndExportTheDepartmentsCopies()
{
    Database db;
    db.open(m_t.dir.path(), TestDatabase::password());
    CheckInWindow window(db, Settings{});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // January to March of the unit's monthly, 3 copies each.
    CheckInModel* model = window.model();
    QCOMPARE(model->rowCount(), 3);
    int march = -1;
    for (int r = 0; r < model->rowCount(); ++r) {
        QCOMPARE(model->issue(r).issue.copies, 3);
        if (model->issue(r).issue.expected == QDate(2027, 3, 1))
            march = r;
    }
    QVERIFY(march >= 0);

    // Nothing checked in that day yet: a message, no slip.
    window.receivedOnField()->setDate(QDate(2027, 3, 5));
    click(window, "distributionButton");
    QCOMPARE(Prompter::instance().shown.size(), 1);
    Prompter::instance().clearRecord();

    window.issueList()->selectRow(march);
    window.copiesField()->setValue(0);
    click(window, "markButton");
    QVERIFY(Prompter::instance().shown.isEmpty());

    click(window, "distributionButton");
    QVERIFY(Prompter::instance().shown.isEmpty());
    const DistributionSlip* slip = window.distributionSlip();
    QVERIFY(slip);
    QCOMPARE(slip->rowCount(), 2);
    QCOMPARE(slip->rows()[0].department, QStringLiteral("教务处"));
    QCOMPARE(slip->rows()[0].copies, 2);
    QCOMPARE(slip->rows()[1].department, QStringLiteral("财务处"));
    QCOMPARE(slip->rows()[1].copies, 1);
    PreviewWindow* preview = window.printer()->previewWindow();
    QVERIFY(preview && preview->isVisible());
    QTRY_VERIFY(!preview->isLayingOut());
    QVERIFY(preview->pageCount() >= 1);
    preview->close();

    const QString csv = QDir(m_t.dir.path()).filePath(QStringLiteral("分送单.csv"));
    Prompter::instance().queueFileName(csv);
    click(window, "exportDistributionButton");
    QVERIFY(Prompter::instance().shown.isEmpty());
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains(QStringLiteral("教务处")) && text.contains(QStringLiteral("财务处")),
             qPrintable(text));
}

QTEST_MAIN(TestSlipWindow)
#include "tst_slip_window.moc"
