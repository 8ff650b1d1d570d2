#include "catalogue/CatalogueCode.h"

#include "common/Text.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace CatalogueCode {
namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 0x20 || c.unicode() == 0x3000 || c.unicode() == 0x00A0;
}

// Every dash a code may be typed with (full-width hyphen-minus, hyphen,
// non-breaking hyphen, figure dash, en and em dash, horizontal bar, minus
// sign, small hyphen-minus, small em dash), in the order storedForms() writes them.
const char16_t dashes[] = {0xFF0D, 0x2010, 0x2011, 0x2012, 0x2013,
                           0x2014, 0x2015, 0x2212, 0xFE63, 0xFE58};

bool isDash(char16_t u)
{
    return std::find(std::begin(dashes), std::end(dashes), u) != std::end(dashes);
}

QString fullWidth(const QString& text, bool plainDashes)
{
    QString wide;
    wide.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool kept = u == '-' && plainDashes;
        if (!kept && u > 0x20 && u < 0x7F)
            wide.append(QChar(char16_t(u + 0xFEE0)));
        else if (u == ' ')
            wide.append(QChar(char16_t(0x3000)));
        else
            wide.append(c);
    }
    return wide;
}

} // namespace

QString stored(const QString& text)
{
    return Text::trimBlanks(text);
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

QStringList storedForms(const QString& code)
{
    const QString k = key(code);
    QStringList forms{k};
    const auto add = [&forms](const QString& form) {
        if (!forms.contains(form))
            forms << form;
    };
    if (k.contains(QLatin1Char('-'))) {
        for (const char16_t dash : dashes) {
            QString form = k;
            form.replace(QLatin1Char('-'), QChar(dash));
            add(form);
        }
    }
    add(fullWidth(k, false));
    add(fullWidth(k, true));
    return forms;
}

QString domesticNumberCore(const QString& number)
{
    QString k = key(number);
    if (k.size() >= 2 && k.left(2).compare(QLatin1String("CN"), Qt::CaseInsensitive) == 0)
        return k.mid(2).trimmed();
    return k;
}

} // namespace CatalogueCode
