/*
 * Checks the stored customer record: which text counts as filled in, and that saving trims the
 * fields and keeps a single row. The saving test writes through one Database, closes its scope and
 * reads through a second one on the same folder, so the values must come from the file.
 */
#include "customer/CustomerRecord.h"
#include "store/Database.h"
#include "support/TestDatabase.h"

#include <QtTest>

class TestCustomer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isFilled_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("filled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("tab and newline") << "\t\n" << false;
        QTest::newRow("text") << "某单位" << true;
        // QString::trimmed() would strip U+3000, so an isFilled() built on it would fail this row.
        QTest::newRow("full-width blank is text") << QStringLiteral("\u3000") << true;
    }
    void isFilled()
    {
        QFETCH(QString, text);
        QFETCH(bool, filled);
        QCOMPARE(CustomerRecord::isFilled(text), filled);
    }

    void save_storesTrimmedAndUpdatesTheOneRow()
    {
        TestDatabase t;
        t.build({});
        {
            Database db;
            db.open(t.dir.path(), TestDatabase::password());
            // A database built without any customer gives no record and an empty line.
            QVERIFY(!CustomerRecord::exists(db.customer));
            QCOMPARE(CustomerRecord::customerLine(db.customer), QString());
            CustomerRecord::save(db.customer, {QStringLiteral("  某单位 "),
                                               QStringLiteral("\t北京"), QStringLiteral("123 ")});
            QCOMPARE(CustomerRecord::customerLine(db.customer),
                     QStringLiteral("某单位(地址：北京;电话：123)"));
            CustomerRecord::save(db.customer, {QStringLiteral("新单位"), QStringLiteral("上海"),
                                               QStringLiteral("456")});
        }
        Database db;
        db.open(t.dir.path(), TestDatabase::password());
        // The second save must have replaced the first row, not added another.
        QCOMPARE(db.customer.recordCount(), 1);
        const CustomerRecord::Customer c = CustomerRecord::read(db.customer);
        QCOMPARE(c.name, QStringLiteral("新单位"));
        QCOMPARE(c.address, QStringLiteral("上海"));
        QCOMPARE(c.phone, QStringLiteral("456"));
    }
};

QTEST_GUILESS_MAIN(TestCustomer)
#include "tst_customer.moc"
