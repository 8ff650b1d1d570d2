#include "orders/OrderListCommands.h"

#include "backup/Backups.h"
#include "catalogue/CatalogueCode.h"

#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Text.h"
#include "orders/OrderChecks.h"
#include "orders/OrderDialogPort.h"
#include "orders/PeriodRules.h"
#include "store/Database.h"
#include "store/RowChangedError.h"
#include "store/StoredSchema.h"

namespace {

// Throws AppError with the checker's own conversion message when the text is not an integer, so
// callers get a usable number or no value at all.
int wholeNumber(const OrderDialogPort& dialog, OrderDialogPort::Field field)
{
    const QString text = dialog.fieldText(field);
    const auto value = OrderChecks::integerValue(text);
    if (!value)
        throw AppError(OrderChecks::conversionMessage(text));
    return *value;
}

// What a confirmed dialog holds: the checks passed, so the numbers read.
struct ConfirmedOrder {
    int copies;
    int start;
    int end;
    double annualPrice;
};

// The braces evaluate from left to right, so when several fields are unreadable the error names
// the first of copies, start month, end month and annual price.
ConfirmedOrder readConfirmed(const OrderDialogPort& dialog, QChar sep)
{
    return ConfirmedOrder{
        wholeNumber(dialog, OrderDialogPort::Copies),
        wholeNumber(dialog, OrderDialogPort::StartMonth),
        wholeNumber(dialog, OrderDialogPort::EndMonth),
        PeriodRules::priceValue(dialog.fieldText(OrderDialogPort::AnnualPrice), sep)};
}

const QString codeField = StoredSchema::code;

} // namespace

OrderListCommands::Result OrderListCommands::subscribe(int kind, OrderDialogPort& dialog)
{
    DataSet& catalogue = m_db.catalogue(kind);
    if (!catalogue.isActive() || catalogue.recordCount() == 0)
        return Result::NoCatalogueRow;

    const QString code = CatalogueCode::stored(catalogue.text(StoredSchema::code));
    const QString title = Text::trimBlanks(catalogue.text(StoredSchema::title));
    const QString annual =
        PeriodRules::priceText(catalogue.number(StoredSchema::annualPrice), m_sep);
    const QString monthly =
        PeriodRules::priceText(catalogue.number(StoredSchema::monthlyPrice), m_sep);
    // The subscription year is that of the day the command started.
    const QDate today = Clock::today();

    dialog.setOrderKind(kind);
    dialog.setFieldText(OrderDialogPort::Code, code);
    dialog.setFieldText(OrderDialogPort::Title, title);
    dialog.setFieldText(OrderDialogPort::AnnualPrice, annual);
    dialog.setFieldText(OrderDialogPort::MonthlyPrice, monthly);
    if (const auto start = PeriodRules::defaultStartMonth(today))
        dialog.setFieldText(OrderDialogPort::StartMonth, QString::number(*start));
    if (!dialog.runModal())
        return Result::Cancelled;

    const ConfirmedOrder o = readConfirmed(dialog, m_sep);
    const double monthlyPrice =
        PeriodRules::priceValue(dialog.fieldText(OrderDialogPort::MonthlyPrice), m_sep);

    DataSet& orders = m_db.orders;
    const bool wasFiltered = orders.isFiltered();
    const int wasCurrent = orders.currentRow();
    bool posted = false;
    bool committed = false;
    orders.disableControls();
    try {
        orders.setFiltered(false);
        orders.append();
        // The amount comes last: it is computed from the row's own values.
        orders.setField(StoredSchema::code,
                        CatalogueCode::stored(dialog.fieldText(OrderDialogPort::Code)));
        orders.setField(StoredSchema::title,
                        Text::trimBlanks(dialog.fieldText(OrderDialogPort::Title)));
        orders.setField(StoredSchema::copies, o.copies);
        orders.setField(StoredSchema::kind, kind);
        orders.setField(
            StoredSchema::period,
            PeriodRules::periodText(PeriodRules::subscriptionYear(today), o.start, o.end));
        orders.setField(StoredSchema::annualPrice, o.annualPrice);
        orders.setField(StoredSchema::monthlyPrice, monthlyPrice);
        orders.setField(StoredSchema::amount,
                        PeriodRules::amount(o.copies, o.start, o.end, o.annualPrice, monthlyPrice));
        // The prices came from the catalogue row as the window holds it: it
        // is posted only while the file holds that row the same, checked in
        // the transaction that inserts the order.
        Connection::Transaction tx(m_db.connection);
        if (catalogue.isCurrentRowStored()) {
            orders.post();
            posted = true;
            tx.commit();
            committed = true;
        } else {
            orders.cancel();
        }
    } catch (...) {
        // Leave no half-written row, lifted filter or suspended display behind.
        if (orders.state() == DataSet::State::Insert)
            orders.cancel();
        else if (posted && !committed)
            orders.reload(); // the row it shows was rolled back
        orders.setFiltered(wasFiltered);
        orders.enableControls();
        throw;
    }
    orders.setFiltered(wasFiltered);
    if (!committed) {
        orders.setCurrentRow(wasCurrent);
        orders.enableControls();
        catalogue.reload(codeField);
        return Result::ChangedElsewhere;
    }
    // The new row is the current one.
    orders.setCurrentRow(orders.recordCount() - 1);
    orders.enableControls();
    return Result::Done;
}

