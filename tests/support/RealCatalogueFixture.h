#pragma once

#include "catalogue/CatalogueBuilder.h"
#include "store/Database.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QString>
#include <QStringList>

// A catalogue as real ones are written, a few hundred rows made here: the
// 刊期 spellings in the shares of a published list of Chinese journals
// (月刊, 双月, 季刊, 半月, 半年, 年刊, 旬刊, 双月刊, 周刊, empty, 半月刊,
// 周二刊, 双周, 四月一期, and a few dailies), 出版日期 as catalogues phrase
// them (and often not at all, or not fitting the 刊期), prices that do not
// agree with the count, and codes shared by two editions with different
// titles and 刊期. Every row is ordered for 2027: most for the whole year,
// some for a half, and a few too short for one issue (a 季刊 for December,
// a 年刊 for November-December). Kind 0 only.
//
// With VEDOSYS_FIXTURE_OUT set the file is built in that folder and kept, to
// look at the check-in window on it by hand.
struct RealCatalogueFixture {
    TestDatabase t;
    QString folder;

    struct Row {
        QString code;
        QString title;
        QString frequency;
        QString days;
        double unit = 0;
        double annual = 0;
        QString period;
        int copies = 1;
    };
    std::vector<Row> rows;

    // The code shared by two editions and the titles of its two orders.
    static QString sharedCode() { return QStringLiteral("36-91"); }
    static QString monthlyEdition() { return QStringLiteral("数学教学（华师大版）"); }
    static QString bimonthlyEdition() { return QStringLiteral("数学教学（北师大版）"); }

    RealCatalogueFixture()
    {
        folder = qEnvironmentVariable("VEDOSYS_FIXTURE_OUT");
        if (folder.isEmpty())
            folder = t.dir.path();
        QDir().mkpath(folder);
        makeRows();
        QStringList lines;
        QStringList seen;
        for (const Row& r : rows) {
            // A row a catalogue holds once, however many orders it has.
            if (seen.contains(r.code + QLatin1Char('|') + r.title))
                continue;
            seen << r.code + QLatin1Char('|') + r.title;
            const QString line = QStringLiteral("%1,%2,北京,综合,%3,%4,,%5,,%6,期刊,CN 11-%7/G")
                                     .arg(r.code, r.title, r.days, QString::number(r.unit, 'f', 2),
                                          QString::number(r.annual, 'f', 2), r.frequency)
                                     .arg(lines.size() + 1000);
            lines << line;
        }
        t.writeCsv(QStringLiteral("POST"), TestDatabase::header(0) + QLatin1Char('\n') +
                                               lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("NOPOST"), TestDatabase::header(1) + QLatin1Char('\n'));
        t.writeCsv(QStringLiteral("POSTFOREIGN"), TestDatabase::header(2) + QLatin1Char('\n'));
        CatalogueBuilder::build(t.csvDir(), dbPath(), TestDatabase::password(), true,
                                CatalogueBuilder::importOptions());
        Database db;
        db.open(folder, TestDatabase::password());
        for (const Row& r : rows) {
            db.orders.append();
            db.orders.setField(QStringLiteral("报刊代号"), r.code);
            db.orders.setField(QStringLiteral("报刊名称"), r.title);
            db.orders.setField(QStringLiteral("份数"), r.copies);
            db.orders.setField(QStringLiteral("报刊类型"), 0);
            db.orders.setField(QStringLiteral("订期"), r.period);
            db.orders.setField(QStringLiteral("全年价"), r.annual);
            db.orders.setField(QStringLiteral("金额"), 0.0);
            db.orders.post();
        }
    }

