// The check-in's and the unit's changes taken back and made again without a
// window, the tables compared bit for bit; and each refused, nothing
// written, after another connection changed what the change left.
#include "common/Clock.h"
#include "serials/CheckInUndo.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "support/RawRows.h"
#include "support/SerialsFixture.h"
#include "unit/UnitUndo.h"

#include <QScopeGuard>
#include <QtTest>

namespace {

const QString password = QStringLiteral("undo-pw");

UnitList list(const QString& department, const QByteArray& checksum)
{
    UnitList l;
    l.department = department;
    l.kind = 0;
    l.fileName = department + QStringLiteral(".xls");
    l.size = 100;
    l.checksum = checksum;
    for (int i = 0; i < 3; ++i) {
        UnitLine line;
        line.code = QStringLiteral("1-%1").arg(i + 1);
        line.name = QStringLiteral("刊%1").arg(i);
        line.copies = i + 1;
        line.period = QStringLiteral("2027.01.01-12.31");
        line.annualPrice = 0.1 * (i + 1); // bits that a text round trip would change
        line.amount = 0.1 * (i + 1) * (i + 1);
        line.line = i + 1;
        l.lines.push_back(line);
    }
    return l;
}

void otherProgram(const QString& path, const QString& sql)
{
    Connection c;
    c.open(path, password);
    c.exec(sql);
}

} // namespace

class TestJobUndo : public QObject {
    Q_OBJECT

    std::unique_ptr<SerialsFixture> fixture;
    std::unique_ptr<Connection> db;

    // Every row of the unit's three tables, each table in id order.
    QList<QVariantList> unitRows()
    {
        QList<QVariantList> rows;
        for (const char* table : {"UnitDepartment", "UnitSource", "UnitLine"})
            rows += rawRows(
                fixture->dbPath(), password,
                QStringLiteral("SELECT '%1', * FROM %1 ORDER BY id").arg(QLatin1String(table)));
        return rows;
    }
    QList<QVariantList> marks()
    {
        return rawRows(fixture->dbPath(), password,
                       QStringLiteral("SELECT * FROM IssueReceived ORDER BY 1, 2, 3, 4"));
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<SerialsFixture>(password);
        fixture->addOrders(10, 2027);
        db = std::make_unique<Connection>();
        db->open(fixture->dbPath(), password);
        UnitStore store(*db);
        store.add(list(QStringLiteral("办公室"), "aa"));
        store.add(list(QStringLiteral("财务科"), "bb"));
        store.setBudget(QStringLiteral("办公室"), 300.5);
        IssueLog(*db).markClaimed({}, QDate(2027, 3, 1)); // the log's tables, empty
    }
    void cleanup()
    {
        db.reset();
        fixture.reset();
    }

