#pragma once

#include "catalogue/CatalogueBuilder.h"
#include "customer/CustomerRecord.h"
#include "orders/PeriodRules.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A database of the demo catalogue (data/demo) with orders of its mix of
// frequencies and publishing days, for the check-in tests and benchmarks.
struct SerialsFixture {
    QTemporaryDir dir;
    QString password;

    explicit SerialsFixture(const QString& pw) : password(pw)
    {
        const QString demo = qEnvironmentVariable("VEDOSYS_TEST_DATA") + QStringLiteral("/demo");
        CatalogueBuilder::build(demo, dbPath(), password, true);
    }

    QString dbPath() const { return QDir(dir.path()).filePath(QStringLiteral("vedosys.gdb")); }

    // `count` orders of `year`: the kinds in turn, every `step`-th catalogue
    // row of the kind, periods of a whole year, March-December, January-June
    // and July-September (whole years only for the publisher-distributed kind),
    // 1-3 copies.
    void addOrders(int count, int year, int step = 7)
    {
        Database db;
        db.open(dir.path(), password);
        DataSet* catalogues[Kind::Count] = {&db.postCatalogue, &db.selfDistributedCatalogue,
                                            &db.importedCatalogue};
        for (int kind = 0; kind < Kind::Count; ++kind)
            catalogues[kind]->openTable(Kind::table(kind));
        static const int spans[4][2] = {{1, 12}, {3, 12}, {1, 6}, {7, 9}};
        for (int i = 0; i < count; ++i) {
            const int kind = i % Kind::Count;
            DataSet& c = *catalogues[kind];
            const int row = (i / Kind::Count * step) % c.rowCount();
            const int s = kind == Kind::SelfDistributed ? 0 : (i / Kind::Count) % 4;
            const int copies = 1 + i % 3;
            db.orders.append();
            db.orders.setField(QStringLiteral("报刊代号"),
                               c.value(row, QStringLiteral("报刊代号")));
            db.orders.setField(QStringLiteral("报刊名称"),
                               c.value(row, QStringLiteral("报刊名称")));
            db.orders.setField(QStringLiteral("份数"), copies);
            db.orders.setField(QStringLiteral("报刊类型"), kind);
            db.orders.setField(QStringLiteral("订期"),
                               PeriodRules::periodText(year, spans[s][0], spans[s][1]));
            db.orders.setField(QStringLiteral("全年价"), c.value(row, QStringLiteral("全年价")));
            db.orders.setField(QStringLiteral("月价"), c.value(row, QStringLiteral("月价")));
            db.orders.setField(QStringLiteral("金额"), 0.0);
            db.orders.post();
        }
    }

    void setCustomer()
    {
        Database db;
        db.open(dir.path(), password);
        CustomerRecord::save(db.customer,
                             {QStringLiteral("北京市第一中学"), QStringLiteral("北京市西城区"),
                              QStringLiteral("010-66001234")});
    }
};
