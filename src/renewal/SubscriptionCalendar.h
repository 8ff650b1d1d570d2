#pragma once

#include "common/AppError.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;

// The dates of the clerk's year that the program knows but no window says:
// next year's orders open in September (PeriodRules::subscriptionYear), the
// post's deadline for them (setting Subscription/Deadline) and whether last
// year's list has been renewed yet. lines() turns them into the text the main
// window's date line and `vedosys-cli status` show, the same words in both.
namespace SubscriptionCalendar {

// The setting's value cannot be read. message() is English for the CLI,
// shownText() Chinese for the window; both name the key and the value.
class DeadlineError : public AppError {
public:
    DeadlineError(const QString& value, const QString& reason, const QString& chineseReason);
    QString shownText() const override { return m_shown; }

private:
    QString m_shown;
};

struct MonthDay {
    int month = 0;
    int day = 0;
};

// The setting's value: "MM-DD" (one or two digits each) in September to
// December, when next year's orders are taken; empty: no deadline. Throws
// DeadlineError naming the key and the value otherwise.
std::optional<MonthDay> parseDeadline(const QString& text);

// The deadline for the orders of the subscription year of `today`: in the
// autumn before that year (from September of Y the orders are for Y+1 and
// the deadline is in Y). February 29 falls on the 28th in other years.
QDate deadlineFor(const QDate& today, const MonthDay& deadline);

struct State {
    QDate today;
    std::optional<MonthDay> deadline;
    // Orders of a year before the subscription year are still in the order
    // list (Renewal::latestPastYear): last year's list is not renewed yet.
    bool renewalPending = false;
};

// From September until the deadline:
//   "2028年度报刊征订截止：11月25日，还有 12 天" ("…，今天截止" on the day),
//   "去年的订单还没有续订（业务 → 续订）" while the renewal is pending.
// Before September and after the deadline, nothing.
QStringList lines(const State& state);

// Whether orders of a year before the subscription year of `today` are in
// the order list (read only from September: before, nothing is said).
bool renewalPending(const Connection& db, const QDate& today);

} // namespace SubscriptionCalendar
