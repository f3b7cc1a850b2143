/*
 * Out-of-line parts of the little-endian reader and writer. The reader walks a view with a
 * position and a sticky error. need() guards each read, and on a short or malformed field fail
 * keeps the first reason while later reads return zero or empty, so a caller can read a whole
 * record and check ok() once. Strings are an int32 byte count followed by UTF-16LE bytes:
 * readWStringBytes checks them and wstringText makes the text. The writer appends each field
 * through Append, which grows the buffer by doubling.
 */
#include "platform/BinaryStream.h"

#include "platform/OutputMemory.h"

#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace platform {

BinaryReader::BinaryReader(QByteArrayView data) : data_(data) {}

void BinaryReader::fail(const QString& reason)
{
    // A later failure never overwrites the first reason, and an empty reason becomes a generic
    // one.
    if (error_.isEmpty())
        error_ = reason.isEmpty() ? QStringLiteral("malformed data") : reason;
}

bool BinaryReader::Short(qsizetype n, const char* what)
{
    // need's fast path also lands here once the reader has failed; false is returned without
    // building a second message.
    if (!ok())
        return false;
    // A negative n counts as short too, as readBytes(-1) would give.
    if (n < 0 || n > remaining()) {
        // pos_ is where the field would start: 3 bytes left at offset 10 reading 4 reports offset
        // 10.
        fail(QStringLiteral("unexpected end of data reading %1 at offset %2").arg(QLatin1String(what)).arg(pos_));
        return false;
    }
    return true;
}

uint8_t BinaryReader::readUInt8()
{
    if (!need(1, "a byte"))
        return 0;
    // char may be signed; the cast keeps the byte as 0 to 255.
    return static_cast<uint8_t>(data_[pos_++]);
}

int16_t BinaryReader::readInt16()
{
    return static_cast<int16_t>(readUInt16());
}

uint16_t BinaryReader::readUInt16()
{
    if (!need(2, "a 16-bit value"))
        return 0;
    const auto v = qFromLittleEndian<uint16_t>(data_.data() + pos_);
    pos_ += 2;
    return v;
}

float BinaryReader::readFloat()
{
    return std::bit_cast<float>(readUInt32());
}

QByteArray BinaryReader::readBytes(qsizetype n)
{
    if (!need(n, "bytes"))
        return QByteArray();
    QByteArray bytes(data_.data() + pos_, n);
    pos_ += n;
    return bytes;
}

namespace {

// Fails the reader for the byte count of a text just read: negative, odd or
// above maxChars characters. Apart, so that reading the texts of every
// record stays a few instructions.
[[gnu::cold]] [[gnu::noinline]] void RefuseTextLength(BinaryReader& in, int32_t bytes, int32_t maxChars)
{
    if (bytes < 0 || (bytes % 2) != 0)
        in.fail(QStringLiteral("invalid string length %1 at offset %2").arg(bytes).arg(in.position() - 4));
    else
        in.fail(QStringLiteral("string of %1 characters exceeds the limit of %2").arg(bytes / 2).arg(maxChars));
}

} // namespace

QByteArrayView BinaryReader::readWStringBytes(int32_t maxChars)
{
    const int32_t bytes = readInt32();
    if (!ok() || bytes == 0) // most texts of a node record: empty
        return {};
    // A negative maxChars means no limit. With bytes 6 and maxChars 2, 3 characters exceed 2 and
    // the text is refused.
    if (bytes < 0 || (bytes % 2) != 0 || (maxChars >= 0 && bytes / 2 > maxChars)) [[unlikely]] {
        RefuseTextLength(*this, bytes, maxChars);
        return {};
    }
    // A well-formed count can still exceed the bytes left.
    if (!need(bytes, "a string"))
        return {};
    // A view into the reader's data, not a copy, valid only while that data lives.
    const QByteArrayView text = data_.sliced(pos_, bytes);
    pos_ += bytes;
    return text;
}