    QString dbPath() const { return QDir(folder).filePath(QStringLiteral("vedosys.gdb")); }

private:
    void makeRows()
    {
        // 刊期 and how many rows of it, in the shares of the published list.
        const struct {
            const char* frequency;
            int count;
            double perYear;
        } shares[] = {{"月刊", 113, 12}, {"双月", 107, 6},   {"季刊", 40, 4},   {"半月", 18, 24},
                      {"半年", 18, 2},   {"年刊", 12, 1},    {"旬刊", 6, 36},   {"双月刊", 2, 6},
                      {"周刊", 2, 52},   {"", 2, 12},        {"半月刊", 1, 24}, {"周二刊", 1, 104},
                      {"双周", 1, 26},   {"四月一期", 1, 3}, {"日刊", 4, 360}};
        int n = 0;
        for (const auto& s : shares) {
            for (int i = 0; i < s.count; ++i, ++n) {
                Row r;
                r.code = QStringLiteral("%1-%2").arg(2 + n % 80).arg(100 + n);
                r.title = QStringLiteral("期刊%1").arg(n);
                r.frequency = QString::fromUtf8(s.frequency);
                r.days = daysFor(r.frequency, i);
                r.unit = 5 + i % 7;
                // The prices say another count than the 刊期 (as a 周刊 at 1320/4).
                r.annual = r.unit * s.perYear * (1.0 + 0.1 * (i % 5));
                r.period = QStringLiteral("2027.01.01-12.31");
                if (n % 10 == 3)
                    r.period = QStringLiteral("2027.07.01-12.31");
                r.copies = 1 + n % 3;
                rows.push_back(r);
            }
        }
        // Too short for one issue.
        rows[size_t(113 + 107 + 1)].period = QStringLiteral("2027.12.01-12.31"); // a 季刊
        rows[size_t(113 + 107 + 40 + 18 + 18 + 1)].period =
            QStringLiteral("2027.11.01-12.31"); // a 年刊
        // Two editions under one code, and two orders of one of them.
        rows.push_back({sharedCode(), monthlyEdition(), QStringLiteral("月刊"),
                        QStringLiteral("每月10日"), 8, 96, QStringLiteral("2027.01.01-12.31"), 1});
        rows.push_back({sharedCode(), bimonthlyEdition(), QStringLiteral("双月"),
                        QStringLiteral("单月15日"), 10, 60, QStringLiteral("2027.01.01-12.31"), 2});
        rows.push_back({QStringLiteral("56-337"), QStringLiteral("语文学习"),
                        QStringLiteral("月刊"), QStringLiteral("每月5日"), 6, 72,
                        QStringLiteral("2027.01.01-12.31"), 2});
        rows.push_back({QStringLiteral("56-337"), QStringLiteral("语文学习"),
                        QStringLiteral("月刊"), QStringLiteral("每月5日"), 6, 72,
                        QStringLiteral("2027.01.01-06.30"), 3});
    }

    // 出版日期 as catalogues write them for a 刊期: fitting, missing, or not fitting.
    static QString daysFor(const QString& f, int i)
    {
        auto pick = [i](std::initializer_list<const char*> all) {
            return QString::fromUtf8(*(all.begin() + i % int(all.size())));
        };
        if (f == QStringLiteral("月刊"))
            return QString(pick({"每月%1日", "", "每月上旬", "月中", "每月%1日、20日", "每月１５日",
                                 "每月下旬"}))
                .replace(QStringLiteral("%1"), QString::number(1 + i % 28));
        if (f.startsWith(QStringLiteral("双月")))
            return QString(pick({"单月%1日", "", "双月%1日", "每月%1日", "季末"}))
                .replace(QStringLiteral("%1"), QString::number(1 + i % 28));
        if (f == QStringLiteral("季刊"))
            return pick({"季末", "", "3、6、9、12月", "每月1日"});
        if (f.startsWith(QStringLiteral("半月")))
            return pick({"每月1日、16日", "每月8日", "", "周五"});
        if (f == QStringLiteral("半年"))
            return pick({"6月、12月", ""});
        if (f == QStringLiteral("年刊"))
            return pick({"12月", ""});
        if (f == QStringLiteral("旬刊"))
            return pick({"每月5日", ""});
        if (f == QStringLiteral("周刊"))
            return pick({"周五", ""});
        if (f == QStringLiteral("周二刊"))
            return QStringLiteral("周二、五");
        if (f == QStringLiteral("双周"))
            return QStringLiteral("周三");
        if (f == QStringLiteral("日刊"))
            return pick({"每日", "周一至周五"});
        if (f.isEmpty())
            return pick({"", "每月20日"});
        return QString();
    }
};
