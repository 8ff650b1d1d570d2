#include "cli/OrdersCli.h"

#include "catalogue/CatalogueCode.h"
#include "catalogue/CatalogueLookup.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/TabSeparated.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/NumberFormat.h"
#include "common/Settings.h"
#include "common/Text.h"
#include "customer/CustomerRecord.h"
#include "orders/OrderGrid.h"
#include "orders/OrderListCommands.h"
#include "orders/PeriodRules.h"
#include "output/FooterSums.h"
#include "store/Database.h"
#include "store/Kind.h"
#include "store/RowChangedError.h"
#include "store/StoredSchema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace OrdersCli {

namespace {

// Prices go through the dialog's fields as text and back; any separator
// gives the same numbers. The renewal uses the same.
const QChar separator = QLatin1Char('.');

// The window's words when an order is not stored as it showed it
// (此订单已被其他程序修改或删除), for the command line.
QString orderChangedText(qint64 serial)
{
    return QCoreApplication::translate(
               "vedosys-cli", "order %1 was changed or deleted by another program (see: orders); "
                              "nothing was written")
        .arg(serial);
}

QString kindText(int kind)
{
    return QCoreApplication::translate("vedosys-cli", "kind %1 %2")
        .arg(kind)
        .arg(Kind::label(kind));
}

QString cell(const QString& text)
{
    QByteArray bytes;
    TabSeparated::appendCell(bytes, text.toUtf8());
    return QString::fromUtf8(bytes);
}

QString amountText(double amount)
{
    // As the order grid's 金额 column shows it.
    return NumberFormat::display(amount, OrderGrid::columns().at(4).displayFormat, separator);
}

// The current order row as one line: what subscribe and modify report.
QString orderLine(const DataSet& orders)
{
    return QCoreApplication::translate("vedosys-cli", "order %1: %2 %3, %4 copies, %5, %6 %7")
        .arg(orders.serial(orders.currentRow()))
        .arg(orders.text(StoredSchema::code), orders.text(StoredSchema::title))
        .arg(orders.integer(StoredSchema::copies))
        .arg(orders.text(StoredSchema::period), amountText(orders.number(StoredSchema::amount)),
             Kind::label(int(orders.integer(StoredSchema::kind))));
}

void openDatabase(Database& db, const QCommandLineParser& parser)
{
    const Settings settings = Settings::load();
    db.open(CliOptions::databaseFolder(parser, settings), settings.databasePassword);
}

qint64 serialArgument(const QCommandLineParser& parser, const char* command)
{
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "%1 needs the order's SERIAL (see: orders)")
                .arg(QLatin1String(command)));
    CliOptions::allowPositional(parser, 1);
    bool ok = false;
    const qint64 serial = args.at(0).toLongLong(&ok);
    if (!ok || serial < 1)
        throw UsageError(QCoreApplication::translate(
                             "vedosys-cli", "SERIAL must be an order's serial number, not '%1'")
                             .arg(args.at(0)));
    return serial;
}

// --copies N and --months S-E as the user would type them into the dialog:
// the texts go to the dialog's checks unread, so a wrong value is refused
// with the dialog's own reason.
CliOrderDialog::Typed typedValues(const QCommandLineParser& parser)
{
    CliOrderDialog::Typed typed;
    if (parser.isSet(QStringLiteral("copies")))
        typed.copies = parser.value(QStringLiteral("copies"));
    if (parser.isSet(QStringLiteral("months"))) {
        const QString months = parser.value(QStringLiteral("months"));
        const qsizetype dash = months.indexOf(QLatin1Char('-'), 1);
        if (dash < 0)
            throw UsageError(QCoreApplication::translate(
                                 "vedosys-cli", "--months must be S-E, e.g. 3-12, not '%1'")
                                 .arg(months));
        typed.startMonth = months.left(dash);
        typed.endMonth = months.mid(dash + 1);
    }
    return typed;
}

// Makes the order of `serial` the current row of the order list, as the
// window's grid does when the user selects it.
void selectOrder(DataSet& orders, qint64 serial)
{
    orders.setFiltered(false);
    for (int row = 0; row < orders.recordCount(); ++row) {
        if (orders.serial(row) == serial) {
            orders.setCurrentRow(row);
            return;
        }
    }
    throw AppError(orderChangedText(serial));
}

