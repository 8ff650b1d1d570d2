#include "store/Kind.h"
#include "store/StoredSchema.h"

namespace Kind {

bool isValid(int kind)
{
    return kind >= 0 && kind < Count;
}

QString table(int kind)
{
    switch (kind) {
    case 0:
        return StoredSchema::postTable;
    case 1:
        return StoredSchema::selfDistributedTable;
    case 2:
        return StoredSchema::importedTable;
    }
    return QString();
}

QString tabCaption(int kind)
{
    static const char* const captions[] = {"邮政发行报刊", "自办发行报刊",
                                           "港、澳、台及外国进口报刊"};
    return isValid(kind) ? QString::fromUtf8(captions[kind]) : QString();
}

QString label(int kind)
{
    static const char* const labels[] = {"（邮发报刊）", "（自办发行报刊）", "（涉外报刊）"};
    return isValid(kind) ? QString::fromUtf8(labels[kind]) : QString();
}

QStringList catalogueFields(int kind)
{
    using namespace StoredSchema;
    QStringList fields = {code,           title,     placeOfPublication, category,
                          publishingDays, unitPrice, monthlyPrice,       annualPrice,
                          remarks,        frequency, periodicalType};
    if (kind == 1)
        fields << issn << domesticNumber;
    else if (kind == 2)
        fields << domesticNumber << issn;
    else
        fields << domesticNumber;
    return fields;
}

} // namespace Kind
