#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>
#include <zlib.h>

class QIODevice;

// Writes the objects of one PDF file in sequence into a device: numbered
// objects (a number may be reserved first and its object written later),
// streams deflated through one reused zlib stream, and at the end the
// cross-reference table and trailer. The bytes are buffered and handed to the
// device in large blocks; a refused write is remembered and ends the writing
// (the device itself reports why).
class PdfObjectWriter {
public:
    explicit PdfObjectWriter(QIODevice& device);
    ~PdfObjectWriter();
    PdfObjectWriter(const PdfObjectWriter&) = delete;
    PdfObjectWriter& operator=(const PdfObjectWriter&) = delete;

    // A new object number, to be written with beginObject() later.
    int reserve();
    // Starts object `number` ("N 0 obj"); text written until endObject() is its body.
    void beginObject(int number);
    void endObject();
    // A whole object holding `dictionary`.
    void writeObject(int number, const QByteArray& dictionary);
    // A whole stream object: `dictionary` holds the entries besides /Length
    // and /Filter, without the enclosing << >>. The data is deflated.
    void writeStream(int number, const QByteArray& dictionary, const char* data, size_t size);

    // Raw text into the current object.
    void write(const char* data, size_t size);
    void write(const QByteArray& bytes) { write(bytes.constData(), size_t(bytes.size())); }
    void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }

    // The cross-reference table and the trailer naming `root` and `info`;
    // every reserved number must have been written. False when any write failed.
    bool finish(int root, int info);
    bool failed() const { return m_failed; }

    // A text string for the document's information: UTF-16BE, in hex.
    static QByteArray textString(const QString& text);

private:
    void flush();
    void deflate(const char* data, size_t size);

    QIODevice& m_device;
    std::string m_buffer;
    long long m_written = 0;          // bytes handed to the device so far
    std::vector<long long> m_offsets; // per object number (index 0 unused); -1 until written
    std::string m_deflated;
    z_stream m_zlib{};
    bool m_zlibReady = false;
    bool m_failed = false;
};