// The kind whose catalogue holds `code` (CatalogueCode's rule): the one
// asked for, else the only one.
int catalogueKind(const Database& db, const SubscribeRequest& request)
{
    const CatalogueLookup lookup(db.connection);
    if (request.kind >= 0) {
        if (!lookup.find(request.kind, request.code))
            throw AppError(
                QCoreApplication::translate(
                    "vedosys-cli", "%1 is not in the catalogue of %2 (see: search --kind %3)")
                    .arg(request.code, kindText(request.kind))
                    .arg(request.kind));
        return request.kind;
    }
    QList<int> kinds;
    for (int kind = 0; kind < Kind::Count; ++kind) {
        if (lookup.find(kind, request.code))
            kinds << kind;
    }
    if (kinds.isEmpty())
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "%1 is in no catalogue").arg(request.code));
    if (kinds.size() > 1) {
        QStringList named;
        for (int kind : kinds)
            named << kindText(kind);
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "%1 is in the catalogues of %2: give --kind")
                .arg(request.code,
                     named.join(QCoreApplication::translate("vedosys-cli", " and "))));
    }
    return kinds.first();
}

// Makes the catalogue row of the request the current row of the kind's
// catalogue data set, as the window's grid holds it when the user presses
// 订阅 on it. Where the catalogue repeats the code, --title picks the row;
// rows of one code and one title are taken as a search lists them, the
// first one first (as CatalogueLookup finds them).
void selectCatalogueRow(DataSet& catalogue, int kind, const SubscribeRequest& request)
{
    catalogue.openTable(Kind::table(kind));
    catalogue.fetchAll();
    const QString key = CatalogueCode::key(request.code);
    const auto titleOf = [&](int row) {
        return Text::trimBlanks(catalogue.value(row, StoredSchema::title).toString());
    };
    QList<int> rows; // of the code, in the catalogue's order
    for (int row = 0; row < catalogue.recordCount(); ++row) {
        if (CatalogueCode::key(catalogue.value(row, StoredSchema::code).toString()) == key)
            rows << row;
    }
    QStringList titles;
    for (int row : rows)
        titles << titleOf(row);
    const QString title = Text::trimBlanks(request.title);
    if (!title.isEmpty()) {
        const qsizetype at = titles.indexOf(title);
        if (at < 0)
            throw AppError(
                QCoreApplication::translate("vedosys-cli",
                                            "%1 in the catalogue of %2 has no row titled '%3' (its "
                                            "titles: %4)")
                    .arg(request.code, kindText(kind), title, titles.join(QStringLiteral(", "))));
        catalogue.setCurrentRow(rows.at(at));
        return;
    }
    if (rows.isEmpty()) // the catalogue changed since the lookup read it
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "%1 is not in the catalogue of %2")
                .arg(request.code, kindText(kind)));
    titles.removeDuplicates();
    if (titles.size() > 1)
        throw AppError(QCoreApplication::translate(
                           "vedosys-cli", "%1 is in the catalogue of %2 more than once (%3): give "
                                          "--title")
                           .arg(request.code, kindText(kind), titles.join(QStringLiteral(", "))));
    catalogue.setCurrentRow(rows.first());
}

} // namespace

// --- the dialog ------------------------------------------------------------

CliOrderDialog::CliOrderDialog(Typed typed) : m_typed(std::move(typed))
{
    // What a new OrderDialog holds before a command fills it.
    m_texts[Copies] = QStringLiteral("1");
    m_texts[StartMonth] = QStringLiteral("1");
    m_texts[EndMonth] = QStringLiteral("12");
    m_texts[MonthlyPrice] = QStringLiteral("月价");
}

void CliOrderDialog::setFieldText(Field field, const QString& text)
{
    if (field >= Code && field < fieldCount)
        m_texts[size_t(field)] = text;
}

QString CliOrderDialog::fieldText(Field field) const
{
    return field >= Code && field < fieldCount ? m_texts[size_t(field)] : QString();
}

QString CliOrderDialog::shownText(Field field) const
{
    return field >= Code && field < fieldCount ? m_shown[size_t(field)] : QString();
}

bool CliOrderDialog::runModal()
{
    m_shown = m_texts;
    m_refusal.clear();
    if (m_typed.copies)
        m_texts[Copies] = *m_typed.copies;
    if (m_typed.startMonth)
        m_texts[StartMonth] = *m_typed.startMonth;
    if (m_typed.endMonth)
        m_texts[EndMonth] = *m_typed.endMonth;
    // OrderDialog::confirm: the same checks on the same texts and day.
    const QDate today = Clock::today();
    const OrderChecks::CheckResult result =
        OrderChecks::check(m_texts[Copies], m_texts[StartMonth], m_texts[EndMonth], m_kind, today);
    if (result.passed())
        return true;
    m_refusal = refusalText(result, today);
    return false;
}

