#pragma once

#include <QString>

// The order dialog as the order list commands use it: fields addressed by
// their number (EditN1 .. EditN7), the kind of the order, and a modal run.
class OrderDialogPort {
public:
    enum Field {
        Code = 1,         // EditN1, read-only
        Title = 2,        // EditN2, read-only
        AnnualPrice = 3,  // EditN3, read-only, price text
        Copies = 4,       // EditN4
        StartMonth = 5,   // EditN5
        EndMonth = 6,     // EditN6
        MonthlyPrice = 7, // EditN7, hidden, price text
    };

    virtual ~OrderDialogPort() = default;
    virtual void setOrderKind(int kind) = 0;
    virtual int orderKind() const = 0;
    virtual void setFieldText(Field field, const QString& text) = 0;
    virtual QString fieldText(Field field) const = 0;
    // Shows the dialog modally; true only when it closed confirmed, in which
    // case copies and both months hold whole numbers that passed the checks.
    virtual bool runModal() = 0;
};
