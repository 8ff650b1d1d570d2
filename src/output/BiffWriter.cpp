#include "output/BiffWriter.h"

#include "common/AppError.h"

#include <QCoreApplication>
#include <QIODevice>

#include <cstring>

namespace {

enum RecordType : std::uint16_t {
    Bof = 0x0809,
    Label = 0x0204,
    Number = 0x0203,
    Rk = 0x027E,
    Blank = 0x0201,
    Eof = 0x000A,
};

// Style (XF) index of the cells: 0 for every cell but BLANK, which uses 23.
constexpr std::uint16_t cellStyle = 0;
constexpr std::uint16_t blankStyle = 23;

void put16(unsigned char* at, std::uint16_t value)
{
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void put32(unsigned char* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void put64(unsigned char* at, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

BiffWriter::BiffWriter(QIODevice& device, int columnCount)
    : m_device(device), m_columnCount(columnCount)
{
}

void BiffWriter::writeBof()
{
    unsigned char record[12];
    put16(record, Bof);
    put16(record + 2, 8);
    put16(record + 4, 0x0000);  // version
    put16(record + 6, 0x0010);  // document type: worksheet
    put16(record + 8, 0x0000);  // build
    put16(record + 10, 0x0000); // year
    put(record, sizeof record);
}

void BiffWriter::writeLabel(const QString& text)
{
    // Header and text go out in one write; the buffer keeps its capacity
    // from cell to cell.
    constexpr int headerSize = 12;
    m_label.resize(headerSize);
    m_codec.append(text, m_label);
    const qsizetype n = m_label.size() - headerSize;
    if (n > maxLabelBytes)
        throw AppError(
            QCoreApplication::translate("vedosys-cli",
                                        "Text too long for a spreadsheet cell (row %1, column %2)")
                .arg(m_row)
                .arg(m_column));
    auto* record = reinterpret_cast<unsigned char*>(m_label.data());
    const int used = cellHeader(record, Label, std::uint16_t(8 + n), cellStyle);
    put16(record + used, std::uint16_t(n));
    put(record, m_label.size());
    advance();
}

void BiffWriter::writeNumber(double value)
{
    unsigned char record[18];
    const int used = cellHeader(record, Number, 14, cellStyle);
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof value, "IEEE double expected");
    std::memcpy(&bits, &value, sizeof bits);
    put64(record + used, bits);
    put(record, sizeof record);
    advance();
}

void BiffWriter::writeRk(std::int32_t value)
{
    Q_ASSERT(fitsRk(value));
    unsigned char record[14];
    const int used = cellHeader(record, Rk, 10, cellStyle);
    // Integer shifted left by two; bit 1 set: integer, bit 0 clear: not x100.
    // The shift is done unsigned: shifting a negative value is not portable.
    const std::uint32_t rk = (static_cast<std::uint32_t>(value) << 2) | 0x2u;
    put32(record + used, rk);
    put(record, sizeof record);
    advance();
}

void BiffWriter::writeBlank()
{
    unsigned char record[10];
    cellHeader(record, Blank, 6, blankStyle);
    put(record, sizeof record);
    advance();
}

void BiffWriter::writeEof()
{
    unsigned char record[4];
    put16(record, Eof);
    put16(record + 2, 0);
    put(record, sizeof record);
}

int BiffWriter::cellHeader(unsigned char* buffer, std::uint16_t type, std::uint16_t length,
                           std::uint16_t style) const
{
    put16(buffer, type);
    put16(buffer + 2, length);
    put16(buffer + 4, m_row);
    put16(buffer + 6, m_column);
    put16(buffer + 8, style);
    return 10;
}

void BiffWriter::put(const void* data, std::int64_t size)
{
    if (size == 0)
        return;
    if (m_device.write(static_cast<const char*>(data), size) != size)
        throw AppError(QCoreApplication::translate("vedosys-cli", "Stream write error"));
}

void BiffWriter::advance()
{
    if (m_column + 1 >= m_columnCount) {
        m_column = 0;
        ++m_row; // 16 bits: the caller keeps the row count within the format
    } else {
        ++m_column;
    }
}
