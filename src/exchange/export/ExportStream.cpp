#include "exchange/export/ExportStream.h"

#include "platform/TextFile.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace Export {
namespace {

// The buffer's size: a few hundred pages, written once each and used again.
constexpr std::size_t kBufferBytes = 256 * 1024;
// The most one number takes: "%f" of the largest double is a sign, 309
// digits, the point and the decimals asked for (at most 20 here).
constexpr std::size_t kNumberBytes = 352;
constexpr int kMostDecimals = 20;

} // namespace

ExportStream::ExportStream() : buffer_(std::make_unique<char[]>(kBufferBytes)) {}

ExportStream::ExportStream(QIODevice& device) : ExportStream()
{
    device_ = &device;
}

ExportStream::ExportStream(ExportStream&&) noexcept = default;
ExportStream& ExportStream::operator=(ExportStream&&) noexcept = default;
ExportStream::~ExportStream() = default;

char* ExportStream::Room(std::size_t n)
{
    if (kBufferBytes - used_ < n)
        Drain();
    return buffer_.get() + used_;
}

void ExportStream::Drain()
{
    if (used_ == 0)
        return;
    if (device_ == nullptr)
        kept_.append(buffer_.get(), static_cast<qsizetype>(used_));
    else if (!failed_ && device_->write(buffer_.get(), static_cast<qint64>(used_)) != static_cast<qint64>(used_))
        failed_ = true;
    used_ = 0;
}

ExportStream& ExportStream::Put(std::string_view ascii)
{
    while (!ascii.empty()) {
        // Each byte takes at most two (a line feed after its carriage return).
        const std::size_t piece = std::min(ascii.size(), kBufferBytes / 2);
        char* out = Room(2 * piece);
        char* const from = out;
        for (std::size_t i = 0; i < piece; ++i) {
            if (ascii[i] == '\n')
                *out++ = '\r';
            *out++ = ascii[i];
        }
        used_ += static_cast<std::size_t>(out - from);
        ascii.remove_prefix(piece);
    }
    return *this;
}

ExportStream& ExportStream::Text(QStringView text)
{
    const QByteArray bytes = platform::encodeWindows1252(text.toString());
    return Put(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

ExportStream& ExportStream::Int(long long value)
{
    char* out = Room(kNumberBytes);
    used_ += static_cast<std::size_t>(std::to_chars(out, out + kNumberBytes, value).ptr - out);
    return *this;
}

ExportStream& ExportStream::Fixed(double value, int decimals)
{
    // As platform::cformat writes what is not a number.
    if (std::isnan(value))
        return Put(std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value))
        return Put(value < 0 ? "-inf" : "inf");
    char* out = Room(kNumberBytes);
    const auto written = std::to_chars(out, out + kNumberBytes, value, std::chars_format::fixed,
                                       std::clamp(decimals, 0, kMostDecimals));
    used_ += static_cast<std::size_t>(written.ptr - out);
    return *this;
}

const QByteArray& ExportStream::Bytes()
{
    Drain();
    return kept_;
}

bool ExportStream::Finish()
{
    Drain();
    return !failed_;
}

} // namespace Export