    void unit_undoRedo_bitForBit_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::newRow("删除部门") << true;
        QTest::newRow("设预算") << false;
    }
    void unit_undoRedo_bitForBit()
    {
        QFETCH(bool, removal);
        const QString name = QStringLiteral("办公室");
        UnitStore(*db).keepGroups();
        const QList<QVariantList> before = unitRows();
        const UnitChange change = removal
                                      ? UnitUndo::removeDepartment(*db, name)
                                      : *UnitUndo::setBudget(*db, name, std::optional<double>(0.7));
        const QList<QVariantList> after = unitRows();
        QVERIFY(!rawDifference(before, after).isEmpty());
        QVERIFY(UnitUndo::undo(*db, change));
        QCOMPARE(rawDifference(unitRows(), before), QString());
        // The kept sums are stale after the take-back, as after an add.
        QCOMPARE(
            rawRows(fixture->dbPath(), password, QStringLiteral("SELECT count(*) FROM UnitKept"))
                .value(0)
                .value(0)
                .toLongLong(),
            removal ? 0 : 1);
        QVERIFY(UnitUndo::redo(*db, change));
        QCOMPARE(rawDifference(unitRows(), after), QString());
        QVERIFY(UnitUndo::undo(*db, change));
        QCOMPARE(rawDifference(unitRows(), before), QString());
    }

    void unit_changedElsewhere_refusedNothingWritten_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::addColumn<bool>("undoFirst"); // refused at redo, after an undo
        QTest::addColumn<QString>("sql");
        QTest::newRow("删除后 同名部门") << true << false
                                         << QStringLiteral("INSERT INTO UnitDepartment (name) "
                                                           "VALUES ('办公室')");
        QTest::newRow("撤销删除后 改一行") << true << true
                                           << QStringLiteral("UPDATE UnitLine SET copies = 9 "
                                                             "WHERE code = '1-1'");
        QTest::newRow("设预算后 改预算") << false << false
                                         << QStringLiteral("UPDATE UnitDepartment SET budget = "
                                                           "1 WHERE name = '办公室'");
        QTest::newRow("撤销预算后 改预算") << false << true
                                           << QStringLiteral("UPDATE UnitDepartment SET budget "
                                                             "= 2 WHERE name = '办公室'");
    }
    void unit_changedElsewhere_refusedNothingWritten()
    {
        QFETCH(bool, removal);
        QFETCH(bool, undoFirst);
        QFETCH(QString, sql);
        const QString name = QStringLiteral("办公室");
        const UnitChange change = removal
                                      ? UnitUndo::removeDepartment(*db, name)
                                      : *UnitUndo::setBudget(*db, name, std::optional<double>(0.7));
        if (undoFirst)
            QVERIFY(UnitUndo::undo(*db, change));
        otherProgram(fixture->dbPath(), sql);
        const QList<QVariantList> held = unitRows();
        QVERIFY(!(undoFirst ? UnitUndo::redo(*db, change) : UnitUndo::undo(*db, change)));
        QCOMPARE(rawDifference(unitRows(), held), QString());
    }

    void checkIn_undoRedo_data()
    {
        QTest::addColumn<bool>("takeBack"); // the change is a take-back
        QTest::newRow("登记") << false;
        QTest::newRow("取消登记") << true;
    }
    void checkIn_undoRedo()
    {
        QFETCH(bool, takeBack);
        // Issues are checked in on or after their day, never after today.
        Clock::setFixed(QDateTime(QDate(2027, 3, 31), QTime(12, 0)));
        const auto realClock = qScopeGuard([] { Clock::reset(); });
        CheckIn checkIn(*db, {});
        checkIn.reload();
        const QDate day(2027, 3, 10);
        std::vector<CheckIn::DueIssue> issues = checkIn.due(day);
        QVERIFY(issues.size() >= 2);
        issues.resize(2);
        if (takeBack) {
            CheckInUndo::markReceived(checkIn, issues, 0, day);
            checkIn.reload();
            issues = {checkIn.due(day)[0], checkIn.due(day)[1]};
        }
        const QList<QVariantList> before = marks();
        const std::optional<CheckInChange> change =
            takeBack ? CheckInUndo::takeBack(checkIn, issues)
                     : CheckInUndo::markReceived(checkIn, issues, 0, day);
        QVERIFY(change);
        QCOMPARE(change->name, QStringLiteral("%1 2 期").arg(takeBack ? "取消登记" : "登记"));
        const QList<QVariantList> after = marks();
        QCOMPARE(after.size(), takeBack ? 0 : 2);
        QVERIFY(CheckInUndo::undo(*db, *change));
        QCOMPARE(rawDifference(marks(), before), QString());
        QVERIFY(CheckInUndo::redo(*db, *change));
        QCOMPARE(rawDifference(marks(), after), QString());

        // Another program changes one mark (or puts one back): neither is
        // taken back.
        if (!takeBack)
            otherProgram(fixture->dbPath(),
                         QStringLiteral("UPDATE IssueReceived SET received = '2027-03-11' "
                                        "WHERE rowid = (SELECT min(rowid) FROM IssueReceived)"));
        if (!takeBack) {
            const QList<QVariantList> held = marks();
            QVERIFY(!CheckInUndo::undo(*db, *change));
            QCOMPARE(rawDifference(marks(), held), QString());
        } else {
            // A mark put on one of them meanwhile: the take-back's undo refuses.
            const CheckIn::DueIssue& d = issues.front();
            Connection other;
            other.open(fixture->dbPath(), password);
            IssueLog(other).apply({{d.key(), {}, {1, day}}});
            const QList<QVariantList> held = marks();
            QVERIFY(!CheckInUndo::undo(*db, *change));
            QCOMPARE(rawDifference(marks(), held), QString());
        }
    }
};

QTEST_MAIN(TestJobUndo)
#include "tst_job_undo.moc"
