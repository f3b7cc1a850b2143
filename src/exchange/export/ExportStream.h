#pragma once
// The bytes of an export as its writer makes them: one byte of Windows-1252
// a character ("?" for one it lacks), every "\n" as CR LF, numbers as the C
// run-time's "%d" and "%f" write them whatever the locale. They go to the
// target device in pieces of a buffer kept at one size, so that an export of
// any size holds no copy of its whole output; a stream without a device keeps
// them (Bytes()). Its bytes count as an export's output for a simulated
// limit of memory (platform/OutputMemory.h) each time the buffer passes
// them on.
#include "exchange/export/DecimalDigits.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

class QIODevice;

namespace Export {

class ExportStream {
public:
    ExportStream();
    explicit ExportStream(QIODevice& device);
    ExportStream(ExportStream&&) noexcept;
    ExportStream& operator=(ExportStream&&) noexcept;
    ~ExportStream();

    // Plain ASCII.
    ExportStream& Put(std::string_view ascii);
    // A word known when compiled (up to its first NUL), written in place
    // without a call, as most of a writer's words are.
    template <std::size_t N>
    ExportStream& Put(const char (&ascii)[N])
    {
        if constexpr (2 * N > kBufferBytes) {
            return Put(std::string_view(ascii, std::char_traits<char>::length(ascii)));
        } else {
            char* const from = Room(2 * N);
            used_ += static_cast<std::size_t>(Raw(from, ascii) - from);
            return *this;
        }
    }
    ExportStream& Put(char ascii)
    {
        char* out = Room(2);
        out[0] = ascii == '\n' ? '\r' : ascii;
        out[1] = ascii;
        used_ += ascii == '\n' ? 2 : 1;
        return *this;
    }
    // Any text, encoded.
    ExportStream& Text(QStringView text);
    // "%d".
    ExportStream& Int(long long value);
    // "%.<decimals>f" ("%f" with 6).
    ExportStream& Fixed(double value, int decimals = 6);

    // The fields with the separator between them: a floating-point number as
    // "%f", an integer as "%d", text as it is.
    template <class First, class... Rest>
    ExportStream& Fields(char separator, const First& first, const Rest&... rest)
    {
        if constexpr (Bounded<First>() && (Bounded<Rest>() && ...)) {
            // A line of numbers and words known when compiled: room for the
            // most it can take is made once, and the fields written into it.
            if (separator != '\n') {
                constexpr std::size_t most = (BoundOf<First>() + ... + BoundOf<Rest>()) + sizeof...(Rest);
                static_assert(most <= kBufferBytes);
                char* const from = Room(most);
                char* out = Raw(from, first);
                ((*out++ = separator, out = Raw(out, rest)), ...);
                used_ += static_cast<std::size_t>(out - from);
                return *this;
            }
        }
        Field(first);
        ((Put(separator), Field(rest)), ...);
        return *this;
    }

    // The parts one after another, without a separator: numbers and words
    // known when compiled, written into room made once for all of them (a
    // plotter's command and its numbers).
    template <class... Parts>
    ExportStream& Joined(const Parts&... parts)
    {
        static_assert((Bounded<Parts>() && ...));
        constexpr std::size_t most = (BoundOf<Parts>() + ...);
        static_assert(most <= kBufferBytes);
        char* const from = Room(most);
        char* out = from;
        ((out = Raw(out, parts)), ...);
        used_ += static_cast<std::size_t>(out - from);
        return *this;
    }

    // The most bytes one number takes: "%f" of the largest double is a sign,
    // 309 digits, the point and the decimals asked for (at most 20 here).
    static constexpr std::size_t kNumberBytes = 352;

    // The bytes another stream, one without a device, has gathered, put
    // after these as they are; that stream is left empty, its memory kept
    // for more. A piece of a writer's output made on another thread joins
    // the output this way.
    ExportStream& Append(ExportStream& piece);
    // Forgets what a stream without a device has gathered, keeping its memory.
    void Clear();

    // Writes what is gathered to the device; false when any write to it
    // failed. Without a device it does nothing and is true.
    [[nodiscard]] bool Finish();
    // The system's error number of the write that failed; 0 when none
    // failed or the system left none.
    int WriteError() const { return writeError_; }
    // What a stream without a device has gathered.
    const QByteArray& Bytes();

private:
    void Field(std::floating_point auto value) { Fixed(static_cast<double>(value)); }
    void Field(std::integral auto value) { Int(static_cast<long long>(value)); }
    void Field(const char* ascii) { Put(std::string_view(ascii)); }
    void Field(const QString& text) { Text(text); }

