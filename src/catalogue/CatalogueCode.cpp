#include "catalogue/CatalogueCode.h"

namespace CatalogueCode {
namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20 || c.unicode() == 0x3000 || c.unicode() == 0x00A0;
}

bool isDash(char16_t u)
{
    return u == 0xFF0D || (u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0xFE63 || u == 0xFE58;
}

} // namespace

QString stored(const QString& text)
{
    int begin = 0;
    int end = int(text.size());
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

QString key(const QString& code)
{
    int begin = 0;
    int end = int(code.size());
    while (begin < end && isBlank(code.at(begin)))
        ++begin;
    while (end > begin && isBlank(code.at(end - 1)))
        --end;
    QString k;
    k.reserve(end - begin);
    for (int i = begin; i < end; ++i) {
        const char16_t u = code.at(i).unicode();
        if (u >= 0xFF01 && u <= 0xFF5E && !isDash(u)) // full-width ASCII
            k.append(QChar(char16_t(u - 0xFEE0)));
        else if (isDash(u))
            k.append(QLatin1Char('-'));
        else if (u == 0x3000)
            k.append(QLatin1Char(' '));
        else
            k.append(QChar(u));
    }
    return k;
}

} // namespace CatalogueCode
