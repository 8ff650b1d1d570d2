// The BIFF writer with code page 936: a sheet of any width filled with text
// cells of arbitrary UTF-16 (lone surrogates, characters 936 lacks, texts too
// long for a cell), numbers of any bit pattern, integers and blanks, written
// into memory. The stream must frame into whole records that add up to its
// size, start with BOF and end with EOF, place the cells in order, and carry
// labels that read back as code page 936.
#include "BiffRecords.h"
#include "FuzzCheck.h"

#include "common/AppError.h"
#include "output/BiffWriter.h"

#include <QBuffer>
#include <QtEndian>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

using namespace BiffRecords;

struct Cell {
    std::uint16_t type;
    double number = 0;
    std::int32_t rk = 0;
    int characters = 0; // of a label: UTF-16 units with each surrogate pair counted once
};

QString someText(FuzzedDataProvider& in)
{
    const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 40);
    QString text;
    for (std::size_t i = 0; i < n && in.remaining_bytes() > 0; ++i) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            text.append(QChar(char16_t(in.ConsumeIntegralInRange(0x20, 0x7E))));
            break;
        case 1:
            text.append(QChar(char16_t(in.ConsumeIntegralInRange(0x4E00, 0x9FA5)))); // CJK
            break;
        default:
            text.append(QChar(in.ConsumeIntegral<char16_t>()));
        }
    }
    // Now and then a text long enough to reach the cell's size limit.
    if (!text.isEmpty() && in.ConsumeIntegralInRange(0, 63) == 0)
        text = text.repeated(
            in.ConsumeIntegralInRange(1, 2 * BiffWriter::maxLabelBytes / int(text.size()) + 2));
    return text;
}

int characters(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return n;
}

// Characters of a code page 936 text, or -1 when it does not decode.
int cp936Characters(const char* bytes, std::size_t size)
{
    static iconv_t cd = iconv_open("UTF-32LE", "CP936");
    FUZZ_CHECK(cd != reinterpret_cast<iconv_t>(-1));
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> out(size * 4 + 4);
    char* in = const_cast<char*>(bytes);
    std::size_t inLeft = size;
    char* at = out.data();
    std::size_t outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &at, &outLeft) == std::size_t(-1))
        return -1;
    return int((out.size() - outLeft) / 4);
}

std::uint16_t u16(const uchar* at)
{
    return qFromLittleEndian<quint16>(at);
}

void checkStream(const QByteArray& stream, const std::vector<Cell>& cells, int columns, bool ended)
{
    const auto* data = reinterpret_cast<const uchar*>(stream.constData());
    qsizetype at = 0;
    std::size_t cell = 0;
    bool first = true;
    bool sawEof = false;
    while (at < stream.size()) {
        FUZZ_CHECK(!sawEof); // nothing after EOF
        FUZZ_CHECK(stream.size() - at >= 4);
        const std::uint16_t type = u16(data + at);
        const std::uint16_t length = u16(data + at + 2);
        FUZZ_CHECK(stream.size() - at - 4 >= length);
        const uchar* body = data + at + 4;
        at += 4 + length;
        if (first) {
            FUZZ_CHECK(type == Bof && length == 8);
            first = false;
            continue;
        }
        if (type == Eof) {
            FUZZ_CHECK(length == 0);
            sawEof = true;
            continue;
        }
        FUZZ_CHECK(cell < cells.size());
        const Cell& expected = cells[cell];
        FUZZ_CHECK(type == expected.type);
        FUZZ_CHECK(length >= 6);
        FUZZ_CHECK(u16(body) == std::uint16_t(cell / columns));
        FUZZ_CHECK(u16(body + 2) == cell % columns);
        switch (type) {
        case Label: {
            FUZZ_CHECK(length >= 8 && u16(body + 6) == length - 8);
            FUZZ_CHECK(cp936Characters(reinterpret_cast<const char*>(body + 8), length - 8) ==
                       expected.characters);
            break;
        }
        case Number: {
            FUZZ_CHECK(length == 14);
            double value;
            const quint64 bits = qFromLittleEndian<quint64>(body + 6);
            std::memcpy(&value, &bits, sizeof value);
            FUZZ_CHECK(std::memcmp(&value, &expected.number, sizeof value) == 0);
            break;
        }
        case Rk: {
            FUZZ_CHECK(length == 10);
            const quint32 rk = qFromLittleEndian<quint32>(body + 6);
            FUZZ_CHECK((rk & 3u) == 2u);
            FUZZ_CHECK(std::int32_t(rk) >> 2 == expected.rk);
            break;
        }
        case Blank:
            FUZZ_CHECK(length == 6 && u16(body + 4) == 23);
            break;
        default:
            FUZZ_CHECK(false);
        }
        ++cell;
    }
    FUZZ_CHECK(at == stream.size());
    FUZZ_CHECK(!first);
    FUZZ_CHECK(cell == cells.size());
    FUZZ_CHECK(sawEof == ended);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const int columns = in.ConsumeIntegralInRange(1, 300);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BiffWriter writer(buffer, columns);
    std::vector<Cell> cells;
    writer.writeBof();
    bool refused = false;
    while (!refused && in.remaining_bytes() > 0 && cells.size() < 2000) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            const QString text = someText(in);
            try {
                writer.writeLabel(text);
            } catch (const AppError&) {
                // Refused whole: nothing of the cell reached the stream. The
                // caller gives up on the file, so the stream ends here.
                FUZZ_CHECK(text.size() > BiffWriter::maxLabelBytes / 2);
                refused = true;
                break;
            }
            cells.push_back({Label, 0, 0, characters(text)});
            break;
        }
        case 1: {
            const double value = in.ConsumeBool() ? in.ConsumeFloatingPoint<double>() : [&] {
                const auto bits = in.ConsumeIntegral<std::uint64_t>();
                double v;
                std::memcpy(&v, &bits, sizeof v);
                return v;
            }();
            writer.writeNumber(value);
            cells.push_back({Number, value, 0, 0});
            break;
        }
        case 2: {
            const auto value = std::int32_t(
                in.ConsumeIntegralInRange<std::int64_t>(BiffWriter::minRk, BiffWriter::maxRk));
            writer.writeRk(value);
            cells.push_back({Rk, 0, value, 0});
            break;
        }
        default:
            writer.writeBlank();
            cells.push_back({Blank, 0, 0, 0});
        }
    }
    if (!refused)
        writer.writeEof();
    checkStream(buffer.data(), cells, columns, !refused);
    return 0;
}
