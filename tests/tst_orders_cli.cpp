// vedosys-cli's order commands (orders, subscribe, modify, unsubscribe,
// clear, customer). The commands run in this process, on a day set through
// Clock, and every row the command line stores is compared, column by
// column and bit by bit, with the row the window's path stores for the same
// catalogue row, day and typed values: OrderListCommands with a scripted
// dialog that confirms only what OrderDialog's checks pass. A few runs of the
// built program check the exit codes and the output end to end.
#include "catalogue/CatalogueSearch.h"
#include "cli/CliCommand.h"
#include "cli/OrdersCli.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "customer/CustomerRecord.h"
#include "orders/OrderChecks.h"
#include "orders/OrderListCommands.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/StoredSchema.h"
#include "support/CliSite.h"
#include "support/FakeDialogs.h"
#include "support/TestDatabase.h"

#include <QCommandLineParser>
#include <QSettings>
#include <QtTest>
#include <cstring>

namespace {

// A catalogue line: code, title, 月价, 全年价 (the other fields filled alike).
QString line(const QString& code, const QString& title, const QString& monthly,
             const QString& annual, int kind)
{
    QString l = QStringLiteral("%1,%2,北京,综合,每月,1.00,%3,%4,,月刊,期刊,CN 11-0001")
                    .arg(code, title, monthly, annual);
    if (kind > 0)
        l += QStringLiteral(",1000-0001");
    return l;
}

// The eight columns of tOrder, in the table's order.
const QStringList orderColumns = {StoredSchema::code,         StoredSchema::title,
                                  StoredSchema::copies,       StoredSchema::kind,
                                  StoredSchema::period,       StoredSchema::annualPrice,
                                  StoredSchema::monthlyPrice, StoredSchema::amount};

// A stored value as the engine holds it: its type and its bytes.
struct Raw {
    int type = 0;
    QByteArray bytes;
    bool operator==(const Raw& o) const { return type == o.type && bytes == o.bytes; }
};

QString show(const QList<Raw>& row)
{
    QStringList cells;
    for (const Raw& r : row)
        cells << QStringLiteral("%1:%2").arg(r.type).arg(QString::fromLatin1(r.bytes.toHex()));
    return cells.join(QLatin1Char(' '));
}

// Every order row of the file, read back raw, in rowid order.
QList<QList<Raw>> storedRows(const QString& folder)
{
    Connection c;
    c.open(Database::pathIn(folder), TestDatabase::password());
    QStringList cols;
    for (const QString& col : orderColumns)
        cols << quotedIdentifier(col);
    Statement s(
        c.handle(),
        QStringLiteral("SELECT %1 FROM tOrder ORDER BY rowid").arg(cols.join(QLatin1Char(','))));
    QList<QList<Raw>> rows;
    while (s.step()) {
        QList<Raw> row;
        for (int i = 0; i < s.columnCount(); ++i) {
            Raw r;
            r.type = s.columnType(i);
            if (r.type == 2 /* SQLITE_FLOAT */) {
                const double d = s.real(i);
                r.bytes = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
            } else if (r.type == 1 /* SQLITE_INTEGER */) {
                r.bytes = QByteArray::number(s.int64(i));
            } else {
                int n = 0;
                const char* p = s.utf8(i, &n);
                r.bytes = QByteArray(p, n);
            }
            row << r;
        }
        rows << row;
    }
    return rows;
}

struct CommandRun {
    int code = -1; // 0 done, 1 failed (AppError), 2 usage (UsageError)
    QString out;
    QString error;
};

// Runs one command in this process as CliRunner would: its own parser, then
// its run function; errors become exit codes.
CommandRun runCommand(void (*setup)(QCommandLineParser&),
                      int (*run)(const QCommandLineParser&, CliStreams&), const QStringList& args)
{
    QCommandLineParser parser;
    setup(parser);
    CommandRun r;
    if (!parser.parse(QStringList{QStringLiteral("vedosys-cli")} + args)) {
        r.code = 2;
        r.error = parser.errorText();
        return r;
    }
    QString err;
    QTextStream out(&r.out);
    QTextStream errStream(&err);
    CliStreams io{out, errStream};
    try {
        r.code = run(parser, io);
    } catch (const UsageError& e) {
        r.code = 2;
        r.error = e.message();
    } catch (const AppError& e) {
        r.code = 1;
        r.error = e.message();
    }
    out.flush();
    return r;
}

void setToday(const QDate& day)
{
    Clock::setFixed(QDateTime(day, QTime(9, 0)));
}

} // namespace

class TstOrdersCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_settings;
    std::unique_ptr<TestDatabase> t;

    QString folder() const { return t->dir.path(); }
    QStringList withFolder(QStringList args) const
    {
        return args << QStringLiteral("--folder") << folder();
    }
    CommandRun cli(int (*run)(const QCommandLineParser&, CliStreams&),
                   void (*setup)(QCommandLineParser&), const QStringList& args) const
    {
        return runCommand(setup, run, withFolder(args));
    }

    // The window's 订阅 for the same input: the tab of `kind`, the catalogue
    // searched for `code` and the row titled `title` selected, the order
    // dialog typed into and confirmed only when OrderDialog's checks pass.
    OrderListCommands::Result windowSubscribe(int kind, const QString& code, const QString& title,
                                              const QString& copies, const QString& months)
    {
        Database db;
        db.open(folder(), TestDatabase::password());
        db.orders.setFilter(StoredSchema::kind, kind);
        db.orders.setFiltered(true);
        DataSet& catalogue = db.catalogue(kind);
        CatalogueSearch::run(
            catalogue,
            CatalogueSearch::makeRequest(
                kind, int(CatalogueSearch::searchFields(kind).indexOf(StoredSchema::code)), code,
                false));
        bool found = false;
        for (int r = 0; r < catalogue.recordCount() && !found; ++r) {
            if (catalogue.value(r, StoredSchema::title).toString() == title) {
                catalogue.setCurrentRow(r);
                found = true;
            }
        }
        if (!found)
            return OrderListCommands::Result::NoCatalogueRow;
        FakeOrderDialog dialog;
        dialog.whileShown = [&](FakeOrderDialog& d) {
            d.texts[OrderDialogPort::Copies] = copies;
            if (!months.isEmpty()) {
                d.texts[OrderDialogPort::StartMonth] = months.section(QLatin1Char('-'), 0, 0);
                d.texts[OrderDialogPort::EndMonth] = months.section(QLatin1Char('-'), 1);
            }
            d.confirm = OrderChecks::check(
                            d.texts[OrderDialogPort::Copies], d.texts[OrderDialogPort::StartMonth],
                            d.texts[OrderDialogPort::EndMonth], d.kind, Clock::today())
                            .passed();
        };
        OrderListCommands commands(db, QLatin1Char('.'));
        return commands.subscribe(kind, dialog);
    }

    qint64 subscribeOne(const QString& code, const QString& copies, const QString& months)
    {
        CommandRun r =
            cli(OrdersCli::subscribe, OrdersCli::setupSubscribe,
                {code, QStringLiteral("--copies"), copies, QStringLiteral("--months"), months});
        if (r.code != 0)
            qWarning() << r.error;
        return r.out.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 1).toLongLong();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QSettings ini(m_settings.filePath(QStringLiteral("vedosys.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Database/Password"), TestDatabase::password());
        ini.setValue(QStringLiteral("Database/Folder"), QString());
        ini.sync();
        qputenv("VEDOSYS_CONFIG", m_settings.filePath(QStringLiteral("vedosys.ini")).toUtf8());
    }

    void init()
    {
        t = std::make_unique<TestDatabase>();
        t->build({line(QStringLiteral("A-1"), QStringLiteral("月价刊"), QStringLiteral("2.63"),
                       QStringLiteral("31.7"), 0),
                  line(QStringLiteral("A-2"), QStringLiteral("无月价刊"), QString(),
                       QStringLiteral("40.1"), 0),
                  line(QStringLiteral("R-1"), QStringLiteral("甲刊"), QStringLiteral("1.1"),
                       QStringLiteral("13.3"), 0),
                  line(QStringLiteral("R-1"), QStringLiteral("乙刊"), QStringLiteral("2.2"),
                       QStringLiteral("26.6"), 0),
                  line(QStringLiteral("D-1"), QStringLiteral("两处刊"), QStringLiteral("1"),
                       QStringLiteral("12"), 0)},
                 {line(QStringLiteral("B-1"), QStringLiteral("自办刊"), QStringLiteral("3.3"),
                       QStringLiteral("39.9"), 1)},
                 {line(QStringLiteral("C-1"), QStringLiteral("涉外刊"), QString(),
                       QStringLiteral("100.7"), 2),
                  line(QStringLiteral("D-1"), QStringLiteral("两处刊"), QString(),
                       QStringLiteral("99"), 2)});
    }

    void cleanup() { Clock::reset(); }

    void subscribe_storesTheWindowsRow_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("args"); // after CODE
        QTest::addColumn<QString>("code");
        // The window's input for the same order: the tab, the code searched
        // for, the row's title, the typed copies and months ("" leaves the
        // dialog's months).
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("windowCode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("months");
        // The period stored, or the error line's words.
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("error");

        const QDate jan(2011, 1, 15), aug31(2011, 8, 31), sep1(2011, 9, 1), dec(2011, 12, 31);
        const QString a1 = QStringLiteral("A-1"), a2 = QStringLiteral("A-2");
        const QString monthly = QStringLiteral("月价刊"), plain = QStringLiteral("无月价刊");
        const QString copies = QStringLiteral("--copies"), months = QStringLiteral("--months");
        const QString kindOpt = QStringLiteral("--kind");
        const QString closed = QStringLiteral("the start month is closed");
        const QString badMonths = QStringLiteral("--months must be S-E with 1 <= S <= E <= 12");
        const QString wholeYear = QStringLiteral("can only be ordered for the whole year");

        // January: from February (the preset), this year.
        QTest::newRow("jan preset, 月价")
            << jan << QStringList{copies, "2"} << a1 << 0 << a1 << monthly << "2"
            << ""
            << "2011.02.01-12.31"
            << "";
        QTest::newRow("jan 2-7, no 月价")
            << jan << QStringList{copies, "3", months, "2-7"} << a2 << 0 << a2 << plain << "3"
            << "2-7"
            << "2011.02.01-07.31"
            << "";
        QTest::newRow("jan whole year: closed")
            << jan << QStringList{copies, "1", months, "1-12"} << a1 << 0 << a1 << monthly << "1"
            << "1-12"
            << "" << closed;
        QTest::newRow("jan kind 1 preset: whole year only")
            << jan << QStringList{copies, "1"} << "B-1" << 1 << "B-1"
            << "自办刊"
            << "1"
            << ""
            << "" << wholeYear;
        QTest::newRow("jan kind 2 one month")
            << jan << QStringList{copies, "4", months, "5-5"} << "C-1" << 2 << "C-1"
            << "涉外刊"
            << "4"
            << "5-5"
            << "2011.05.01-05.31"
            << "";
        // The last day of August: September to December of this year.
        QTest::newRow("aug 31 preset")
            << aug31 << QStringList{copies, "1"} << a1 << 0 << a1 << monthly << "1"
            << ""
            << "2011.09.01-12.31"
            << "";
        QTest::newRow("aug 31 no 月价 9-10")
            << aug31 << QStringList{copies, "7", months, "9-10"} << a2 << 0 << a2 << plain << "7"
            << "9-10"
            << "2011.09.01-10.31"
            << "";
        QTest::newRow("aug 31 august: closed")
            << aug31 << QStringList{copies, "1", months, "8-12"} << a1 << 0 << a1 << monthly << "1"
            << "8-12"
            << "" << closed;
        // The first of September: next year, every month open, no preset.
        QTest::newRow("sep 1 default whole next year")
            << sep1 << QStringList{copies, "2"} << a1 << 0 << a1 << monthly << "2"
            << ""
            << "2012.01.01-12.31"
            << "";
        QTest::newRow("sep 1 kind 1 whole year")
            << sep1 << QStringList{copies, "1"} << "B-1" << 1 << "B-1"
            << "自办刊"
            << "1"
            << ""
            << "2012.01.01-12.31"
            << "";
        QTest::newRow("sep 1 kind 1 part: refused")
            << sep1 << QStringList{copies, "1", months, "3-12"} << "B-1" << 1 << "B-1"
            << "自办刊"
            << "1"
            << "3-12"
            << "" << wholeYear;
        QTest::newRow("sep 1 kind 2 no 月价 3-5")
            << sep1 << QStringList{copies, "5", months, "3-5"} << "C-1" << 2 << "C-1"
            << "涉外刊"
            << "5"
            << "3-5"
            << "2012.03.01-05.31"
            << "";
        // December: next year.
        QTest::newRow("dec 月价 2-11")
            << dec << QStringList{copies, "3", months, "2-11"} << a1 << 0 << a1 << monthly << "3"
            << "2-11"
            << "2012.02.01-11.30"
            << "";
        QTest::newRow("dec no 月价 whole")
            << dec << QStringList{copies, "1", months, "1-12"} << a2 << 0 << a2 << plain << "1"
            << "1-12"
            << "2012.01.01-12.31"
            << "";
        // The dialog's refusals, in its order.
        QTest::newRow("copies 0") << dec << QStringList{copies, "0"} << a1 << 0 << a1 << monthly
                                  << "0"
                                  << ""
                                  << ""
                                  << "--copies must be at least 1";
        QTest::newRow("copies blank")
            << dec << QStringList{copies, " "} << a1 << 0 << a1 << monthly << " "
            << ""
            << ""
            << "--copies must be at least 1";
        QTest::newRow("copies not a number")
            << dec << QStringList{copies, "2x"} << a1 << 0 << a1 << monthly << "2x"
            << ""
            << ""
            << "'2x' is not a valid integer value";
        QTest::newRow("end before start")
            << dec << QStringList{copies, "1", months, "5-3"} << a1 << 0 << a1 << monthly << "1"
            << "5-3"
            << "" << badMonths;
        QTest::newRow("month 13") << dec << QStringList{copies, "1", months, "1-13"} << a1 << 0
                                  << a1 << monthly << "1"
                                  << "1-13"
                                  << "" << badMonths;
        QTest::newRow("month 0") << dec << QStringList{copies, "1", months, "0-12"} << a1 << 0 << a1
                                 << monthly << "1"
                                 << "0-12"
                                 << "" << badMonths;
        QTest::newRow("start not a number")
            << dec << QStringList{copies, "1", months, "a-12"} << a1 << 0 << a1 << monthly << "1"
            << "a-12"
            << ""
            << "'a' is not a valid integer value";
        QTest::newRow("deadline before copies")
            << jan << QStringList{copies, "0", months, "1-12"} << a1 << 0 << a1 << monthly << "0"
            << "1-12"
            << "" << closed;
        // Finding the catalogue row.
        QTest::newRow("full-width code") << dec << QStringList{copies, "1"}
                                         << QStringLiteral("Ａ－１ ") << 0 << a1 << monthly << "1"
                                         << ""
                                         << "2012.01.01-12.31"
                                         << "";
        QTest::newRow("code in two kinds: --kind 2")
            << dec << QStringList{copies, "1", kindOpt, "2"} << "D-1" << 2 << "D-1"
            << "两处刊"
            << "1"
            << ""
            << "2012.01.01-12.31"
            << "";
        QTest::newRow("repeated code: --title 乙刊")
            << dec << QStringList{copies, "2", "--title", "乙刊", months, "4-9"} << "R-1" << 0
            << "R-1"
            << "乙刊"
            << "2"
            << "4-9"
            << "2012.04.01-09.30"
            << "";
        QTest::newRow("repeated code: --title 甲刊")
            << dec << QStringList{copies, "2", "--title", "甲刊"} << "R-1" << 0 << "R-1"
            << "甲刊"
            << "2"
            << ""
            << "2012.01.01-12.31"
            << "";
    }

    void subscribe_storesTheWindowsRow()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, args);
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(QString, windowCode);
        QFETCH(QString, title);
        QFETCH(QString, copies);
        QFETCH(QString, months);
        QFETCH(QString, period);
        QFETCH(QString, error);
        setToday(today);

        const CommandRun r =
            cli(OrdersCli::subscribe, OrdersCli::setupSubscribe, QStringList{code} + args);
        const auto afterCli = storedRows(folder());
        const OrderListCommands::Result window =
            windowSubscribe(kind, windowCode, title, copies, months);
        const auto rows = storedRows(folder());

        if (!error.isEmpty()) {
            QCOMPARE(r.code, 1);
            QVERIFY2(r.error.contains(error), qPrintable(r.error));
            QCOMPARE(window, OrderListCommands::Result::Cancelled);
            QVERIFY(rows.isEmpty());
            return;
        }
        QVERIFY2(r.code == 0, qPrintable(r.error));
        QCOMPARE(window, OrderListCommands::Result::Done);
        QCOMPARE(afterCli.size(), 1);
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.at(0) == rows.at(1),
                 qPrintable(show(rows.at(0)) + QStringLiteral("\n") + show(rows.at(1))));
        // And the row is the one asked for.
        QCOMPARE(QString::fromUtf8(rows.at(0).at(0).bytes), windowCode);
        QCOMPARE(QString::fromUtf8(rows.at(0).at(1).bytes), title);
        QCOMPARE(rows.at(0).at(3).bytes, QByteArray::number(kind));
        QCOMPARE(QString::fromUtf8(rows.at(0).at(4).bytes), period);
        QVERIFY2(r.out.contains(QStringLiteral(" subscribed")), qPrintable(r.out));
    }

    void subscribe_findsNoRowOrTooMany_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("error");
        QTest::newRow("code in two kinds") << QStringList{"D-1", "--copies", "1"} << 1
                                           << "D-1 is in the catalogues of kind 0 （邮发报刊） and "
                                              "kind 2 （涉外报刊）: give --kind";
        QTest::newRow("repeated code, no title")
            << QStringList{"R-1", "--copies", "1"} << 1
            << "R-1 is in the catalogue of kind 0 （邮发报刊） more than once (甲刊, 乙刊): give "
               "--title";
        QTest::newRow("no such title") << QStringList{"R-1", "--copies", "1", "--title", "丙刊"}
                                       << 1 << "has no row titled '丙刊' (its titles: 甲刊, 乙刊)";
        QTest::newRow("no such code")
            << QStringList{"X-9", "--copies", "1"} << 1 << "X-9 is in no catalogue";
        QTest::newRow("not in that kind") << QStringList{"A-1", "--copies", "1", "--kind", "1"} << 1
                                          << "A-1 is not in the catalogue of kind 1";
        QTest::newRow("no copies") << QStringList{"A-1"} << 2 << "missing option --copies";
        QTest::newRow("months without dash")
            << QStringList{"A-1", "--copies", "1", "--months", "5"} << 2 << "--months must be S-E";
        QTest::newRow("bad kind") << QStringList{"A-1", "--copies", "1", "--kind", "3"} << 2
                                  << "--kind must be 0, 1 or 2";
        QTest::newRow("no code") << QStringList{"--copies", "1"} << 2
                                 << "needs the periodical's CODE";
    }

    void subscribe_findsNoRowOrTooMany()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, error);
        setToday(QDate(2011, 12, 1));
        const CommandRun r = cli(OrdersCli::subscribe, OrdersCli::setupSubscribe, args);
        QCOMPARE(r.code, code);
        QVERIFY2(r.error.contains(error), qPrintable(r.error));
        QVERIFY(storedRows(folder()).isEmpty());
    }

    // The dialog is shown what the window's dialog is shown: the presets.
    void dialog_showsThePresetStartMonth()
    {
        setToday(QDate(2011, 5, 10));
        Database db;
        db.open(folder(), TestDatabase::password());
        OrdersCli::CliOrderDialog dialog({});
        db.catalogue(0).openTable(QStringLiteral("POST"));
        OrderListCommands commands(db, QLatin1Char('.'));
        QCOMPARE(commands.subscribe(0, dialog), OrderListCommands::Result::Done);
        QCOMPARE(dialog.shownText(OrderDialogPort::StartMonth), QStringLiteral("6"));
        QCOMPARE(dialog.shownText(OrderDialogPort::EndMonth), QStringLiteral("12"));
        QCOMPARE(dialog.shownText(OrderDialogPort::Copies), QStringLiteral("1"));
        QCOMPARE(dialog.shownText(OrderDialogPort::Code), QStringLiteral("A-1"));
        QCOMPARE(dialog.shownText(OrderDialogPort::MonthlyPrice), QStringLiteral("2.63"));
        QCOMPARE(db.orders.text(StoredSchema::period), QStringLiteral("2011.06.01-12.31"));
    }

    void modify_bySerial_storesTheWindowsRow_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("copies"); // the window's typed values
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("error");
        QTest::newRow("copies only") << QStringList{"--copies", "5"} << "5"
                                     << "3"
                                     << "8"
                                     << "2011.03.01-08.31"
                                     << "";
        QTest::newRow("months only") << QStringList{"--months", "4-12"} << "2"
                                     << "4"
                                     << "12"
                                     << "2011.04.01-12.31"
                                     << "";
        QTest::newRow("both") << QStringList{"--copies", "1", "--months", "9-9"} << "1"
                              << "9"
                              << "9"
                              << "2011.09.01-09.30"
                              << "";
        QTest::newRow("nothing: as ordered") << QStringList{} << "2"
                                             << "3"
                                             << "8"
                                             << "2011.03.01-08.31"
                                             << "";
        QTest::newRow("copies 0 refused") << QStringList{"--copies", "0"} << "0"
                                          << "3"
                                          << "8"
                                          << ""
                                          << "--copies must be at least 1";
        QTest::newRow("start closed") << QStringList{"--months", "1-8"} << "2"
                                      << "1"
                                      << "8"
                                      << ""
                                      << "the start month is closed";
    }

    void modify_bySerial_storesTheWindowsRow()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, copies);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, period);
        QFETCH(QString, error);
        setToday(QDate(2011, 2, 10));
        // Two equal orders: one changed by the command line, one by the window's path.
        const qint64 first =
            subscribeOne(QStringLiteral("A-1"), QStringLiteral("2"), QStringLiteral("3-8"));
        const qint64 second =
            subscribeOne(QStringLiteral("A-1"), QStringLiteral("2"), QStringLiteral("3-8"));
        QVERIFY(first > 0 && second > first);
        const auto before = storedRows(folder());

        const CommandRun r = cli(OrdersCli::modify, OrdersCli::setupModify,
                                 QStringList{QString::number(first)} + args);

        Database db;
        db.open(folder(), TestDatabase::password());
        db.orders.setFilter(StoredSchema::kind, 0);
        db.orders.setFiltered(true);
        db.orders.setCurrentRow(1);
        QCOMPARE(db.orders.serial(1), second);
        FakeOrderDialog dialog;
        dialog.whileShown = [&](FakeOrderDialog& d) {
            QCOMPARE(d.texts[OrderDialogPort::Copies], QStringLiteral("2"));
            QCOMPARE(d.texts[OrderDialogPort::StartMonth], QStringLiteral("3"));
            QCOMPARE(d.texts[OrderDialogPort::EndMonth], QStringLiteral("8"));
            d.texts[OrderDialogPort::Copies] = copies;
            d.texts[OrderDialogPort::StartMonth] = start;
            d.texts[OrderDialogPort::EndMonth] = end;
            d.confirm = OrderChecks::check(copies, start, end, d.kind, Clock::today()).passed();
        };
        OrderListCommands commands(db, QLatin1Char('.'));
        const OrderListCommands::Result window = commands.modify(0, dialog);
        const auto rows = storedRows(folder());
        QCOMPARE(rows.size(), 2);
        if (!error.isEmpty()) {
            QCOMPARE(r.code, 1);
            QVERIFY2(r.error.contains(error), qPrintable(r.error));
            QCOMPARE(window, OrderListCommands::Result::Cancelled);
            QVERIFY(rows == before);
            return;
        }
        QVERIFY2(r.code == 0, qPrintable(r.error));
        QCOMPARE(window, OrderListCommands::Result::Done);
        QVERIFY2(rows.at(0) == rows.at(1),
                 qPrintable(show(rows.at(0)) + QStringLiteral("\n") + show(rows.at(1))));
        QCOMPARE(QString::fromUtf8(rows.at(0).at(4).bytes), period);
        QCOMPARE(QString::fromUtf8(rows.at(0).at(2).bytes), copies);
    }

    // A serial that is gone, or whose row another connection changed after
    // the command read it: refused with the window's reason, nothing written.
    void modifyAndUnsubscribe_changedElsewhere_refused_data()
    {
        QTest::addColumn<bool>("unsubscribe");
        QTest::addColumn<QString>("change"); // what the other connection does
        QTest::newRow("modify, row changed") << false << "edit";
        QTest::newRow("modify, row deleted") << false << "delete";
        QTest::newRow("unsubscribe, row changed") << true << "edit";
        QTest::newRow("unsubscribe, row deleted") << true << "delete";
        QTest::newRow("modify, serial gone before") << false << "gone";
        QTest::newRow("unsubscribe, serial gone before") << true << "gone";
    }

    void modifyAndUnsubscribe_changedElsewhere_refused()
    {
        QFETCH(bool, unsubscribe);
        QFETCH(QString, change);
        setToday(QDate(2011, 2, 10));
        const qint64 serial =
            subscribeOne(QStringLiteral("A-2"), QStringLiteral("2"), QStringLiteral("3-8"));
        QVERIFY(serial > 0);
        const auto otherChange = [&] {
            Connection other;
            other.open(Database::pathIn(folder()), TestDatabase::password());
            Statement s(other.handle(), change == QLatin1String("edit")
                                            ? QStringLiteral("UPDATE tOrder SET 份数 = 9")
                                            : QStringLiteral("DELETE FROM tOrder"));
            s.run();
        };
        if (change == QLatin1String("gone"))
            otherChange(); // before the command reads the list: the serial is not there
        Database db;
        db.open(folder(), TestDatabase::password());
        if (change != QLatin1String("gone"))
            otherChange(); // after the command read the list, before it writes
        const auto before = storedRows(folder());
        QString text;
        QTextStream out(&text);
        try {
            if (unsubscribe)
                OrdersCli::unsubscribeOrder(db, serial, out);
            else
                OrdersCli::modifyOrder(db, serial, {QStringLiteral("4"), {}, {}}, out);
            QFAIL("not refused");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("order %1 was changed or deleted by another "
                                                 "program (see: orders); nothing was written")
                                      .arg(serial));
        }
        QVERIFY(storedRows(folder()) == before);
    }

    void unsubscribe_bySerial_removesThatOrderOnly()
    {
        setToday(QDate(2011, 2, 10));
        const qint64 a =
            subscribeOne(QStringLiteral("A-1"), QStringLiteral("1"), QStringLiteral("3-8"));
        const qint64 b =
            subscribeOne(QStringLiteral("A-2"), QStringLiteral("1"), QStringLiteral("3-8"));
        const CommandRun r =
            cli(OrdersCli::unsubscribe, OrdersCli::setupUnsubscribe, {QString::number(a)});
        QVERIFY2(r.code == 0, qPrintable(r.error));
        const auto rows = storedRows(folder());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QString::fromUtf8(rows.at(0).at(0).bytes), QStringLiteral("A-2"));
        // The serial is never handed out again: a second unsubscribe is refused.
        QCOMPARE(
            cli(OrdersCli::unsubscribe, OrdersCli::setupUnsubscribe, {QString::number(a)}).code, 1);
        QCOMPARE(
            cli(OrdersCli::unsubscribe, OrdersCli::setupUnsubscribe, {QStringLiteral("x")}).code,
            2);
        QCOMPARE(cli(OrdersCli::unsubscribe, OrdersCli::setupUnsubscribe, {}).code, 2);
        QVERIFY(b > a);
    }

    void orders_listsSerialsAndTheFootersSums()
    {
        setToday(QDate(2011, 2, 10));
        const qint64 a =
            subscribeOne(QStringLiteral("A-1"), QStringLiteral("2"), QStringLiteral("3-8"));
        const qint64 c =
            subscribeOne(QStringLiteral("C-1"), QStringLiteral("3"), QStringLiteral("3-3"));
        const qint64 b =
            subscribeOne(QStringLiteral("A-2"), QStringLiteral("1"), QStringLiteral("3-3"));
        const CommandRun all = cli(OrdersCli::orders, OrdersCli::setupOrders, {});
        QCOMPARE(all.code, 0);
        // (2*2.63)*6 = 31.56; (3*(100.7/12))*1 = 25.175; (1*(40.1/12))*1 = 3.341666...
        const QString expected =
            QStringLiteral("serial\t报刊代号\t报刊名称\t份数\t订期\t金额\t报刊类型\n"
                           "%1\tA-1\t月价刊\t2\t2011.03.01-08.31\t31.56\t0\n"
                           "%2\tC-1\t涉外刊\t3\t2011.03.01-03.31\t25.18\t2\n"
                           "%3\tA-2\t无月价刊\t1\t2011.03.01-03.31\t3.34\t0\n"
                           "合计\t3\t6\t60.0766666666667\n")
                .arg(a)
                .arg(c)
                .arg(b);
        QCOMPARE(all.out, expected);
        const CommandRun kind0 = cli(OrdersCli::orders, OrdersCli::setupOrders,
                                     {QStringLiteral("--kind"), QStringLiteral("0")});
        QCOMPARE(kind0.code, 0);
        QVERIFY2(!kind0.out.contains(QStringLiteral("C-1")), qPrintable(kind0.out));
        QVERIFY2(kind0.out.endsWith(QStringLiteral("合计\t2\t3\t34.9016666666667\n")),
                 qPrintable(kind0.out));
        const CommandRun empty = cli(OrdersCli::orders, OrdersCli::setupOrders,
                                     {QStringLiteral("--kind"), QStringLiteral("1")});
        QCOMPARE(empty.out,
                 QStringLiteral("serial\t报刊代号\t报刊名称\t份数\t订期\t金额\t报刊类型\n"
                                "合计\t0\t0\t0\n"));
    }

    void clear_needsYes_thenDeletesThatKindOnly()
    {
        setToday(QDate(2011, 2, 10));
        subscribeOne(QStringLiteral("A-1"), QStringLiteral("2"), QStringLiteral("3-8"));
        subscribeOne(QStringLiteral("A-2"), QStringLiteral("1"), QStringLiteral("3-8"));
        subscribeOne(QStringLiteral("C-1"), QStringLiteral("1"), QStringLiteral("3-8"));
        const auto before = storedRows(folder());
        QCOMPARE(before.size(), 3);

        const CommandRun refused = cli(OrdersCli::clear, OrdersCli::setupClear, {"--kind", "0"});
        QCOMPARE(refused.code, 1);
        QCOMPARE(refused.error,
                 QStringLiteral("clear would delete 2 orders of kind 0 （邮发报刊）: "
                                "give --yes to delete them"));
        QVERIFY(storedRows(folder()) == before);
        QCOMPARE(cli(OrdersCli::clear, OrdersCli::setupClear, {}).code, 2); // --kind is needed

        const CommandRun done =
            cli(OrdersCli::clear, OrdersCli::setupClear, {"--kind", "0", "--yes"});
        QVERIFY2(done.code == 0, qPrintable(done.error));
        const auto rows = storedRows(folder());
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QString::fromUtf8(rows.at(0).at(0).bytes), QStringLiteral("C-1"));
        const CommandRun again = cli(OrdersCli::clear, OrdersCli::setupClear, {"--kind", "0"});
        QCOMPARE(again.code, 0);
        QVERIFY2(again.out.contains(QStringLiteral("nothing to clear")), qPrintable(again.out));
    }

    // All or nothing: a row another connection changed after the command read
    // the list keeps every order.
    void clear_rowChangedElsewhere_deletesNothing()
    {
        setToday(QDate(2011, 2, 10));
        subscribeOne(QStringLiteral("A-1"), QStringLiteral("2"), QStringLiteral("3-8"));
        subscribeOne(QStringLiteral("A-2"), QStringLiteral("1"), QStringLiteral("3-8"));
        Database db;
        db.open(folder(), TestDatabase::password());
        {
            Connection other;
            other.open(Database::pathIn(folder()), TestDatabase::password());
            Statement(other.handle(),
                      QStringLiteral("UPDATE tOrder SET 份数 = 9 WHERE 报刊代号 = 'A-2'"))
                .run();
        }
        const auto before = storedRows(folder());
        QString text;
        QTextStream out(&text);
        QVERIFY_THROWS_EXCEPTION(AppError, OrdersCli::clearOrders(db, 0, true, out));
        QVERIFY(storedRows(folder()) == before);
    }

    void customer_showsAndChangesTheRecord()
    {
        const CommandRun none = cli(OrdersCli::customer, OrdersCli::setupCustomer, {});
        QCOMPARE(none.code, 1);
        QVERIFY2(none.error.startsWith(QStringLiteral("no customer record")),
                 qPrintable(none.error));
        // A new record needs all three fields, as the dialog does; nothing is stored before.
        const CommandRun partial = cli(OrdersCli::customer, OrdersCli::setupCustomer,
                                       {"--name", "某单位", "--phone", "1"});
        QCOMPARE(partial.code, 1);
        QCOMPARE(partial.error, QStringLiteral("the customer's address is empty: give --address"));
        const CommandRun entered =
            cli(OrdersCli::customer, OrdersCli::setupCustomer,
                {"--name", " 某单位\t", "--address", "北京", "--phone", "123"});
        QVERIFY2(entered.code == 0, qPrintable(entered.error));
        // One field changed, the others kept; blanks around a value are not stored.
        const CommandRun changed =
            cli(OrdersCli::customer, OrdersCli::setupCustomer, {"--phone", " 010-1 "});
        QVERIFY2(changed.code == 0, qPrintable(changed.error));
        const CommandRun blank =
            cli(OrdersCli::customer, OrdersCli::setupCustomer, {"--name", "  "});
        QCOMPARE(blank.code, 1);
        QCOMPARE(blank.error, QStringLiteral("the customer's name is empty: give --name"));
        Database db;
        db.open(folder(), TestDatabase::password());
        QCOMPARE(db.customer.recordCount(), 1);
        const CustomerRecord::Customer c = CustomerRecord::read(db.customer);
        QCOMPARE(c.name, QStringLiteral("某单位"));
        QCOMPARE(c.address, QStringLiteral("北京"));
        QCOMPARE(c.phone, QStringLiteral("010-1"));
        const CommandRun shown = cli(OrdersCli::customer, OrdersCli::setupCustomer, {});
        QCOMPARE(shown.out, QStringLiteral("客户名称\t地址\t电话\n某单位\t北京\t010-1\n"));
    }

    // The built program: the commands are in its table, with their exit codes.
    void program_runsTheCommands()
    {
        CliSite site;
        const QString cliPath = QStringLiteral(VEDOSYS_CLI);
        const CliSite::Run list = site.run(cliPath, {"orders", "--folder", site.db.dir.path()});
        QCOMPARE(list.code, 0);
        const QString out = QString::fromUtf8(list.out);
        QVERIFY2(out.contains(QStringLiteral("\tZ-1\t英语周报\t2\t")), qPrintable(out + list.err));
        QVERIFY2(out.endsWith(QStringLiteral("合计\t1\t2\t96\n")), qPrintable(out));
        const QString serial =
            out.section(QLatin1Char('\n'), 1, 1).section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(site.run(cliPath, {"clear", "--kind", "1", "--folder", site.db.dir.path()}).code,
                 1);
        QCOMPARE(site.run(cliPath, {"modify", "--folder", site.db.dir.path()}).code, 2);
        QCOMPARE(site.run(cliPath, {"subscribe", "82-1", "--copies", "1", "--months", "x",
                                    "--folder", site.db.dir.path()})
                     .code,
                 2);
        const CliSite::Run removed =
            site.run(cliPath, {"unsubscribe", serial, "--folder", site.db.dir.path()});
        QVERIFY2(removed.code == 0, qPrintable(removed.err));
        QVERIFY2(QString::fromUtf8(removed.out).contains(QStringLiteral("Z-1 英语周报")),
                 qPrintable(QString::fromUtf8(removed.out)));
        const CliSite::Run customer =
            site.run(cliPath, {"customer", "--folder", site.db.dir.path()});
        QCOMPARE(QString::fromUtf8(customer.out),
                 QStringLiteral("客户名称\t地址\t电话\n某单位\t北京\t123\n"));
    }
};

QTEST_GUILESS_MAIN(TstOrdersCli)
#include "tst_orders_cli.moc"