    // Fields written straight into room made for them: numbers, and words
    // whose length is known when compiled (each character at most two bytes).
    template <class T>
    static constexpr bool Bounded()
    {
        return std::is_arithmetic_v<T> || (std::is_array_v<T> && std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>);
    }
    template <class T>
    static constexpr std::size_t BoundOf()
    {
        if constexpr (std::is_array_v<T>)
            return 2 * std::extent_v<T>;
        else
            return kNumberBytes;
    }
    char* Raw(char* out, std::floating_point auto value) { return Place(out, static_cast<double>(value)); }
    static char* Raw(char* out, std::integral auto value) { return IntAt(out, static_cast<long long>(value)); }
    template <std::size_t N>
    static char* Raw(char* out, const char (&ascii)[N])
    {
        for (std::size_t i = 0; i + 1 < N && ascii[i] != '\0'; ++i) {
            if (ascii[i] == '\n')
                *out++ = '\r';
            *out++ = ascii[i];
        }
        return out;
    }
    // "%d" and "%.<decimals>f" at out, room for kNumberBytes there; the end
    // of what was written. A small whole number, as nearly every one an
    // export writes, is written inline.
    static char* IntAt(char* out, long long value)
    {
        constexpr auto small = static_cast<long long>(decimal::kSmallWhole);
        if (value > -small && value < small) [[likely]] {
            *out = '-';
            out += value < 0 ? 1 : 0;
            return decimal::Small(out, static_cast<std::uint32_t>(value < 0 ? -value : value));
        }
        return LargeIntAt(out, value);
    }
    static char* LargeIntAt(char* out, long long value);
    static char* FixedAt(char* out, double value, int decimals);

    // "%f" of a field at out, room for kNumberBytes there. The text of each
    // value written lately is kept by its bits (a line's start is most often
    // the last line's end, and its ptg and bridge width those of the line
    // before), so that a value met again is copied instead of written anew.
    char* Place(char* out, double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        Remembered& kept = remembered_[(bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRememberedBits)];
        if (kept.bits == bits && kept.length != 0) {
            std::memcpy(out, kept.text.data(), kept.text.size());
            return out + kept.length;
        }
        char* const end = FixedAt(out, value, 6);
        const auto length = static_cast<std::size_t>(end - out);
        if (length <= kept.text.size()) {
            kept.bits = bits;
            kept.length = static_cast<std::uint32_t>(length);
            // The whole of the kept text at once, bytes after the number's
            // end included (out has room for kNumberBytes): a copy of a
            // size known when compiled is two moves, not a call.
            std::memcpy(kept.text.data(), out, kept.text.size());
        }
        return end;
    }
    // One value's text, of no more than 20 bytes; a length of 0 holds none.
    struct Remembered {
        std::uint64_t bits = 0;
        std::uint32_t length = 0;
        std::array<char, 20> text{};
    };
    // A die's places repeat from copy to copy and rule to rule: of a large
    // die's, a thousand kept (32 KB, about the first-level cache) miss one in
    // thirty, where sixty-four missed one in six.
    static constexpr int kRememberedBits = 10;

    // The buffer's size: a few hundred pages, written once each and used
    // again.
    static constexpr std::size_t kBufferBytes = 256 * 1024;

    // Room for at least n more bytes in the buffer.
    char* Room(std::size_t n)
    {
        if (kBufferBytes - used_ < n)
            Drain();
        return buffer_.get() + used_;
    }
    void Drain();
    // Bytes as they are, after what the buffer holds.
    void Write(const char* bytes, std::size_t size);
    // Bytes to the device. Every few megabytes written the system is asked
    // to start writing them to the disk, so that the commit of a large
    // export waits for little more than its last part.
    void ToDevice(const char* bytes, std::size_t size);
    static constexpr qint64 kWritebackBytes = 2 * 1024 * 1024;

    QIODevice* device_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    QByteArray kept_;
    bool failed_ = false;
    int writeError_ = 0;
    qint64 written_ = 0;     // bytes given to the device
    qint64 writtenBack_ = 0; // of those, the ones the system was asked to write to the disk
    std::array<Remembered, std::size_t{1} << kRememberedBits> remembered_{};
};

} // namespace Export
