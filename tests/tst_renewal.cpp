#include "common/AppError.h"
#include "common/Clock.h"
#include "orders/OrderListCommands.h"
#include "renewal/OrderHistory.h"
#include "renewal/Renewal.h"
#include "renewal/RenewalReport.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/RowChangedError.h"
#include "store/Statement.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <cstring>
#include <memory>

// addColumn and QFETCH carry values through Qt's metatype system, so this enum has to be declared
// to it before it can serve as a test data column.
Q_DECLARE_METATYPE(Renewal::Months)

// Renewal of last year's orders: the renewed rows are those subscribing by
// hand would store, the report says what changed and why a line was left,
// and posting, undoing and posting again move whole years only.
class TestRenewal : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> t;

    // A catalogue line of `kind` with the prices given as CSV text.
    static QString row(int kind, const QString& code, const QString& title, const QString& annual,
                       const QString& monthly)
    {
        // The monthly price stands before the annual one in the CSV line, the reverse of the
        // parameter order, so %3 takes monthly and %4 takes annual. Swapping them would still
        // build but give every price-dependent case wrong amounts.
        QString r = QStringLiteral("%1,%2,北京,综合,月,5,%3,%4,,月刊,报纸,CN 11-0001")
                        .arg(code, title, monthly, annual);
        // Lines of kinds 1 and 2 carry one more field than those of kind 0.
        if (kind > 0)
            r += QStringLiteral(",0000-0000");
        return r;
    }

    // The time of day matters as well as the date: the history stamps an archived order with this
    // clock, and orderCommands_afterRenewal_historyUntouched expects exactly 09:30:00.
    static void today(const QDate& d) { Clock::setFixed(QDateTime(d, QTime(9, 30))); }

    // Writes straight to the table and takes the amount as given, without working it out from
    // copies and prices. A Database that is already open does not learn of the row through its
    // orders list, so tests that use that list call reload() afterwards.
    static void addOrder(Connection& c, const QString& code, const QString& title, int copies,
                         int kind, const QString& period, double annual, double monthly,
                         double amount)
    {
        // Values are bound by position, which fixes the column numbers used throughout: 0 is the
        // code, 1 the title, 4 the period and 7 the amount.
        Statement st(c.handle(), QStringLiteral("INSERT INTO tOrder VALUES (?,?,?,?,?,?,?,?)"));
        st.bindAll({code, title, copies, kind, period, annual, monthly, amount});
        st.run();
    }

    // Finds an order by its code and the first four characters of its period, and returns the
    // columns in table order, or an empty list if there is none. Kind is not part of the search:
    // if two kinds share a code in one year, the row with the lowest rowid wins.
    static QVariantList storedRow(const Connection& c, const QString& code, int year)
    {
        Statement st(c.handle(), QStringLiteral("SELECT * FROM tOrder WHERE \"报刊代号\"=? AND "
                                                "substr(\"订期\",1,4)=? ORDER BY rowid"));
        // The year is bound as text because substr() yields text, and SQLite does not treat the
        // text '2012' and the integer 2012 as equal here.
        st.bindAll({code, QString::number(year)});
        QVariantList values;
        if (st.step()) {
            for (int col = 0; col < st.columnCount(); ++col)
                values << st.value(col);
        }
        return values;
    }

    // Gives the exact bit pattern of a double. QCOMPARE on two doubles allows a small relative
    // difference, so amounts computed in a different order could pass unnoticed; comparing the
    // patterns demands the identical stored value.
    static quint64 bits(double d)
    {
        quint64 b = 0;
        std::memcpy(&b, &d, sizeof b);
        return b;
    }

    // Every table's rows as text, without the serial numbers (new ones are
    // handed out by design, never reused).
    static QStringList dump(const Connection& c)
    {
        QStringList out;
        // Rowids are part of the text, so an undo must put orders back under their former rowids
        // to match. tOrder has to stay first, since renewUndoRenew_sameFileAsFirstRenewal takes
        // everything before the first separator as the order list.
        const QStringList queries = {
            QStringLiteral("SELECT rowid, * FROM tOrder ORDER BY rowid"),
            QStringLiteral("SELECT rowid, * FROM OrderHistory ORDER BY rowid"),
            QStringLiteral("SELECT id, from_year, to_year, made FROM Renewal ORDER BY id"),
            QStringLiteral(
                "SELECT renewal, \"报刊代号\", \"报刊名称\", \"份数\", \"报刊类型\", "
                "\"订期\", \"全年价\", \"月价\", \"金额\" FROM RenewalAdded ORDER BY rowid")};
        for (const QString& q : queries) {
            // Takes the first word after FROM: "SELECT rowid, * FROM tOrder ORDER BY rowid" gives
            // "tOrder". A new query must keep the single spaces around FROM for this to work.
            const QString table =
                q.section(QStringLiteral(" FROM "), 1).section(QLatin1Char(' '), 0, 0);
            Statement has(c.handle(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name=?"));
            has.bind(1, table);
            // The history tables need not exist before the first renewal. A missing one leaves a
            // "no ..." line, without a separator, instead of an SQL error, so it also reads
            // differently from a table that exists but is empty.
            if (!has.step()) {
                out << QStringLiteral("no ") + table;
                continue;
            }
            Statement st(c.handle(), q);
            while (st.step()) {
                QStringList cells;
                for (int col = 0; col < st.columnCount(); ++col) {
                    const QVariant v = st.value(col);
                    // Doubles are written as the hexadecimal form of their bits, 1.0 becoming
                    // 3ff0000000000000, so that rounding in a decimal text cannot hide a change.
                    cells << (v.typeId() == QMetaType::Double
                                  ? QString::number(bits(v.toDouble()), 16)
                                  : v.toString());
                }
                out << cells.join(QLatin1Char('|'));
            }
            out << QStringLiteral("--");
        }
        return out;
    }

    // The row subscribing `code` of `kind` by hand stores, in a copy of the
    // file as it was before the renewal.
    QVariantList subscribedByHand(const QString& before, int kind, const QString& code, int copies,
                                  int start, int end, int year)
    {
        // Declared before db, so db is destroyed first and the directory is removed only
        // afterwards.
        QTemporaryDir dir;
        // Database opens a directory and looks for its own file name in it, so the copy must bear
        // that name. Working on a copy keeps this order out of the file that holds the renewal.
        QFile::copy(before, QDir(dir.path()).filePath(Database::fileName()));
        Database db;
        db.open(dir.path(), TestDatabase::password());
        DataSet& catalogue = db.catalogue(kind);
        catalogue.openTable(Kind::table(kind));
        bool found = false;
        // The command works on the catalogue's current row, so the row with this code has to be
        // made current before subscribing. Codes are trimmed before comparing, and the first match
        // is taken.
        for (int r = 0; r < catalogue.recordCount() && !found; ++r) {
            if (catalogue.value(r, QStringLiteral("报刊代号")).toString().trimmed() == code) {
                catalogue.setCurrentRow(r);
                found = true;
            }
        }
        if (!found)
            return {};
        FakeOrderDialog dialog;
        // The callback enters copies and months as text, as a user would type them, while the
        // command has the dialog open.
        dialog.whileShown = [&](FakeOrderDialog& d) {
            d.texts[OrderDialogPort::Copies] = QString::number(copies);
            d.texts[OrderDialogPort::StartMonth] = QString::number(start);
            d.texts[OrderDialogPort::EndMonth] = QString::number(end);
        };
        // Both this failure and a code that is not found give an empty list, which the caller's
        // check for eight columns turns into a test failure.
        if (OrderListCommands(db, QLatin1Char('.')).subscribe(kind, dialog) !=
            OrderListCommands::Result::Done)
            return {};
        return storedRow(db.connection, code, year);
    }

    // Code 1-1 is always present in kind 0 at 180 a year and 15 a month. Code 2-10 exists in all
    // three kinds, each with its own title, or in none when listed is false, which plays a
    // publication dropped from the catalogue. The returned path names the same file that Database
    // opens through t->dir.
    QString buildCatalogue(const QString& annual, const QString& monthly, bool listed)
    {
        QStringList post = {row(0, QStringLiteral("1-1"), QStringLiteral("人民日报"),
                                QStringLiteral("180"), QStringLiteral("15"))};
        QStringList nopost, foreign;
        if (listed) {
            post << row(0, QStringLiteral("2-10"), QStringLiteral("读者"), annual, monthly);
            nopost << row(1, QStringLiteral("2-10"), QStringLiteral("读者（自办）"), annual,
                          monthly);
            foreign << row(2, QStringLiteral("2-10"), QStringLiteral("Nature"), annual, monthly);
        }
        return t->build(post, nopost, foreign);
    }

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row too, so no case sees the rows of
    // another.
    void init() { t = std::make_unique<TestDatabase>(); }
    void cleanup()
    {
        // Runs after a failed test as well, so a date fixed by one test cannot leak into the next.
        t.reset();
        Clock::reset();
    }

    void renew_case_rowAsSubscribedAndReported_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("annual"); // today's catalogue
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<bool>("listed"); // the code is still in the catalogue
        QTest::addColumn<QString>("oldPeriod");
        QTest::addColumn<Renewal::Months>("months");
        QTest::addColumn<bool>("orderedAlready");
        QTest::addColumn<QString>("newPeriod"); // empty: not renewed
        QTest::addColumn<QString>("reason");

        const auto whole = Renewal::Months::WholeYear;
        const auto same = Renewal::Months::SameAsBefore;
        // The target year is 2012 for all five dates: from September 2011 on it is the coming
        // year, while from May to August 2012 it is the current one.
        const QDate oct(2011, 10, 15), may(2012, 5, 10), aug31(2012, 8, 31), sep1(2011, 9, 1),
            jul(2012, 7, 10);
        QTest::newRow("october, kind 0, price up")
            << oct << 0 << "192"
            << "16" << true << "2011.01.01-12.31" << whole << false << "2012.01.01-12.31"
            << "";
        // In May the year has already begun, so the start moves to the following month, leaving
        // June to December, seven months.
        QTest::newRow("may, kind 0, start moved to june, monthly price")
            << may << 0 << "192"
            << "16" << true << "2011.01.01-12.31" << whole << false << "2012.06.01-12.31"
            << "";
        // One twelfth of 100 has no exact binary form, so this case can reveal a renewal that
        // multiplies and divides in a different order from the subscribe command.
        QTest::newRow("may, monthly price 0, twelfths of the year")
            << may << 0 << "100"
            << "0" << true << "2011.01.01-12.31" << whole << false << "2012.06.01-12.31"
            << "";
        QTest::newRow("october, kind 1, whole year")
            << oct << 1 << "150"
            << "12.5" << true << "2011.01.01-12.31" << whole << false << "2012.01.01-12.31"
            << "";
        // The old order is from 2010 although the target is 2012: the source is the latest earlier
        // year that has orders, not necessarily the one just before the target.
        QTest::newRow("1 september, kind 1, next year opens")
            << sep1 << 1 << "150"
            << "12.5" << true << "2010.01.01-12.31" << whole << false << "2012.01.01-12.31"
            << "";
        // One day short of September, kind 1 is turned down, whereas kinds 0 and 2 in May are
        // renewed with a later start.
        QTest::newRow("31 august, kind 1 refused")
            << aug31 << 1 << "150"
            << "12.5" << true << "2011.01.01-12.31" << whole << false << ""
            << "九月之前不能续订全年";
        QTest::newRow("part-year order, same months")
            << oct << 0 << "192"
            << "16" << true << "2011.03.01-06.30" << same << false << "2012.03.01-06.30"
            << "";
        // Choosing the whole year ignores the old March to June span and gives January to
        // December.
        QTest::newRow("part-year order, whole year chosen")
            << oct << 2 << "192"
            << "16" << true << "2011.03.01-06.30" << whole << false << "2012.01.01-12.31"
            << "";
        // March to June lies wholly in the past on 10 July, so no month is left to order. The next
        // case still has August to October and keeps its old end month.
        QTest::newRow("part-year order, months closed")
            << jul << 0 << "192"
            << "16" << true << "2011.03.01-06.30" << same << false << ""
            << "截止";
        QTest::newRow("part-year order, start moved")
            << jul << 2 << "192"
            << "16" << true << "2011.03.01-10.31" << same << false << "2012.08.01-10.31"
            << "";
        QTest::newRow("code removed from the catalogue")
            << oct << 0 << "192"
            << "16" << false << "2011.01.01-12.31" << whole << false << ""
            << "目录中已没有";
        QTest::newRow("already ordered for the new year")
            << oct << 0 << "192"
            << "16" << true << "2011.01.01-12.31" << whole << true << ""
            << "新年度已订阅";
        QTest::newRow("price with more digits than the dialog shows")
            << may << 2 << "123.4567890123456789"
            << "10.28806575102880" << true << "2011.01.01-12.31" << whole << false
            << "2012.06.01-12.31"
            << "";
    }

    void renew_case_rowAsSubscribedAndReported()
    {
        QFETCH(QDate, day);
        QFETCH(int, kind);
        QFETCH(QString, annual);
        QFETCH(QString, monthly);
        QFETCH(bool, listed);
        QFETCH(QString, oldPeriod);
        QFETCH(Renewal::Months, months);
        QFETCH(bool, orderedAlready);
        QFETCH(QString, newPeriod);
        QFETCH(QString, reason);

        const QString code = QStringLiteral("2-10");
        const QString path = buildCatalogue(annual, monthly, listed);
        const int oldYear = oldPeriod.left(4).toInt();
        {
            // The inner scope closes this connection before the file is copied, so the copy is
            // taken with no connection from this test open.
            Connection c;
            c.open(path, TestDatabase::password());
            addOrder(c, QStringLiteral("1-1"), QStringLiteral("人民日报"), 1, 0,
                     QStringLiteral("%1.01.01-12.31").arg(oldYear), 180, 15, 180);
            // The old title, prices and amount differ from today's catalogue, so a renewal that
            // copied the old row instead of reading the catalogue would not match the row
            // subscribed by hand.
            addOrder(c, code, QStringLiteral("读者（旧名）"), 3, kind, oldPeriod, 120, 10, 240);
            if (orderedAlready)
                addOrder(c, code, QStringLiteral("读者"), 1, kind,
                         QStringLiteral("2012.01.01-12.31"), 192, 16, 192);
        }
        // Must be taken before apply(): subscribing by hand has to start from the same orders that
        // the renewal started from.
        QTemporaryDir beforeDir;
        const QString before = QDir(beforeDir.path()).filePath(Database::fileName());
        QVERIFY(QFile::copy(path, before));

        today(day);
        Database db;
        db.open(t->dir.path(), TestDatabase::password());
        const Renewal::Plan plan = Renewal::plan(db.connection, day, months, QLatin1Char('.'));
        QCOMPARE(plan.fromYear, oldYear);
        QCOMPARE(plan.toYear, 2012);
        QCOMPARE(int(plan.lines.size()), 2);
        const Renewal::Line& line = plan.lines.at(1);
        QCOMPARE(line.oldPeriod, oldPeriod);
        // The old amount is the stored one, not a recalculation: three copies at 120 for a whole
        // year would make 360.
        QCOMPARE(line.oldAmount, 240.0);
        QCOMPARE(line.renewed, !newPeriod.isEmpty());
        if (!reason.isEmpty())
            QVERIFY2(line.reason.contains(reason), qPrintable(line.reason));

        Renewal::apply(db.connection, plan);
        const QVariantList renewed = storedRow(db.connection, code, 2012);
        // Both orders of the old year go to the history in every case, also when the one under
        // test is not renewed.
        QCOMPARE(OrderHistory::rows(db.connection, oldYear).size(), size_t(2));
        if (newPeriod.isEmpty()) {
            // Nothing new, or only the order that was there before.
            QCOMPARE(renewed.isEmpty(), !orderedAlready);
            if (orderedAlready)
                QCOMPARE(renewed.at(1).toString(), QStringLiteral("读者"));
            return;
        }
        QCOMPARE(renewed.size(), 8);
        QCOMPARE(renewed.at(4).toString(), newPeriod);
        // The months come from the expected period rather than from the plan, so the order by hand
        // does not depend on the result being tested.
        const auto m = PeriodRulesMonths(newPeriod);
        const QVariantList byHand =
            subscribedByHand(before, kind, code, 3, m.first, m.second, 2012);
        QCOMPARE(byHand.size(), 8);
        for (int col = 0; col < 8; ++col) {
            if (renewed.at(col).typeId() == QMetaType::Double)
                QCOMPARE(bits(renewed.at(col).toDouble()), bits(byHand.at(col).toDouble()));
            else
                QCOMPARE(renewed.at(col), byHand.at(col));
        }
        // The report's line holds the stored values.
        QCOMPARE(bits(line.newAmount), bits(renewed.at(7).toDouble()));
        QCOMPARE(line.difference(), line.newAmount - 240.0);
        // The change is relative to the old amount, with two decimals: 576 against 240 reads
        // 140.00%.
        QCOMPARE(RenewalReport::percentText(line),
                 QString::number((line.newAmount - 240.0) / 240.0 * 100.0, 'f', 2) +
                     QLatin1Char('%'));
    }

    void report_mixedKinds_totalsPerKindAndOverall()
    {
        const QString path = buildCatalogue(QStringLiteral("200"), QStringLiteral("20"), true);
        {
            Connection c;
            c.open(path, TestDatabase::password());
            addOrder(c, QStringLiteral("1-1"), QStringLiteral("人民日报"), 2, 0,
                     QStringLiteral("2011.01.01-12.31"), 170, 14, 340);
            addOrder(c, QStringLiteral("2-10"), QStringLiteral("读者"), 1, 0,
                     QStringLiteral("2011.01.01-12.31"), 150, 12.5, 150);
            addOrder(c, QStringLiteral("2-10"), QStringLiteral("读者"), 1, 1,
                     QStringLiteral("2011.01.01-12.31"), 150, 12.5, 150);
            addOrder(c, QStringLiteral("9-99"), QStringLiteral("停刊"), 1, 2,
                     QStringLiteral("2011.01.01-12.31"), 50, 0, 50);
            addOrder(c, QStringLiteral("1-1"), QStringLiteral("人民日报"), 1, 0,
                     QStringLiteral("2010.01.01-12.31"), 160, 0, 160);
        }
        Connection c;
        c.open(path, TestDatabase::password());
        const QDate day(2011, 11, 2);
        const Renewal::Plan plan =
            Renewal::plan(c, day, Renewal::Months::WholeYear, QLatin1Char('.'));
        QCOMPARE(plan.fromYear, 2011); // the latest past year, not 2010
        QCOMPARE(int(plan.lines.size()), 4);
        QCOMPARE(plan.kinds[0].lines, 2);
        QCOMPARE(plan.kinds[0].oldAmount, 490.0);
        QCOMPARE(plan.kinds[0].newAmount, 2 * 180.0 + 200.0);
        QCOMPARE(plan.kinds[1].newAmount, 200.0);
        QCOMPARE(plan.kinds[2].renewed, 0);
        QCOMPARE(plan.kinds[2].oldAmount, 50.0);
        QCOMPARE(plan.overall.oldAmount, 690.0);
        QCOMPARE(plan.overall.newAmount, 760.0);
        QCOMPARE(plan.overall.renewed, 3);

        const RenewalReport::Rows table = RenewalReport::table(plan);
        // 3 renewed, 1 left, 3 subtotals, the total.
        QCOMPARE(table.rowCount(), 8);
        QCOMPARE(table.value(3, QStringLiteral("报刊代号")).toString(), QStringLiteral("9-99"));
        QVERIFY(table.value(3, QStringLiteral("说明"))
                    .toString()
                    .contains(QStringLiteral("目录中已没有")));
        QCOMPARE(table.value(7, QStringLiteral("报刊代号")).toString(), QStringLiteral("合计"));
        QCOMPARE(table.value(7, QStringLiteral("原金额")).toDouble(), 690.0);
        QCOMPARE(table.value(7, QStringLiteral("新金额")).toDouble(), 760.0);
        QCOMPARE(table.value(7, QStringLiteral("差额")).toDouble(), 70.0);
        // Planning wrote nothing.
        QVERIFY(!OrderHistory::present(c));
        QVERIFY(OrderHistory::years(c).empty());
    }

    void plan_noPastYearOrCurrentYear_refused()
    {
        const QString path = buildCatalogue(QStringLiteral("200"), QStringLiteral("20"), true);
        Connection c;
        c.open(path, TestDatabase::password());
        addOrder(c, QStringLiteral("1-1"), QStringLiteral("人民日报"), 1, 0,
                 QStringLiteral("2012.01.01-12.31"), 180, 15, 180);
        const QDate day(2011, 10, 1);
        // In October 2011 the target is 2012, and the only order is already in that year, so there
        // is nothing earlier to renew. Naming a source year explicitly does not help: 2012 is the
        // target itself, and 2009 has no orders.
        QVERIFY_THROWS_EXCEPTION(
            AppError, Renewal::plan(c, day, Renewal::Months::WholeYear, QLatin1Char('.')));
        QVERIFY_THROWS_EXCEPTION(
            AppError, Renewal::plan(c, day, Renewal::Months::WholeYear, QLatin1Char('.'), 2012));
        QVERIFY_THROWS_EXCEPTION(
            AppError, Renewal::plan(c, day, Renewal::Months::WholeYear, QLatin1Char('.'), 2009));
    }

    void renewUndoRenew_sameFileAsFirstRenewal()
    {
        const QString path = buildCatalogue(QStringLiteral("200"), QStringLiteral("20"), false);
        today(QDate(2011, 10, 20));
        Database db;
        db.open(t->dir.path(), TestDatabase::password());
        addOrder(db.connection, QStringLiteral("1-1"), QStringLiteral("人民日报"), 2, 0,
                 QStringLiteral("2011.01.01-12.31"), 170, 14, 340);
        addOrder(db.connection, QStringLiteral("2-10"), QStringLiteral("读者"), 1, 0,
                 QStringLiteral("2011.03.01-12.31"), 150, 12.5, 125);
        addOrder(db.connection, QStringLiteral("1-1"), QStringLiteral("人民日报"), 1, 0,
                 QStringLiteral("2012.05.01-12.31"), 180, 15, 120);
        // A 2010 order is neither the source nor the target year; it has to stay in the order
        // list, which is why the history holds 2011 alone.
        addOrder(db.connection, QStringLiteral("5-5"), QStringLiteral("旧刊"), 1, 0,
                 QStringLiteral("2010.01.01-12.31"), 10, 0, 10);
        db.orders.reload();
        const QStringList original = dump(db.connection);
        const auto renew = [&] {
            Renewal::apply(db.connection,
                           Renewal::plan(db.connection, Clock::today(), Renewal::Months::WholeYear,
                                         QLatin1Char('.')));
        };
        renew();
        const QStringList first = dump(db.connection);
        // Although no order is added, the file changes, because the two orders of 2011 leave the
        // list for the history.
        QVERIFY(first != original);
        QCOMPARE(OrderHistory::years(db.connection), std::vector<int>{2011});

        const auto last = OrderHistory::lastRenewal(db.connection);
        QVERIFY(last);
        QCOMPARE(last->archived, 2);
        QCOMPARE(last->added, 0); // 1-1 ordered already, 2-10 gone
        // Undo takes the id of a particular renewal, read from the history just before.
        OrderHistory::undo(db.connection, last->id);
        QStringList undone = dump(db.connection);
        // The order list is back as it was; the history tables stay, empty.
        QCOMPARE(undone.mid(0, undone.indexOf(QStringLiteral("--"))),
                 original.mid(0, original.indexOf(QStringLiteral("--"))));
        QVERIFY(OrderHistory::years(db.connection).empty());
        QVERIFY(!OrderHistory::lastRenewal(db.connection));

        renew();
        // The clock is still fixed at the same moment, so time stamps cannot make the second
        // renewal differ from the first.
        QCOMPARE(dump(db.connection), first);
    }

    void undo_afterNewYearOrderChanged_refusedNothingWritten_data()
    {
        QTest::addColumn<QString>("change");
        // Matching on the code alone is enough: the 2011 row has been moved to the history, so the
        // renewed row is the only 2-10 left in tOrder.
        QTest::newRow("renewed row modified")
            << "UPDATE tOrder SET \"份数\"=5 WHERE \"报刊代号\"='2-10'";
        QTest::newRow("renewed row deleted") << "DELETE FROM tOrder WHERE \"报刊代号\"='2-10'";
        // Code 7-7 has nothing to do with the renewal, yet an extra order in the new year also
        // blocks the undo.
        QTest::newRow("new-year order added")
            << "INSERT INTO tOrder VALUES ('7-7','新刊',1,0,'2012.01.01-12.31',12,1,12)";
    }

    void undo_afterNewYearOrderChanged_refusedNothingWritten()
    {
        QFETCH(QString, change);
        const QString path = buildCatalogue(QStringLiteral("200"), QStringLiteral("20"), true);
        Connection c;
        c.open(path, TestDatabase::password());
        addOrder(c, QStringLiteral("2-10"), QStringLiteral("读者"), 1, 0,
                 QStringLiteral("2011.01.01-12.31"), 150, 12.5, 150);
        today(QDate(2011, 12, 1));
        Renewal::apply(
            c, Renewal::plan(c, Clock::today(), Renewal::Months::WholeYear, QLatin1Char('.')));
        c.exec(change);
        // Dumped after the change, so the final comparison shows that the refused undo left both
        // the changed order list and the history as they were.
        const QStringList changed = dump(c);
        const auto last = OrderHistory::lastRenewal(c);
        QVERIFY(last);
        QVERIFY_THROWS_EXCEPTION(AppError, OrderHistory::undo(c, last->id));
        QCOMPARE(dump(c), changed);
    }

    void apply_oldOrderChangedAfterPlan_refusedNothingWritten()
    {
        const QString path = buildCatalogue(QStringLiteral("200"), QStringLiteral("20"), true);
        Database db;
        db.open(t->dir.path(), TestDatabase::password());
        addOrder(db.connection, QStringLiteral("1-1"), QStringLiteral("人民日报"), 1, 0,
                 QStringLiteral("2011.01.01-12.31"), 170, 14, 170);
        addOrder(db.connection, QStringLiteral("2-10"), QStringLiteral("读者"), 1, 0,
                 QStringLiteral("2011.01.01-12.31"), 150, 12.5, 150);
        const QDate day(2011, 10, 2);
        const Renewal::Plan plan =
            Renewal::plan(db.connection, day, Renewal::Months::WholeYear, QLatin1Char('.'));
        // Another program changes the second order meanwhile.
        Connection other;
        other.open(path, TestDatabase::password());
        // It is the second order that changes, so apply() may already have dealt with the first
        // when it finds the mismatch: the plan says one copy, the table four. The unchanged dump
        // then shows that work on the first was rolled back too.
        other.exec(QStringLiteral("UPDATE tOrder SET \"份数\"=4 WHERE \"报刊代号\"='2-10'"));
        const QStringList changed = dump(db.connection);
        QVERIFY_THROWS_EXCEPTION(RowChangedError, Renewal::apply(db.connection, plan));
        QCOMPARE(dump(db.connection), changed);
    }

    void orderCommands_afterRenewal_historyUntouched()
    {
        buildCatalogue(QStringLiteral("200"), QStringLiteral("20"), true);
        today(QDate(2011, 10, 2));
        Database db;
        db.open(t->dir.path(), TestDatabase::password());
        addOrder(db.connection, QStringLiteral("2-10"), QStringLiteral("读者"), 1, 0,
                 QStringLiteral("2011.01.01-12.31"), 150, 12.5, 150);
        Renewal::apply(db.connection, Renewal::plan(db.connection, Clock::today(),
                                                    Renewal::Months::WholeYear, QLatin1Char('.')));
        db.orders.reload();
        // The 2011 order has moved to the history, so the list holds just its renewal for 2012.
        // Clearing the list must then empty it without touching the archived row.
        QCOMPARE(db.orders.recordCount(), 1);
        QCOMPARE(OrderListCommands(db, QLatin1Char('.')).clear().result,
                 OrderListCommands::Result::Done);
        QCOMPARE(db.orders.recordCount(), 0);
        const auto kept = OrderHistory::rows(db.connection, 2011);
        QCOMPARE(kept.size(), size_t(1));
        QCOMPARE(kept.at(0).values.at(0).toString(), QStringLiteral("2-10"));
        QCOMPARE(kept.at(0).archived, QStringLiteral("2011-10-02 09:30:00"));
    }

private:
    // Reads the start and end month at fixed positions: "2012.06.01-12.31" has "06" at 5 and "12"
    // at 11, giving {6, 12}. This relies on a one-character date separator. It stands outside the
    // slots section so that Qt Test does not take it for a test.
    static std::pair<int, int> PeriodRulesMonths(const QString& period)
    {
        return {period.mid(5, 2).toInt(), period.mid(11, 2).toInt()};
    }
};

// The guiless main creates a QCoreApplication, which suffices because the order dialog is replaced
// by a fake. The moc output is included below since the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestRenewal)
#include "tst_renewal.moc"
