#include "store/Kind.h"

namespace Kind {

bool isValid(int kind)
{
    return kind >= 0 && kind < Count;
}

QString table(int kind)
{
    static const char* const names[] = {"POST", "NOPOST", "POSTFOREIGN"};
    return isValid(kind) ? QString::fromLatin1(names[kind]) : QString();
}

QString tabCaption(int kind)
{
    static const char* const captions[] = {"邮政发行报刊", "自办发行报刊", "港、澳、台及外国进口报刊"};
    return isValid(kind) ? QString::fromUtf8(captions[kind]) : QString();
}

QString label(int kind)
{
    static const char* const labels[] = {"（邮发报刊）", "（自办发行报刊）", "（涉外报刊）"};
    return isValid(kind) ? QString::fromUtf8(labels[kind]) : QString();
}

QStringList catalogueFields(int kind)
{
    QStringList fields = {
        QStringLiteral("报刊代号"), QStringLiteral("报刊名称"), QStringLiteral("出版地"), QStringLiteral("分类"),
        QStringLiteral("出版日期"), QStringLiteral("单价"),     QStringLiteral("月价"),   QStringLiteral("全年价"),
        QStringLiteral("备注"),     QStringLiteral("刊期"),     QStringLiteral("报刊种类")};
    if (kind == 1)
        fields << QStringLiteral("ISSN") << QStringLiteral("国内统一刊号");
    else if (kind == 2)
        fields << QStringLiteral("国内统一刊号") << QStringLiteral("ISSN");
    else
        fields << QStringLiteral("国内统一刊号");
    return fields;
}

} // namespace Kind
