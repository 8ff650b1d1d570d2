#include "renewal/PriceChanges.h"

#include "catalogue/CatalogueBuilder.h"
#include "catalogue/CatalogueLookup.h"
#include "common/AppError.h"
#include "common/TemporaryFolder.h"
#include "orders/OrderChecks.h"
#include "orders/PeriodRules.h"
#include "renewal/OrderHistory.h"
#include "store/Connection.h"
#include "store/DataSet.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>

namespace PriceChanges {
namespace {

bool differs(double a, double b)
{
    return std::fabs(a - b) > 1e-9;
}

// The order's amount at the new prices, by the rule subscribing uses; the
// stored amount when the period cannot be read or the amount is not finite.
double amountAt(const StoredOrder& o, double annual, double monthly)
{
    const PeriodRules::PeriodMonths m = PeriodRules::periodMonths(o.period());
    const auto start = OrderChecks::integerValue(m.start);
    const auto end = OrderChecks::integerValue(m.end);
    if (!start || !end)
        return o.amount();
    try {
        return PeriodRules::amount(o.copies(), *start, *end, annual, monthly);
    } catch (const AppError&) {
        return o.amount();
    }
}

void compareGroup(const QString& group, const std::vector<StoredOrder>& orders,
                  const CatalogueLookup& catalogues, QChar sep, Report& r)
{
    r.groups << group;
    for (const StoredOrder& o : orders) {
        const int kind = o.kind();
        if (!Kind::isValid(kind))
            continue;
        Effect& e = r.effects[kind][group];
        ++e.orders;
        e.oldAmount += o.amount();
        Change c;
        c.group = group;
        c.code = o.code();
        c.title = o.title();
        c.kind = kind;
        c.oldAnnual = DataSet::numberOf(o.values.value(5));
        c.oldMonthly = DataSet::numberOf(o.values.value(6));
        c.oldAmount = o.amount();
        const CatalogueLookup::Entry* entry = catalogues.find(kind, c.code);
        if (!entry) {
            c.dropped = true;
            ++e.dropped;
            r.changes.push_back(c);
            continue;
        }
        c.newAnnual = PeriodRules::priceValue(PeriodRules::priceText(entry->annualPrice, sep), sep);
        c.newMonthly =
            PeriodRules::priceValue(PeriodRules::priceText(entry->monthlyPrice, sep), sep);
        if (!differs(c.oldAnnual, c.newAnnual) && !differs(c.oldMonthly, c.newMonthly)) {
            e.newAmount += c.oldAmount;
            continue;
        }
        c.newAmount = amountAt(o, c.newAnnual, c.newMonthly);
        e.newAmount += c.newAmount;
        ++e.changed;
        r.changes.push_back(c);
    }
}

} // namespace

Report compare(const Connection& orders, const Connection& catalogue, QChar sep)
{
    const CatalogueLookup catalogues(catalogue);
    Report r;
    compareGroup(QStringLiteral("当前订单"), StoredOrders::all(orders), catalogues, sep, r);
    const std::vector<int> years = OrderHistory::years(orders);
    if (!years.empty()) {
        std::vector<StoredOrder> past;
        for (const OrderHistory::Row& row : OrderHistory::rows(orders, years.front())) {
            StoredOrder o;
            o.values = row.values;
            past.push_back(std::move(o));
        }
        compareGroup(QStringLiteral("%1 年（历年订单）").arg(years.front()), past, catalogues, sep,
                     r);
    }
    return r;
}

Report compareWithFiles(const QString& databasePath, const QString& password,
                        const QString& catalogueDir, TextDecoding::Encoding encoding, QChar sep)
{
    Connection orders;
    orders.open(databasePath, password);
    orders.setQueryOnly(true);
    // The new catalogue is read into a file of its own, as makedb builds one.
    // In the temporary folder as TMPDIR names it: Qt's own choice turns a
    // missing folder into none at all and writes somewhere else.
    QTemporaryDir scratch(TemporaryFolder::systemFolder() +
                          QStringLiteral("/vedosys-catalogue-XXXXXX"));
    if (!scratch.isValid())
        throw ShownError(QCoreApplication::translate(
                             "vedosys-cli", "cannot make a folder for the new catalogue in %1: %2")
                             .arg(TemporaryFolder::systemFolderText(), scratch.errorString()),
                         QStringLiteral("不能在%1建立新目录的临时文件夹：%2")
                             .arg(TemporaryFolder::systemFolderChinese(), scratch.errorString()));
    const QString scratchFile = QDir(scratch.path()).filePath(Database::fileName());
    CatalogueBuilder::Options options;
    options.encoding = encoding; // prices and codes only: no search keys
    CatalogueBuilder::build(catalogueDir, scratchFile, password, false, options);
    Connection catalogue;
    catalogue.open(scratchFile, password);
    return compare(orders, catalogue, sep);
}

} // namespace PriceChanges
