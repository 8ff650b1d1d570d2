#pragma once

#include "catalogue/CatalogueLookup.h"
#include "store/GridColumn.h"
#include "store/ValueTable.h"
#include "unit/UnitStore.h"

#include <QString>
#include <vector>

// What each payer owes the clerk: a department's lines split by who pays
// them (UnitStore's 公费/自费 marks, a line's own before its list's, 公费
// when unmarked), each line charged as the summary charges it (UnitCharge).
// The consolidated order does not change with the marks: the post office
// gets one order per code; only the receipts and the totals keep them apart.
namespace UnitReceipts {

struct Receipt {
    QString department;
    UnitStore::Payer payer = UnitStore::Payer::Unit;
    int lineCount = 0;
    qint64 copies = 0;
    double amount = 0;
};

struct Receipts {
    std::vector<Receipt> lines; // by department name, 公费 before 自费; payers with lines only
    double unitTotal = 0;       // 公费
    double personTotal = 0;     // 自费
    double total() const { return unitTotal + personTotal; }
};

// The payer of one line of `department` by the marks.
UnitStore::Payer payerOf(const std::vector<UnitStore::PayerMark>& marks, qint64 department,
                         const QString& code, const QString& period);

Receipts of(const UnitStore& store, const CatalogueLookup& catalogue);

// The receipts list: one row per department and payer with its amount, then
// the totals of 公费, 自费 and both.
ValueTable table(const Receipts& receipts);
GridColumns columns();
QString title(); // "收款清单"

} // namespace UnitReceipts
