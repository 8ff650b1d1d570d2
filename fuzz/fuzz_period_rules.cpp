// The order texts read back by the program: period texts (the months at their
// fixed places), price texts, and the three order dialog fields through the
// confirm checks; an order the checks pass must make a well-formed period
// text that reads back to the same months, and a finite amount.
#include "FuzzCheck.h"

#include "common/AppError.h"
#include "orders/OrderChecks.h"
#include "orders/PeriodRules.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

QString someText(FuzzedDataProvider& in)
{
    // Raw UTF-16 units, so lone surrogates and any character can occur.
    const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 32);
    QString text;
    for (std::size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) {
        const std::uint8_t b = in.ConsumeIntegral<std::uint8_t>();
        text.append(b < 0xF0 ? QChar(char16_t(b & 0x7F)) : QChar(in.ConsumeIntegral<char16_t>()));
    }
    return text;
}

void checkPeriodText(const QString& text)
{
    const PeriodRules::PeriodMonths m = PeriodRules::periodMonths(text);
    FUZZ_CHECK(m.start.size() <= 2 && m.end.size() <= 2);
}

void checkPrice(const QString& text, QChar separator)
{
    double value = 0;
    try {
        value = PeriodRules::priceValue(text, separator);
    } catch (const AppError&) {
        return;
    }
    if (!std::isfinite(value) || value == 0 || std::fabs(value) < 1e-300)
        return;
    // Shown and read back, a price keeps its 15 significant digits.
    const double again =
        PeriodRules::priceValue(PeriodRules::priceText(value, separator), separator);
    FUZZ_CHECK(std::fabs(again - value) <= std::fabs(value) * 1e-14);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const QChar separator = in.ConsumeBool() ? QLatin1Char('.') : QLatin1Char(',');
    checkPeriodText(someText(in));
    checkPrice(someText(in), separator);

    const QString copies = someText(in);
    const QString startText = someText(in);
    const QString endText = someText(in);
    const int kind = in.ConsumeIntegralInRange(0, 2);
    const QDate today(in.ConsumeIntegralInRange(1000, 9998), in.ConsumeIntegralInRange(1, 12),
                      in.ConsumeIntegralInRange(1, 28));
    const double annual = in.ConsumeFloatingPointInRange(0.0, 1e9);
    const double monthly = in.ConsumeFloatingPointInRange(-1.0, 1e8);

    for (const QString& t : {copies, startText, endText}) {
        if (const std::optional<int> v = OrderChecks::integerValue(t)) {
            bool ok = false;
            FUZZ_CHECK(t.toInt(&ok) == *v && ok);
        }
    }
    const OrderChecks::CheckResult r = OrderChecks::check(copies, startText, endText, kind, today);
    if (r.outcome != OrderChecks::CheckResult::Outcome::Passed) {
        FUZZ_CHECK(!r.message.isEmpty());
        return 0;
    }
    const int n = *OrderChecks::integerValue(copies);
    const int start = *OrderChecks::integerValue(startText);
    const int end = *OrderChecks::integerValue(endText);
    FUZZ_CHECK(n >= 1 && start >= 1 && start <= end && end <= 12);
    const QString period =
        PeriodRules::periodText(PeriodRules::subscriptionYear(today), start, end);
    FUZZ_CHECK(period.size() == 16);
    const PeriodRules::PeriodMonths m = PeriodRules::periodMonths(period);
    FUZZ_CHECK(m.start == QString::number(start) && m.end == QString::number(end));
    FUZZ_CHECK(std::isfinite(PeriodRules::amount(n, start, end, annual, monthly)));
    return 0;
}