QString refusalText(const OrderChecks::CheckResult& result, const QDate& today)
{
    using Rule = OrderChecks::CheckResult::Rule;
    if (result.outcome == OrderChecks::CheckResult::Outcome::ConversionError)
        return result.message; // already the command line's words
    switch (result.rule) {
    case Rule::Deadline:
        return QCoreApplication::translate(
                   "vedosys-cli", "the start month is closed: on %1 the earliest start month is %2")
            .arg(today.toString(Qt::ISODate))
            .arg(PeriodRules::earliestStartMonth(today).value_or(1));
    case Rule::Copies:
        return QCoreApplication::translate("vedosys-cli", "--copies must be at least 1");
    case Rule::Months:
        return QCoreApplication::translate("vedosys-cli",
                                           "--months must be S-E with 1 <= S <= E <= 12");
    case Rule::WholeYear:
        return QCoreApplication::translate(
                   "vedosys-cli", "%1 can only be ordered for the whole year (--months 1-12)")
            .arg(kindText(Kind::SelfDistributed));
    case Rule::None:
        break;
    }
    return result.message;
}

// --- the work ----------------------------------------------------------------

qint64 subscribeOrder(Database& db, const SubscribeRequest& request, QTextStream& out)
{
    const int kind = catalogueKind(db, request);
    DataSet& catalogue = db.catalogue(kind);
    selectCatalogueRow(catalogue, kind, request);
    CliOrderDialog dialog(request.typed);
    OrderListCommands commands(db, separator);
    switch (commands.subscribe(kind, dialog)) {
    case OrderListCommands::Result::Done:
        break;
    case OrderListCommands::Result::Cancelled:
        throw AppError(dialog.refusal());
    case OrderListCommands::Result::ChangedElsewhere:
        throw AppError(QCoreApplication::translate(
                           "vedosys-cli", "the catalogue row of %1 was changed by another program; "
                                          "nothing was written")
                           .arg(request.code));
    case OrderListCommands::Result::NoCatalogueRow:
    case OrderListCommands::Result::NothingToDo:
        throw AppError(
            QCoreApplication::translate("vedosys-cli", "%1 is in no catalogue").arg(request.code));
    }
    out << orderLine(db.orders) << QCoreApplication::translate("vedosys-cli", " subscribed\n");
    return db.orders.serial(db.orders.currentRow());
}

void modifyOrder(Database& db, qint64 serial, const CliOrderDialog::Typed& typed, QTextStream& out)
{
    selectOrder(db.orders, serial);
    CliOrderDialog dialog(typed);
    OrderListCommands commands(db, separator);
    // The window's tab is the order's kind.
    switch (commands.modify(int(db.orders.integer(StoredSchema::kind)), dialog)) {
    case OrderListCommands::Result::Done:
        break;
    case OrderListCommands::Result::Cancelled:
        throw AppError(dialog.refusal());
    case OrderListCommands::Result::ChangedElsewhere:
    case OrderListCommands::Result::NothingToDo:
    case OrderListCommands::Result::NoCatalogueRow:
        throw AppError(orderChangedText(serial));
    }
    out << orderLine(db.orders) << QCoreApplication::translate("vedosys-cli", " changed\n");
}

void unsubscribeOrder(Database& db, qint64 serial, QTextStream& out)
{
    selectOrder(db.orders, serial);
    const QString line = orderLine(db.orders);
    OrderListCommands commands(db, separator);
    if (commands.unsubscribe() != OrderListCommands::Result::Done)
        throw AppError(orderChangedText(serial));
    out << line << QCoreApplication::translate("vedosys-cli", " removed\n");
}

void clearOrders(Database& db, int kind, bool confirmed, QTextStream& out)
{
    DataSet& orders = db.orders;
    // The window's tab of that kind: 清空 deletes the orders it lists.
    orders.setFilter(StoredSchema::kind, kind);
    orders.setFiltered(true);
    const int count = orders.recordCount();
    if (count == 0) {
        out << QCoreApplication::translate("vedosys-cli", "no orders of ") << kindText(kind)
            << QCoreApplication::translate("vedosys-cli", ": nothing to clear\n");
        return;
    }
    if (!confirmed)
        throw AppError(
            QCoreApplication::translate("vedosys-cli",
                                        "clear would delete %1 orders of %2: give --yes to delete "
                                        "them")
                .arg(count)
                .arg(kindText(kind)));
    OrderListCommands commands(db, separator);
    const OrderListCommands::Cleared cleared = commands.clear();
    if (cleared.result == OrderListCommands::Result::ChangedElsewhere)
        throw AppError(
            QCoreApplication::translate("vedosys-cli",
                                        "an order of %1 was changed or deleted by another program; "
                                        "no order was deleted")
                .arg(kindText(kind)));
    out << count << QCoreApplication::translate("vedosys-cli", " orders of ") << kindText(kind)
        << QCoreApplication::translate("vedosys-cli", " deleted\n");
    if (cleared.othersLeft > 0)
        out << cleared.othersLeft
            << QCoreApplication::translate(
                   "vedosys-cli",
                   " orders another program added meanwhile were not deleted (see: orders --kind ")
            << kind << ")\n";
}

