#pragma once
// The bytes of an export as its writer makes them: one byte of Windows-1252
// a character ("?" for one it lacks), every "\n" as CR LF, numbers as the C
// run-time's "%d" and "%f" write them whatever the locale. They go to the
// target device in pieces of a buffer kept at one size, so that an export of
// any size holds no copy of its whole output; a stream without a device keeps
// them (Bytes()).
#include <QByteArray>
#include <QStringView>

#include <concepts>
#include <memory>
#include <string_view>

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
        Field(first);
        ((Put(separator), Field(rest)), ...);
        return *this;
    }

    // Writes what is gathered to the device; false when any write to it
    // failed. Without a device it does nothing and is true.
    [[nodiscard]] bool Finish();
    // What a stream without a device has gathered.
    const QByteArray& Bytes();

private:
    void Field(std::floating_point auto value) { Fixed(static_cast<double>(value)); }
    void Field(std::integral auto value) { Int(static_cast<long long>(value)); }
    void Field(const char* ascii) { Put(std::string_view(ascii)); }
    void Field(const QString& text) { Text(text); }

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

    QIODevice* device_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    QByteArray kept_;
    bool failed_ = false;
};

} // namespace Export
