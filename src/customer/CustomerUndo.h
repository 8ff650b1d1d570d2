#pragma once

#include "customer/CustomerRecord.h"

#include <QVariantList>

class DataSet;

// 修改客户资料 kept so that it can be taken back and made again: the
// customer row's values before the change (or that there was none) and
// after it, every field as the data set holds it. Taking back or making
// again is itself a change, made only while the file holds what the window
// wrote (the row compared field by field after reading it again, and
// written under DataSet's own check); otherwise nothing is written, the
// record is read again and false comes back.
struct CustomerChange {
    QVariantList before; // every field, in the data set's order; empty without a row
    QVariantList after;
};

namespace CustomerUndo {

// CustomerRecord::save, returning the change it made.
CustomerChange save(DataSet& kh, const CustomerRecord::Customer& customer);
// Back from change.after to change.before.
bool undo(DataSet& kh, const CustomerChange& change);
// On again from change.before to change.after.
bool redo(DataSet& kh, const CustomerChange& change);

} // namespace CustomerUndo