// --- the commands --------------------------------------------------------------

void setupOrders(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("kind"),
                      QCoreApplication::translate(
                          "vedosys-cli", "Only the orders of kind K: 0 post, 1 self-distributed, 2 "
                                         "foreign (default: all kinds)."),
                      QStringLiteral("K")});
    CliOptions::addFolder(parser);
}

int orders(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const int kind = parser.isSet(QStringLiteral("kind")) ? CliOptions::kind(parser) : -1;
    Database db;
    openDatabase(db, parser);
    DataSet& orders = db.orders;
    if (kind >= 0) {
        orders.setFilter(StoredSchema::kind, kind);
        orders.setFiltered(true);
    }
    const GridColumns columns = OrderGrid::columns();
    io.out << "serial";
    for (const GridColumn& c : columns)
        io.out << '\t' << c.caption();
    io.out << '\t' << StoredSchema::kind << '\n';
    for (int row = 0; row < orders.recordCount(); ++row) {
        const qint64 serial = orders.serial(row);
        io.out << (serial > 0 ? QString::number(serial) : QString());
        for (const GridColumn& c : columns) {
            const QVariant v = orders.value(row, c.field);
            io.out << '\t'
                   << (v.isNull()                                      ? QString()
                       : orders.fieldKind(c.field) == FieldKind::Float ? amountText(v.toDouble())
                                                                       : cell(v.toString()));
        }
        io.out << '\t' << orders.value(row, StoredSchema::kind).toString() << '\n';
    }
    // The order grid's footer over the same rows: count, copies, amount.
    FooterSums sums = FooterSums::onScreen(columns);
    sums.addRows(orders);
    io.out << "合计\t" << orders.recordCount() << '\t' << sums.text(2, separator) << '\t'
           << sums.text(4, separator) << '\n';
    return 0;
}

void setupSubscribe(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("CODE"),
        QCoreApplication::translate("vedosys-cli", "The periodical's code (报刊代号)."));
    parser.addOption({QStringLiteral("kind"),
                      QCoreApplication::translate(
                          "vedosys-cli", "The catalogue of kind K: 0 post, 1 self-distributed, 2 "
                                         "foreign (default: the one that holds CODE)."),
                      QStringLiteral("K")});
    parser.addOption(
        {QStringLiteral("title"),
         QCoreApplication::translate("vedosys-cli",
                                     "The row titled T, where the catalogue holds CODE more than "
                                     "once."),
         QStringLiteral("T")});
    parser.addOption({QStringLiteral("copies"),
                      QCoreApplication::translate("vedosys-cli", "Copies to order."),
                      QStringLiteral("N")});
    parser.addOption(
        {QStringLiteral("months"),
         QCoreApplication::translate("vedosys-cli",
                                     "From month S to month E of the subscription year (default: "
                                     "the earliest open month to 12)."),
         QStringLiteral("S-E")});
    CliOptions::addFolder(parser);
}

int subscribe(const QCommandLineParser& parser, CliStreams& io)
{
    const QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        throw UsageError(
            QCoreApplication::translate("vedosys-cli", "subscribe needs the periodical's CODE"));
    CliOptions::allowPositional(parser, 1);
    SubscribeRequest request;
    request.code = args.at(0);
    request.kind = parser.isSet(QStringLiteral("kind")) ? CliOptions::kind(parser) : -1;
    request.title = parser.value(QStringLiteral("title"));
    CliOptions::required(parser, QStringLiteral("copies"));
    request.typed = typedValues(parser);
    Database db;
    openDatabase(db, parser);
    subscribeOrder(db, request, io.out);
    return 0;
}

