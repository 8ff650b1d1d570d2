#include "cli/StatusCli.h"

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Settings.h"
#include "renewal/RenewalReport.h"
#include "renewal/SubscriptionCalendar.h"
#include "renewal/YearSeries.h"
#include "serials/CheckIn.h"
#include "store/Connection.h"
#include "store/Database.h"
#include "store/Kind.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace StatusCli {

void setup(QCommandLineParser& parser)
{
    CliOptions::addFolder(parser);
}

int status(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const Settings settings = Settings::load();
    // A wrong setting is named before the file is opened.
    const std::optional<SubscriptionCalendar::MonthDay> deadline =
        SubscriptionCalendar::parseDeadline(settings.subscriptionDeadline);
    const QString path = Database::pathIn(CliOptions::databaseFolder(parser, settings));
    if (!QFileInfo(path).isFile())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "Database file not found: %1").arg(path));
    Connection db;
    db.open(path, settings.databasePassword);
    const QDate today = Clock::today();

    SubscriptionCalendar::State state;
    state.today = today;
    state.deadline = deadline;
    state.renewalPending = SubscriptionCalendar::renewalPending(db, today);
    for (const QString& line : SubscriptionCalendar::lines(state))
        io.out << line << '\n';

    for (const YearSeries::Year& y : YearSeries::of(db)) {
        if (!y.inOrderList)
            continue;
        int orders = 0;
        for (int k = 0; k < Kind::Count; ++k)
            orders += y.orders[k];
        io.out << QStringLiteral("%1年度订单 %2 条，金额 %3 元")
                      .arg(y.year)
                      .arg(orders)
                      .arg(RenewalReport::money(y.total()))
               << '\n';
        for (int k = 0; k < Kind::Count; ++k)
            io.out << QStringLiteral("  %1\t%2 条\t%3 元")
                          .arg(Kind::tabCaption(k))
                          .arg(y.orders[k])
                          .arg(RenewalReport::money(y.amount[k]))
                   << '\n';
    }

    CheckIn checkIn(
        db, {settings.graceDaysFrequent, settings.graceDaysOther, settings.graceDaysEstimated});
    checkIn.reload();
    io.out << QStringLiteral("逾期未到的期刊：%1 期").arg(checkIn.late(today).size()) << '\n';
    return 0;
}

} // namespace StatusCli
