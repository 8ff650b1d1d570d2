/*
 * Walks a byte stream record by record and turns it into text lines, so a test can compare string
 * lists instead of raw bytes. describe() reads a four-byte little-endian header, type then length,
 * checks that the body fits, and picks the line by type; LABEL text goes through fromCp936() on
 * the way. A BOF, EOF, BLANK or LABEL of the wrong length, or an RK in another encoding, gets its
 * name with a question mark and the walk goes on. A header or body cut short adds TRUNCATED and
 * ends it.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <iconv.h>

// Test-side reading of a BIFF stream: one readable line per record, e.g.
// "LABEL 0,1 s0 报刊名称", "RK 1,2 s0 3", "NUMBER 1,4 s0 72.5", "BLANK 1,4 s23".
namespace BiffRecords {

// The record types of the worksheet stream, written down here from the
// format itself, apart from the writer's own table, so that a wrong code in
// the writer shows up in the tests.
enum Code : std::uint16_t {
    Bof = 0x0809,
    Label = 0x0204,
    Number = 0x0203,
    Rk = 0x027E,
    Blank = 0x0201,
    Eof = 0x000A,
};

inline QString fromCp936(const QByteArray& bytes)
{
    iconv_t cd = iconv_open("UTF-8", "CP936");
    // A CP936 character takes one or two bytes and at most three in UTF-8, so three times the
    // input always has room.
    QByteArray out(bytes.size() * 3 + 4, '\0');
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    // iconv() moves outPtr forward as it writes, which gives the real length below. An invalid or
    // half character makes it return -1, and the caller gets a marker text.
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok)
        return QStringLiteral("<bad cp936>");
    out.resize(outPtr - out.data());
    return QString::fromUtf8(out);
}

inline QStringList describe(const QByteArray& stream)
{
    QStringList lines;
    const auto* data = reinterpret_cast<const uchar*>(stream.constData());
    qsizetype at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < 4) {
            lines << QStringLiteral("TRUNCATED");
            break;
        }
        const quint16 type = qFromLittleEndian<quint16>(data + at);
        const quint16 length = qFromLittleEndian<quint16>(data + at + 2);
        const uchar* body = data + at + 4;
        // The header check above keeps this subtraction from going negative.
        if (stream.size() - at - 4 < length) {
            lines << QStringLiteral("TRUNCATED");
            break;
        }
        // Stepping on before the switch lets any case break early and still reach the next record;
        // body keeps pointing at this one.
        at += 4 + length;
        const auto cell = [&](const char* name) {
            return QStringLiteral("%1 %2,%3 s%4")
                .arg(QLatin1String(name))
                .arg(qFromLittleEndian<quint16>(body))
                .arg(qFromLittleEndian<quint16>(body + 2))
                .arg(qFromLittleEndian<quint16>(body + 4));
        };
        switch (type) {
        case Bof:
            lines << (length == 8 ? QStringLiteral("BOF") : QStringLiteral("BOF?"));
            break;
        case Eof:
            lines << (length == 0 ? QStringLiteral("EOF") : QStringLiteral("EOF?"));
            break;
        case Blank:
            lines << (length == 6 ? cell("BLANK") : QStringLiteral("BLANK?"));
            break;
        case Label: {
            const quint16 n = qFromLittleEndian<quint16>(body + 6);
            // The text length must fill the body exactly: 4 text bytes need a record length of 12.
            if (length != 8 + n) {
                lines << QStringLiteral("LABEL?");
                break;
            }
            const QByteArray text(reinterpret_cast<const char*>(body + 8), n);
            lines << cell("LABEL") + QLatin1Char(' ') + fromCp936(text);
            break;
        }
        case Number: {
            double value;
            const quint64 bits = qFromLittleEndian<quint64>(body + 6);
            std::memcpy(&value, &bits, sizeof value);
            // 17 significant digits tell any two doubles apart: 72.5 stays 72.5, but 0.1 reads
            // 0.10000000000000001.
            lines << cell("NUMBER") + QLatin1Char(' ') + QString::number(value, 'g', 17);
            break;
        }
        case Rk: {
            const quint32 rk = qFromLittleEndian<quint32>(body + 6);
            // The low two bits must be 2, a plain integer not scaled by 100. The value 3 is stored
            // as 14, and 14 >> 2 gives 3; the signed shift keeps negatives negative.
            if ((rk & 3u) != 2u) {
                lines << QStringLiteral("RK?");
                break;
            }
            lines << cell("RK") + QLatin1Char(' ') + QString::number(qint32(rk) >> 2);
            break;
        }
        default:
            lines << QStringLiteral("UNKNOWN %1").arg(type, 4, 16, QLatin1Char('0'));
        }
    }
    return lines;
}

} // namespace BiffRecords