void setupModify(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("SERIAL"),
        QCoreApplication::translate("vedosys-cli", "The order's serial (see: orders)."));
    parser.addOption({QStringLiteral("copies"),
                      QCoreApplication::translate("vedosys-cli", "Copies (default: as ordered)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("months"),
                      QCoreApplication::translate("vedosys-cli",
                                                  "From month S to month E (default: as ordered)."),
                      QStringLiteral("S-E")});
    CliOptions::addFolder(parser);
}

int modify(const QCommandLineParser& parser, CliStreams& io)
{
    const qint64 serial = serialArgument(parser, "modify");
    const CliOrderDialog::Typed typed = typedValues(parser);
    Database db;
    openDatabase(db, parser);
    modifyOrder(db, serial, typed, io.out);
    return 0;
}

void setupUnsubscribe(QCommandLineParser& parser)
{
    parser.addPositionalArgument(
        QStringLiteral("SERIAL"),
        QCoreApplication::translate("vedosys-cli", "The order's serial (see: orders)."));
    CliOptions::addFolder(parser);
}

int unsubscribe(const QCommandLineParser& parser, CliStreams& io)
{
    const qint64 serial = serialArgument(parser, "unsubscribe");
    Database db;
    openDatabase(db, parser);
    unsubscribeOrder(db, serial, io.out);
    return 0;
}

void setupClear(QCommandLineParser& parser)
{
    CliOptions::addKind(parser);
    parser.addOption({QStringLiteral("yes"),
                      QCoreApplication::translate("vedosys-cli",
                                                  "Delete them: without it nothing is deleted.")});
    CliOptions::addFolder(parser);
}

int clear(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const int kind = CliOptions::kind(parser);
    Database db;
    openDatabase(db, parser);
    clearOrders(db, kind, parser.isSet(QStringLiteral("yes")), io.out);
    return 0;
}

void setupCustomer(QCommandLineParser& parser)
{
    parser.addOption(
        {QStringLiteral("name"),
         QCoreApplication::translate("vedosys-cli", "Set the customer's name (客户名称)."),
         QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("address"),
                      QCoreApplication::translate("vedosys-cli", "Set the address (地址)."),
                      QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("phone"),
                      QCoreApplication::translate("vedosys-cli", "Set the telephone (电话)."),
                      QStringLiteral("TEXT")});
    CliOptions::addFolder(parser);
}

int customer(const QCommandLineParser& parser, CliStreams& io)
{
    CliOptions::allowPositional(parser, 0);
    const QString name = QStringLiteral("name");
    const QString address = QStringLiteral("address");
    const QString phone = QStringLiteral("phone");
    const bool changes = parser.isSet(name) || parser.isSet(address) || parser.isSet(phone);
    Database db;
    openDatabase(db, parser);
    const bool exists = CustomerRecord::exists(db.customer);
    CustomerRecord::Customer c = CustomerRecord::read(db.customer);
    if (!changes) {
        if (!exists)
            throw AppError(QCoreApplication::translate(
                "vedosys-cli",
                "no customer record: enter it with customer --name N --address A --phone P"));
        io.out << StoredSchema::customerName << '\t' << StoredSchema::address << '\t'
               << StoredSchema::phone << '\n'
               << cell(c.name) << '\t' << cell(c.address) << '\t' << cell(c.phone) << '\n';
        return 0;
    }
    // The customer dialog: the record as stored, the typed fields over it,
    // confirmed only with all three filled, checked in the dialog's order.
    if (parser.isSet(name))
        c.name = parser.value(name);
    if (parser.isSet(address))
        c.address = parser.value(address);
    if (parser.isSet(phone))
        c.phone = parser.value(phone);
    const std::pair<const QString*, const QString*> fields[] = {
        {&c.name, &name}, {&c.address, &address}, {&c.phone, &phone}};
    for (const auto& [value, option] : fields) {
        if (!CustomerRecord::isFilled(*value))
            throw AppError(
                QCoreApplication::translate("vedosys-cli", "the customer's %1 is empty: give --%1")
                    .arg(*option));
    }
    try {
        CustomerRecord::save(db.customer, c);
    } catch (const RowChangedError&) {
        throw AppError(QCoreApplication::translate(
            "vedosys-cli", "the customer record was changed by another program; "
                           "nothing was saved"));
    }
    const CustomerRecord::Customer saved = CustomerRecord::read(db.customer);
    io.out << (exists ? QCoreApplication::translate("vedosys-cli", "customer record changed: ")
                      : QCoreApplication::translate("vedosys-cli", "customer record entered: "))
           << saved.name << '\t' << saved.address << '\t' << saved.phone << '\n';
    return 0;
}

} // namespace OrdersCli