QString BinaryReader::wstringText(QByteArrayView bytes)
{
    // An empty text stays without storage of its own.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    if (!bytes.isEmpty()) {
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            // On a little-endian host the file's bytes are QChar's memory layout. Copying
            // bytes.size() bytes fills the size()/2 characters exactly when the count is even, as
            // readWStringBytes ensures.
            std::memcpy(text.data(), bytes.data(), static_cast<size_t>(bytes.size()));
        } else {
            for (qsizetype i = 0; i < bytes.size() / 2; ++i)
                text[i] = QChar(qFromLittleEndian<uint16_t>(bytes.data() + 2 * i));
        }
    }
    return text;
}

QString BinaryReader::readWString(int32_t maxChars)
{
    const QByteArrayView bytes = readWStringBytes(maxChars);
    // On failure this returns a null string rather than an empty one.
    if (!ok())
        return QString();
    return wstringText(bytes);
}

int32_t BinaryReader::CheckedCount(int32_t count, qsizetype minRecordBytes, int32_t maxCount)
{
    if (!ok())
        return 0;
    if (count < 0 || count > maxCount) {
        fail(QStringLiteral("invalid count %1 at offset %2").arg(count).arg(pos_ - 4));
        return 0;
    }
    // Dividing avoids the overflow of count times minRecordBytes: with 100 bytes left and 8 per
    // record, 12 fit and 13 fail.
    if (minRecordBytes > 0 && static_cast<qsizetype>(count) > remaining() / minRecordBytes) {
        fail(QStringLiteral("count %1 at offset %2 exceeds the data left").arg(count).arg(pos_ - 4));
        return 0;
    }
    return count;
}

namespace {

void Append(QByteArray& data, const char* bytes, qsizetype n)
{
    // A field of a few bytes at a time: grown by doubling and copied in,
    // cheaper than the general insertion of QByteArray::append.
    if (n <= 0)
        return;
    const qsizetype at = data.size();
    if (data.capacity() - at < n) {
        // Capacity 16, size 14 and n 4 give room max(32, 18) = 32.
        const qsizetype room = std::max<qsizetype>(2 * data.capacity(), at + n);
        checkOutputRoom(room);
        data.reserve(room);
    }
    // Within the reserved capacity, so the resize does not reallocate.
    data.resize(at + n);
    std::memcpy(data.data() + at, bytes, static_cast<size_t>(n));
}

} // namespace

void BinaryWriter::writeUInt8(uint8_t v)
{
    const char b = static_cast<char>(v);
    Append(data_, &b, 1);
}

void BinaryWriter::writeInt16(int16_t v)
{
    writeUInt16(static_cast<uint16_t>(v));
}

void BinaryWriter::writeUInt16(uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    Append(data_, b, 2);
}

void BinaryWriter::writeInt32(int32_t v)
{
    writeUInt32(static_cast<uint32_t>(v));
}

void BinaryWriter::writeUInt32(uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    Append(data_, b, 4);
}

void BinaryWriter::writeInt64(int64_t v)
{
    char b[8];
    qToLittleEndian(v, b);
    Append(data_, b, 8);
}

void BinaryWriter::writeFloat(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    writeUInt32(bits);
}

void BinaryWriter::writeDouble(double v)
{
    int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    writeInt64(bits);
}

void BinaryWriter::writeBytes(QByteArrayView bytes)
{
    Append(data_, bytes.data(), bytes.size());
}

void BinaryWriter::writeWString(const QString& text)
{
    // The count is in bytes: 3 characters write 6.
    writeInt32(static_cast<int32_t>(text.size() * 2));
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // The text's own UTF-16 is the file's: one append.
        Append(data_, reinterpret_cast<const char*>(text.constData()), text.size() * 2);
    } else {
        // Each character goes through writeUInt16, which stores it little-endian.
        for (QChar c : text)
            writeUInt16(c.unicode());
    }
}

} // namespace platform
