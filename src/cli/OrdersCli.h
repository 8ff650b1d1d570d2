#pragma once

#include "orders/OrderChecks.h"
#include "orders/OrderDialogPort.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

class Database;
class QCommandLineParser;
class QTextStream;

struct CliStreams;

// orders, subscribe, modify, unsubscribe, clear and customer: the order list
// commands of the main window on the command line. They run the window's own
// code over a Database (OrderListCommands, OrderChecks, PeriodRules,
// CustomerRecord); only the dialog is the command line's (CliOrderDialog),
// so a stored row is the one the window stores for the same catalogue row,
// day and typed values.
namespace OrdersCli {

// The order dialog as the command line fills it in. The command fills it as
// it fills the window's dialog (the periodical, the preset start month or
// the order's months); the command line's copies and months are then "typed"
// over what was shown, and it confirms only when OrderChecks passes them, as
// OrderDialog does before it closes confirmed. A field the command line
// leaves out keeps what the dialog showed: a new dialog shows copies 1,
// months 1 to 12, then the command's presets.
class CliOrderDialog : public OrderDialogPort {
public:
    struct Typed {
        std::optional<QString> copies;
        std::optional<QString> startMonth;
        std::optional<QString> endMonth;
    };

    explicit CliOrderDialog(Typed typed);

    void setOrderKind(int kind) override { m_kind = kind; }
    int orderKind() const override { return m_kind; }
    void setFieldText(Field field, const QString& text) override;
    QString fieldText(Field field) const override;
    bool runModal() override;

    // What the command showed in `field` before the typing.
    QString shownText(Field field) const;
    // Why the last run did not confirm, as the error line says it; empty
    // after a confirmed run.
    QString refusal() const { return m_refusal; }

private:
    static constexpr int fieldCount = MonthlyPrice + 1;
    Typed m_typed;
    int m_kind = 0;
    std::array<QString, fieldCount> m_texts;
    std::array<QString, fieldCount> m_shown;
    QString m_refusal;
};

// The error line for a check the order dialog refused (English), given the
// day the check ran on.
QString refusalText(const OrderChecks::CheckResult& result, const QDate& today);

// The work of the commands on an open database, for the run functions below
// and for tests that change the file between the open and the command.
// Every failure throws AppError (exit 1); each writes its result line to `out`.
struct SubscribeRequest {
    QString code;
    int kind = -1; // -1: the kind whose catalogue holds the code
    QString title; // empty: any; picks the row where a catalogue repeats the code
    CliOrderDialog::Typed typed;
};
// Returns the new order's serial.
qint64 subscribeOrder(Database& db, const SubscribeRequest& request, QTextStream& out);
void modifyOrder(Database& db, qint64 serial, const CliOrderDialog::Typed& typed, QTextStream& out);
void unsubscribeOrder(Database& db, qint64 serial, QTextStream& out);
// Without `confirmed` refuses, saying how many orders would go.
void clearOrders(Database& db, int kind, bool confirmed, QTextStream& out);

void setupOrders(QCommandLineParser& parser);
int orders(const QCommandLineParser& parser, CliStreams& io);
void setupSubscribe(QCommandLineParser& parser);
int subscribe(const QCommandLineParser& parser, CliStreams& io);
void setupModify(QCommandLineParser& parser);
int modify(const QCommandLineParser& parser, CliStreams& io);
void setupUnsubscribe(QCommandLineParser& parser);
int unsubscribe(const QCommandLineParser& parser, CliStreams& io);
void setupClear(QCommandLineParser& parser);
int clear(const QCommandLineParser& parser, CliStreams& io);
void setupCustomer(QCommandLineParser& parser);
int customer(const QCommandLineParser& parser, CliStreams& io);

} // namespace OrdersCli
