#include "print/PdfObjectWriter.h"

#include <QIODevice>
#include <algorithm>
#include <cstdio>

namespace {
constexpr size_t kBlock = 1 << 16;
// Level 1: the content streams are short runs of operators and glyph ids that
// deflate nearly as well at the fastest level (see bench/bench_pdfwriters.cpp).
constexpr int kLevel = 1;
} // namespace

PdfObjectWriter::PdfObjectWriter(QIODevice& device) : m_device(device)
{
    m_buffer.reserve(2 * kBlock);
    m_offsets.push_back(0);
    // The binary comment tells transfer programs the file is not plain text.
    write(std::string("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    m_zlibReady = deflateInit(&m_zlib, kLevel) == Z_OK;
    if (!m_zlibReady)
        m_failed = true;
}

PdfObjectWriter::~PdfObjectWriter()
{
    if (m_zlibReady)
        deflateEnd(&m_zlib);
}

int PdfObjectWriter::reserve()
{
    m_offsets.push_back(-1);
    return int(m_offsets.size()) - 1;
}

void PdfObjectWriter::write(const char* data, size_t size)
{
    m_buffer.append(data, size);
    if (m_buffer.size() >= kBlock)
        flush();
}

void PdfObjectWriter::flush()
{
    if (m_buffer.empty())
        return;
    if (!m_failed) {
        const qint64 n = m_device.write(m_buffer.data(), qint64(m_buffer.size()));
        if (n != qint64(m_buffer.size()))
            m_failed = true;
    }
    m_written += qint64(m_buffer.size());
    m_buffer.clear();
}

void PdfObjectWriter::beginObject(int number)
{
    m_offsets.at(size_t(number)) = m_written + qint64(m_buffer.size());
    char head[32];
    const int n = std::snprintf(head, sizeof head, "%d 0 obj\n", number);
    write(head, size_t(n));
}

void PdfObjectWriter::endObject()
{
    write(std::string("\nendobj\n"));
}

void PdfObjectWriter::writeObject(int number, const QByteArray& dictionary)
{
    beginObject(number);
    write(dictionary);
    endObject();
}

void PdfObjectWriter::deflate(const char* data, size_t size)
{
    m_deflated.resize(deflateBound(&m_zlib, uLong(size)) + 16);
    m_zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    m_zlib.avail_in = uInt(size);
    m_zlib.next_out = reinterpret_cast<Bytef*>(m_deflated.data());
    m_zlib.avail_out = uInt(m_deflated.size());
    const int result = ::deflate(&m_zlib, Z_FINISH);
    if (result != Z_STREAM_END)
        m_failed = true;
    m_deflated.resize(m_deflated.size() - m_zlib.avail_out);
    deflateReset(&m_zlib); // the next stream reuses the compressor's memory
}

void PdfObjectWriter::writeStream(int number, const QByteArray& dictionary, const char* data,
                                  size_t size)
{
    if (m_zlibReady)
        deflate(data, size);
    beginObject(number);
    char length[64];
    const int n =
        std::snprintf(length, sizeof length, "/Length %zu /Filter /FlateDecode", m_deflated.size());
    write(std::string("<<"));
    write(dictionary);
    write(length, size_t(n));
    write(std::string(">>\nstream\n"));
    write(m_deflated);
    write(std::string("\nendstream"));
    endObject();
}

bool PdfObjectWriter::finish(int root, int info)
{
    const long long xref = m_written + qint64(m_buffer.size());
    char line[64];
    int n = std::snprintf(line, sizeof line, "xref\n0 %zu\n", m_offsets.size());
    write(line, size_t(n));
    write(std::string("0000000000 65535 f \n"));
    for (size_t i = 1; i < m_offsets.size(); ++i) {
        if (m_offsets[i] < 0) // a reserved object never written: not a whole file
            m_failed = true;
        n = std::snprintf(line, sizeof line, "%010lld 00000 n \n", std::max(0LL, m_offsets[i]));
        write(line, size_t(n));
    }
    n = std::snprintf(line, sizeof line, "trailer\n<</Size %zu /Root %d 0 R /Info %d 0 R>>\n",
                      m_offsets.size(), root, info);
    write(line, size_t(n));
    n = std::snprintf(line, sizeof line, "startxref\n%lld\n%%%%EOF\n", xref);
    write(line, size_t(n));
    flush();
    return !m_failed;
}

QByteArray PdfObjectWriter::textString(const QString& text)
{
    QByteArray hex("<FEFF");
    for (const QChar c : text) {
        char unit[5];
        std::snprintf(unit, sizeof unit, "%04X", unsigned(c.unicode()));
        hex.append(unit, 4);
    }
    hex.append('>');
    return hex;
}
