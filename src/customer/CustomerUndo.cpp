#include "customer/CustomerUndo.h"

#include "store/DataSet.h"
#include "store/RowChangedError.h"

namespace {

QVariantList rowValues(const DataSet& kh)
{
    QVariantList values;
    if (!CustomerRecord::exists(kh))
        return values;
    for (const QString& field : kh.fieldNames())
        values << kh.value(0, field);
    return values;
}

// Writes `to` (no row when empty) over the record while it holds `from`.
bool restore(DataSet& kh, const QVariantList& from, const QVariantList& to)
{
    kh.reload();
    if (rowValues(kh) != from)
        return false;
    try {
        if (to.isEmpty()) {
            kh.setCurrentRow(0);
            kh.removeCurrent();
            return true;
        }
        if (from.isEmpty()) {
            kh.append();
        } else {
            kh.setCurrentRow(0);
            kh.edit();
        }
        const QStringList fields = kh.fieldNames();
        for (int f = 0; f < fields.size(); ++f)
            kh.setField(fields[f], to.value(f));
        kh.post();
    } catch (const RowChangedError&) {
        kh.cancel();
        kh.reload();
        return false;
    } catch (...) {
        kh.cancel();
        throw;
    }
    return true;
}

} // namespace

namespace CustomerUndo {

CustomerChange save(DataSet& kh, const CustomerRecord::Customer& customer)
{
    CustomerChange change;
    change.before = rowValues(kh);
    CustomerRecord::save(kh, customer);
    change.after = rowValues(kh);
    return change;
}

bool undo(DataSet& kh, const CustomerChange& change)
{
    return restore(kh, change.after, change.before);
}

bool redo(DataSet& kh, const CustomerChange& change)
{
    return restore(kh, change.before, change.after);
}

} // namespace CustomerUndo
