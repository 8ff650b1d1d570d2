#pragma once

#include "customer/CustomerDialogPort.h"
#include "orders/OrderDialogPort.h"

#include <QMap>
#include <functional>

// Dialog stand-ins for window tests: they record what the command filled in
// and answer with what the test typed.
struct FakeOrderDialog : OrderDialogPort {
    int kind = 0;
    // A fresh fake already holds these answers. setFieldText() overwrites them, so an answer for a
    // field the command fills itself has to be typed in `whileShown`, which runs after the
    // filling.
    QMap<int, QString> texts{{Copies, QStringLiteral("1")},
                             {StartMonth, QStringLiteral("1")},
                             {EndMonth, QStringLiteral("12")},
                             {MonthlyPrice, QStringLiteral("月价")}};
    bool confirm = true;
    int shown = 0;
    std::function<void(FakeOrderDialog&)> whileShown; // the "user" types here

    void setOrderKind(int k) override { kind = k; }
    int orderKind() const override { return kind; }
    void setFieldText(Field f, const QString& t) override { texts[f] = t; }
    QString fieldText(Field f) const override { return texts.value(f); }
    bool runModal() override
    {
        ++shown;
        // An empty function would throw when called, so a test that types nothing just gets
        // `confirm`.
        if (whileShown)
            whileShown(*this);
        return confirm;
    }
};

struct FakeCustomerDialog : CustomerDialogPort {
    CustomerRecord::Customer value;
    bool confirm = true;
    int shown = 0;
    void setCustomer(const CustomerRecord::Customer& c) override { value = c; }
    std::function<void(FakeCustomerDialog&)> whileShown; // the "user" types here
    CustomerRecord::Customer customer() const override { return value; }
    bool runModal() override
    {
        ++shown;
        if (whileShown)
            whileShown(*this);
        return confirm;
    }
};
