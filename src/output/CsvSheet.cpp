#include "output/CsvSheet.h"

#include "common/AppError.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLocale>

#include <limits>

std::int64_t CsvSheet::maxRows() const
{
    return std::numeric_limits<std::int64_t>::max();
}

std::int64_t CsvSheet::maxColumns() const
{
    return std::numeric_limits<std::int64_t>::max();
}

void CsvSheet::begin(const GridColumns&)
{
    put(QByteArrayLiteral("\xEF\xBB\xBF"));
}

void CsvSheet::blank(int column)
{
    field(column, QByteArray());
}

void CsvSheet::integer(int column, std::int64_t value)
{
    field(column, QByteArray::number(qlonglong(value)));
}

void CsvSheet::number(int column, double value)
{
    // 'f' keeps large and small values free of exponents that some readers
    // take for text; the shortest digits give back the same double.
    field(column, QByteArray::number(value, 'f', QLocale::FloatingPointShortest));
}

namespace {

// A text a spreadsheet would read as a formula (or as the start of one): =, +,
// -, @, and TAB or CR, which some programs skip before looking for those.
bool readsAsFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    switch (text.at(0).unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    }
    return false;
}

} // namespace

void CsvSheet::text(int column, const QString& text)
{
    // A title such as =HYPERLINK(...) must not run as a formula where the file
    // is opened. Quoting does not prevent that (LibreOffice 7.4 evaluates
    // "=1+1" quoted or not); a leading apostrophe does: Excel and LibreOffice
    // then take the cell as text. LibreOffice shows the apostrophe as part of
    // the text, the visible price of safety; every other text is untouched,
    // and numbers (negative ones too) are written by number() and integer(),
    // never escaped.
    QByteArray bytes = readsAsFormula(text) ? QByteArray("'") + text.toUtf8() : text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') ||
        bytes.contains('\n')) {
        bytes.replace('"', QByteArrayLiteral("\"\""));
        bytes.prepend('"');
        bytes.append('"');
    }
    field(column, bytes);
}

void CsvSheet::endRow()
{
    m_row.append("\r\n", 2);
    put(m_row);
    m_row.clear();
}

void CsvSheet::finish() {}

void CsvSheet::field(int column, const QByteArray& bytes)
{
    if (column > 0)
        m_row.append(',');
    m_row.append(bytes);
}

void CsvSheet::put(const QByteArray& bytes)
{
    if (m_device.write(bytes) != bytes.size())
        throw AppError(QCoreApplication::translate("vedosys-cli", "Stream write error"));
}
