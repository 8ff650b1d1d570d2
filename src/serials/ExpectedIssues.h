#pragma once

#include "serials/SerialOrderReader.h"

#include <QDate>
#include <QString>
#include <vector>

// The issues each order should bring in its period (订期), from the
// catalogue's 刊期 and 出版日期 (IssueRules): exact where the two agree;
// where only 刊期 says how many, one issue at the end of each of its slices
// of the period; from 全年价 ÷ 单价 only where 刊期 says nothing.
namespace ExpectedIssues {

// What an issue's date rests on.
enum class Basis {
    Exact,     // 刊期 and 出版日期 agree
    Frequency, // the count of 刊期, at the end of each slice
    Clerk,     // the clerk's issues a year
    Price      // 全年价 ÷ 单价
};

struct Issue {
    QString code;
    QString title;
    int kind = 0;
    QString period;
    QDate expected;
    int number = 0; // 1..count within the period
    int count = 0;  // issues in the period
    int copies = 0;
    bool estimated = false; // the day is not named: later grace period
    bool frequent = false;  // daily or weekly: the shorter grace period
    Basis basis = Basis::Exact;
};

// The first and last day of a period text "yyyy.ss.01-ee.dd"; invalid dates
// when the text does not hold a year and two months 1-12 in order.
struct Span {
    QDate first;
    QDate last;
    int months = 0;
    bool isValid() const { return first.isValid(); }
};
Span span(const QString& period);

// The issues of one order over its whole period, in date order.
std::vector<Issue> forOrder(const SerialOrderRow& order);

// The issues of all orders expected on or before `until` (every issue when
// `until` is invalid), by kind, code, title, period and date. Orders of the
// same kind, code, title and period are one subscription: their copies are
// added up. With `code` non-empty only that periodical's issues.
std::vector<Issue> forOrders(const std::vector<SerialOrderRow>& orders, const QDate& until,
                             const QString& code = QString());

// A value the rules could not read, with the order it belongs to and what
// came of it. An order whose dates are estimated is listed too, and an order
// that brings no issue at all, so no estimate and no empty order goes unnoticed.
struct UnknownValue {
    enum class Effect {
        FromFrequency, // dates at the end of the slices of 刊期
        FromPrice,     // count from the prices
        NoIssues,      // nothing can be expected
        TooShort       // the period is shorter than one issue's slice of 刊期
    };
    QString code;
    int kind = 0;
    QString field; // "刊期", "出版日期", "订期", "单价", "报刊代号" (not in the catalogue)
    QString value;
    Effect effect = Effect::NoIssues;
    QString title;
};
std::vector<UnknownValue> unknownValues(const std::vector<SerialOrderRow>& orders);

// The reason in Chinese, for the window ("订期不足一期，没有应到期次", ...).
QString effectText(UnknownValue::Effect effect);

} // namespace ExpectedIssues
