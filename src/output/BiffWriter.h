#pragma once

#include "output/Cp936.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

// Streams a bare BIFF worksheet: BOF, cells (LABEL, NUMBER, RK, BLANK) and
// EOF, each record written to the device as soon as it is built, so memory
// does not grow with the number of cells. All integers are little-endian.
//
// Cells take their position from a counter that starts at row 0, column 0 and
// advances after every cell, wrapping to the next row after the last column;
// the caller writes exactly `columnCount` cells per row, blanks included.
// Any failed write throws AppError("Stream write error").
class BiffWriter {
public:
    // Largest text a LABEL can carry: its record length (8 + n) is 16 bits.
    static constexpr int maxLabelBytes = 0xFFFF - 8;
    static constexpr std::int64_t minRk = -(std::int64_t(1) << 29);
    static constexpr std::int64_t maxRk = (std::int64_t(1) << 29) - 1;
    static bool fitsRk(std::int64_t value) { return value >= minRk && value <= maxRk; }

    BiffWriter(QIODevice& device, int columnCount);

    void writeBof();
    // Text in code page 936; throws AppError if it exceeds maxLabelBytes.
    void writeLabel(const QString& text);
    void writeNumber(double value);
    // Integer cell; the value must satisfy fitsRk().
    void writeRk(std::int32_t value);
    void writeBlank();
    void writeEof();

    std::uint16_t row() const { return m_row; }
    std::uint16_t column() const { return m_column; }

private:
    // Writes the 4-byte record header and the cell's row, column and style
    // into `buffer`; returns the number of bytes used (10).
    int cellHeader(unsigned char* buffer, std::uint16_t type, std::uint16_t length,
                   std::uint16_t style) const;
    void put(const void* data, std::int64_t size);
    void advance();

    QIODevice& m_device;
    Cp936 m_codec;
    QByteArray m_label; // record being built by writeLabel()
    int m_columnCount;
    std::uint16_t m_row = 0;
    std::uint16_t m_column = 0;
};
