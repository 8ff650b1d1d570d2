// The mail room's two costs:
//  1. expected issues of 20,000 orders of the demo catalogue's mix for a whole
//     year (ExpectedIssues::forOrders), one in ten with a clerk's pattern,
//     CPU time; target <= 1 s.
//  2. the check-in window's first show against the main window's start-up on
//     the same database of 200 orders, wall time to the first shown frame;
//     target <= 1.3x.
// Run by hand:  QT_QPA_PLATFORM=offscreen build/bin/bench_serials [--runs N]
#include "BenchSupport.h"

#include "app/MainWindow.h"
#include "app/serials/CheckInWindow.h"
#include "common/Clock.h"
#include "controls/Prompter.h"
#include "serials/ExpectedIssues.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "support/SerialsFixture.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <ctime>

namespace {

// Shared by the fixture, both Database opens and the window settings. They all work on the one
// file the fixture makes, so they must agree.
const QString password = QStringLiteral("bench-pw");

// CPU time used by the whole process, in ms: time spent waiting is left out, and work on other
// threads counts. Only the difference of two readings means anything. A reading of 1 s and
// 250,000,000 ns gives 1000 + 250 = 1250.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// 20,000 orders cycling through every catalogue row of the demo, periods as
// the fixture mixes them, read once from the file.
std::vector<SerialOrderRow> demoOrders(SerialsFixture& fixture, int count)
{
    Database db;
    db.open(fixture.dir.path(), password);
    std::vector<SerialOrderRow> templates;
    DataSet* catalogues[Kind::Count] = {&db.postCatalogue, &db.selfDistributedCatalogue,
                                        &db.importedCatalogue};
    for (int kind = 0; kind < Kind::Count; ++kind) {
        DataSet& c = *catalogues[kind];
        c.openTable(Kind::table(kind));
        for (int r = 0; r < c.rowCount(); ++r) {
            SerialOrderRow o;
            o.code = c.value(r, QStringLiteral("报刊代号")).toString();
            o.title = c.value(r, QStringLiteral("报刊名称")).toString();
            o.kind = kind;
            o.inCatalogue = true;
            o.frequency = c.value(r, QStringLiteral("刊期")).toString();
            o.publishDay = c.value(r, QStringLiteral("出版日期")).toString();
            o.unitPrice = c.value(r, QStringLiteral("单价"));
            o.annualPrice = c.value(r, QStringLiteral("全年价"));
            templates.push_back(o);
        }
    }
    static const char* const periods[] = {"2027.01.01-12.31", "2027.03.01-12.31",
                                          "2027.01.01-06.30", "2027.07.01-09.30"};
    std::vector<SerialOrderRow> orders;
    for (int i = 0; i < count; ++i) {
        SerialOrderRow o = templates[size_t(i) % templates.size()];
        // Distinct subscriptions: the same code again gets another copy count only.
        o.code += QStringLiteral("#%1").arg(i / int(templates.size()));
        o.period = QString::fromLatin1(periods[i % 4]);
        o.copies = 1 + i % 3;
        // The clerk's corrections on one order in ten: a count, a 刊期, an offset.
        if (i % 10 == 0) {
            o.corrected = true;
            o.perYear = i % 20 == 0 ? 10 : 0;
            o.frequency = i % 20 == 0 ? QString() : QStringLiteral("双月");
            o.publishDay = i % 20 == 0 ? QString() : QStringLiteral("单月10日");
            o.offsetDays = 3;
        }
        orders.push_back(o);
    }
    return orders;
}

// Takes ownership of the widget that make returns, so it must come from new. Construction, first
// show and deletion all fall inside the timed block.
double showMs(const std::function<QWidget*()>& make)
{
    const double ms = BenchSupport::elapsedMs([&] {
        QWidget* w = make();
        w->show();
        // show() leaves the painting to the event loop, so without this the first frame would not
        // be part of the time.
        QCoreApplication::processEvents();
        delete w;
    });
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("VEDOSYS_TEST_DATA", VEDOSYS_DATA_DIR);
    QApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    if (const int i = int(args.indexOf(QStringLiteral("--runs"))); i > 0 && i + 1 < args.size())
        runs = qMax(1, args.at(i + 1).toInt());
    // Orders in the file the windows open (--window-orders N; 200 by default).
    int windowOrders = 200;
    if (const int i = int(args.indexOf(QStringLiteral("--window-orders")));
        i > 0 && i + 1 < args.size())
        windowOrders = qMax(1, args.at(i + 1).toInt());
    Prompter::instance().setScripted(true);
    Clock::setFixed(QDateTime(QDate(2027, 6, 30), QTime(10, 0)));
    std::printf("load average at start: %s\n", BenchSupport::loadAverage().constData());

    SerialsFixture fixture(password);
    const std::vector<SerialOrderRow> orders = demoOrders(fixture, 20000);
    std::vector<double> cpu;
    size_t issues = 0;
    for (int r = 0; r < runs; ++r) {
        const double start = cpuMs();
        issues = ExpectedIssues::forOrders(orders, QDate()).size();
        cpu.push_back(cpuMs() - start);
    }
    const BenchSupport::Timing t = BenchSupport::summarize(cpu);
    std::printf("expected issues, 20,000 orders, one year: %zu issues, CPU median %.0f ms "
                "(best %.0f ms); target <= 1000 ms: %s\n",
                issues, t.median, t.best, t.median <= 1000 ? "met" : "NOT met");

    fixture.addOrders(windowOrders, 2027);
    const QString old = QDir::currentPath();
    QDir::setCurrent(fixture.dir.path());
    Settings settings;
    settings.databasePassword = password;
    std::vector<double> mainTimes, checkInTimes;
    Database db;
    db.open(fixture.dir.path(), password);
    for (int r = 0; r < runs + 1; ++r) {
        const double m = showMs([&] {
            auto* w = new MainWindow(settings);
            w->show();
            w->openDatabase();
            return w;
        });
        const double c = showMs([&] { return new CheckInWindow(db, settings); });
        if (r == 0)
            continue; // warm-up: fonts and plugins load once
        mainTimes.push_back(m);
        checkInTimes.push_back(c);
    }
    QDir::setCurrent(old);
    const BenchSupport::Timing main = BenchSupport::summarize(mainTimes);
    const BenchSupport::Timing check = BenchSupport::summarize(checkInTimes);
    const double ratio = check.median / main.median;
    std::printf("main window start-up: median %.1f ms (best %.1f); check-in window first show "
                "(%d orders, issues to Jun 30): median %.1f ms (best %.1f); ratio %.2f, target "
                "<= 1.3: %s\n",
                main.median, main.best, windowOrders, check.median, check.best, ratio,
                ratio <= 1.3 ? "met" : "NOT met");
    std::printf("load average at end: %s\n", BenchSupport::loadAverage().constData());
    return 0;
}
