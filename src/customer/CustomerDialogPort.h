#pragma once

#include "customer/CustomerRecord.h"

// The customer dialog as the customer command uses it.
class CustomerDialogPort {
public:
    virtual ~CustomerDialogPort() = default;
    virtual void setCustomer(const CustomerRecord::Customer& customer) = 0;
    virtual CustomerRecord::Customer customer() const = 0;
    // Shows the dialog modally; true only when confirmed with all fields filled.
    virtual bool runModal() = 0;
};