// Rewrites copies, period, annual price and amount of the current row. Code and title are shown in
// the dialog but not written back, and `kind` goes to the dialog alone.
OrderListCommands::Result OrderListCommands::modify(int kind, OrderDialogPort& dialog)
{
    DataSet& orders = m_db.orders;
    if (!orders.isActive() || orders.recordCount() == 0)
        return Result::NothingToDo;

    // A period of 2011.03.01-12.31 presets the months "3" and "12".
    const PeriodRules::PeriodMonths months =
        PeriodRules::periodMonths(orders.text(StoredSchema::period));
    dialog.setFieldText(OrderDialogPort::Code, orders.text(StoredSchema::code));
    dialog.setFieldText(OrderDialogPort::Title, orders.text(StoredSchema::title));
    dialog.setFieldText(OrderDialogPort::AnnualPrice,
                        PeriodRules::priceText(orders.number(StoredSchema::annualPrice), m_sep));
    dialog.setFieldText(OrderDialogPort::Copies,
                        QString::number(orders.integer(StoredSchema::copies)));
    dialog.setFieldText(OrderDialogPort::StartMonth, months.start);
    dialog.setFieldText(OrderDialogPort::EndMonth, months.end);
    dialog.setOrderKind(kind);
    if (!dialog.runModal())
        return Result::Cancelled;

    const ConfirmedOrder o = readConfirmed(dialog, m_sep);
    // Starts only after every field has been read, so a conversion error cannot leave the row in
    // edit state.
    orders.edit();
    try {
        orders.setField(StoredSchema::copies, o.copies);
        // The year is that of the moment of confirmation.
        orders.setField(
            StoredSchema::period,
            PeriodRules::periodText(PeriodRules::subscriptionYear(Clock::today()), o.start, o.end));
        orders.setField(StoredSchema::annualPrice, o.annualPrice);
        // The monthly price is not among the fields preset here, so it comes from the row itself.
        // With 2 copies, months 3 to 12 and a monthly price of 5 the amount is 2 * 5 * 10 = 100;
        // months 1 to 12 use the annual price instead.
        orders.setField(StoredSchema::amount,
                        PeriodRules::amount(o.copies, o.start, o.end, o.annualPrice,
                                            orders.number(StoredSchema::monthlyPrice)));
        orders.post();
    } catch (const RowChangedError&) {
        // The pending edit is dropped before the rows are read again.
        orders.cancel();
        orders.reload(codeField);
        return Result::ChangedElsewhere;
    } catch (...) {
        if (orders.state() == DataSet::State::Edit)
            orders.cancel();
        throw;
    }
    return Result::Done;
}

// Errors other than RowChangedError go straight to the caller, as there is no filter or display
// state to restore here.
OrderListCommands::Result OrderListCommands::unsubscribe()
{
    DataSet& orders = m_db.orders;
    if (!orders.isActive() || orders.recordCount() == 0)
        return Result::NothingToDo;
    try {
        orders.removeCurrent();
    } catch (const RowChangedError&) {
        orders.reload(codeField);
        return Result::ChangedElsewhere;
    }
    return Result::Done;
}

OrderListCommands::Cleared OrderListCommands::clear()
{
    DataSet& orders = m_db.orders;
    Cleared cleared;
    // The whole list goes at once: a copy of the file first, or nothing.
    if (orders.recordCount() > 0)
        Backups::automatic(m_db.connection, Backups::Command::clear);
    orders.disableControls();
    try {
        cleared.othersLeft = orders.removeAllVisible();
        if (cleared.othersLeft > 0)
            orders.reload();
    } catch (const RowChangedError&) {
        cleared.result = Result::ChangedElsewhere;
    } catch (...) {
        orders.enableControls();
        throw;
    }
    orders.enableControls();
    if (cleared.result == Result::ChangedElsewhere)
        orders.reload(codeField);
    return cleared;
}
