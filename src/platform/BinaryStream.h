#pragma once
// Little-endian binary records, read and written field by field with
// fixed-width types. The reader checks every read against the bytes left:
// a short or malformed input sets a sticky error that the caller reports; it
// never reads past the end. Once failed, every further read returns zero.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

class BinaryReader {
public:
    explicit BinaryReader(QByteArrayView data);

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    qsizetype position() const { return pos_; }
    qsizetype remaining() const { return data_.size() - pos_; }
    bool atEnd() const { return pos_ >= data_.size(); }

    // Marks the input as malformed (the first reason is kept).
    void fail(const QString& reason);

    uint8_t readUInt8();
    int16_t readInt16();
    uint16_t readUInt16();
    // The fixed-width reads of every record field are inline: a large
    // drawing reads millions of them.
    int32_t readInt32() { return static_cast<int32_t>(readUInt32()); }
    uint32_t readUInt32()
    {
        if (!need(4, "a 32-bit value"))
            return 0;
        const uint32_t v = uint32At(data_.data() + pos_);
        pos_ += 4;
        return v;
    }
    int64_t readInt64() { return static_cast<int64_t>(readUInt64()); }
    float readFloat();
    double readDouble() { return std::bit_cast<double>(readUInt64()); }
    // The next n bytes, the reader moved past them, for fixed-width fields
    // read at once with int32At and doubleAt; null, the reader failed as a
    // short read of `what` fails it, when fewer remain or it failed before.
    const char* take(qsizetype n, const char* what)
    {
        if (!need(n, what))
            return nullptr;
        const char* p = data_.data() + pos_;
        pos_ += n;
        return p;
    }
    // The bytes left, for a record whose fields are found and checked at
    // once against them: none once the reader failed. advance(n) then moves
    // past n of them (n within what rest() gave).
    QByteArrayView rest() const { return ok() ? QByteArrayView(data_.data() + pos_, remaining()) : QByteArrayView(); }
    void advance(qsizetype n) { pos_ += n; }
    // Little-endian fields at p, as the reads above decode them.
    static uint32_t uint32At(const char* p)
    {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return qFromLittleEndian(v);
    }
    static int32_t int32At(const char* p) { return static_cast<int32_t>(uint32At(p)); }
    static uint64_t uint64At(const char* p)
    {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return qFromLittleEndian(v);
    }
    static double doubleAt(const char* p) { return std::bit_cast<double>(uint64At(p)); }
    // n raw bytes; fails when n is negative or more than remain.
    QByteArray readBytes(qsizetype n);
    bool skip(qsizetype n)
    {
        if (!need(n, "bytes to skip"))
            return false;
        pos_ += n;
        return true;
    }
    // A string as the drawing files hold it: an int32 byte count followed by
    // that many bytes of UTF-16LE text. Fails on a negative or odd count or
    // one beyond the bytes left; maxChars bounds the length when given.
    QString readWString(int32_t maxChars = -1);
    // The bytes of such a string, checked as readWString checks them,
    // without the text made: empty for an empty string and on failure.
    QByteArrayView readWStringBytes(int32_t maxChars = -1);
    // Steps over `count` strings in a row when every one is empty (its byte
    // count zero) and returns true; otherwise reads nothing and returns
    // false, the strings left to readWStringBytes. Most formulas of a node
    // record are empty, and a drawing holds hundreds of thousands of nodes.
    bool skipEmptyWStrings(int count)
    {
        const qsizetype n = 4 * static_cast<qsizetype>(count);
        if (n > remaining() || !ok())
            return false;
        uint32_t any = 0;
        for (int i = 0; i < count; ++i) {
            uint32_t length;
            std::memcpy(&length, data_.data() + pos_ + 4 * i, sizeof length);
            any |= length;
        }
        if (any != 0)
            return false;
        pos_ += n;
        return true;
    }
    // The text of bytes readWStringBytes gave.
    static QString wstringText(QByteArrayView bytes);
    // An int32 count of records of at least minRecordBytes each; fails when
    // the count is negative, above maxCount, or cannot fit in what is left.
    // Returns 0 on failure.
    int32_t readCount(qsizetype minRecordBytes, int32_t maxCount = INT32_MAX)
    {
        const int32_t count = readInt32();
        // No records, the count of most lists of a record (a failed read
        // gives 0 too): nothing to check it against.
        return count == 0 ? 0 : CheckedCount(count, minRecordBytes, maxCount);
    }

private:
    uint64_t readUInt64()
    {
        if (!need(8, "a 64-bit value"))
            return 0;
        const uint64_t v = uint64At(data_.data() + pos_);
        pos_ += 8;
        return v;
    }
    // Whether n more bytes can be read; otherwise fails with what was to be
    // read. Inline: it guards every field of every record.
    bool need(qsizetype n, const char* what)
    {
        return (n >= 0 && n <= remaining() && ok()) || Short(n, what);
    }
    bool Short(qsizetype n, const char* what);
    // readCount's checks of a count other than zero just read.
    int32_t CheckedCount(int32_t count, qsizetype minRecordBytes, int32_t maxCount);

    QByteArrayView data_;
    qsizetype pos_ = 0;
    QString error_;
};

// Its bytes grow as a save's output does: a simulated limit of memory
// (platform/OutputMemory.h) stops them.
class BinaryWriter {
public:
    const QByteArray& data() const { return data_; }
    QByteArray take() { return std::move(data_); }

    void writeUInt8(uint8_t v);
    void writeInt16(int16_t v);
    void writeUInt16(uint16_t v);
    void writeInt32(int32_t v);
    void writeUInt32(uint32_t v);
    void writeInt64(int64_t v);
    void writeFloat(float v);
    void writeDouble(double v);
    void writeBytes(QByteArrayView bytes);
    // int32 byte count, then UTF-16LE text without terminator.
    void writeWString(const QString& text);

private:
    QByteArray data_;
};

} // namespace platform
