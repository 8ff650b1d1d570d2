#pragma once

#include "serials/SerialOrderReader.h"

#include <QDate>
#include <QString>
#include <vector>

// The issues each order should bring in its period (订期), from the
// catalogue's 刊期 and 出版日期 (IssueRules), or, where those two do not
// agree or are unknown, estimated from 全年价 ÷ 单价 and spread evenly.
namespace ExpectedIssues {

struct Issue {
    QString code;
    QString title;
    int kind = 0;
    QString period;
    QDate expected;
    int number = 0; // 1..count within the period
    int count = 0;  // issues in the period
    int copies = 0;
    bool estimated = false;
    bool frequent = false; // daily or weekly: the shorter grace period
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
// `until` is invalid), by kind, code, period and date. Orders of the same
// code, kind and period are one subscription: their copies are added up.
// With `code` non-empty only that periodical's issues.
std::vector<Issue> forOrders(const std::vector<SerialOrderRow>& orders, const QDate& until,
                             const QString& code = QString());

// A value the rules could not read, with the order it belongs to. An order
// whose issues are estimated is listed too (field "刊期/出版日期"), so no
// estimate goes unnoticed.
struct UnknownValue {
    QString code;
    int kind = 0;
    QString field; // "刊期", "出版日期", "订期", "单价", "报刊代号" (not in the catalogue)
    QString value;
};
std::vector<UnknownValue> unknownValues(const std::vector<SerialOrderRow>& orders);

} // namespace ExpectedIssues
