#include "exchange/export/ExportStream.h"

#include "platform/OutputMemory.h"
#include "platform/TextFile.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace Export {
namespace {

constexpr std::size_t kNumberBytes = ExportStream::kNumberBytes;
constexpr int kMostDecimals = 20;

// The decimals a place in millimetres is commonly written with, and more,
// have a fast way.
constexpr int kFastDecimals = 9;
constexpr std::uint64_t kTens[kFastDecimals + 1] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                                    1000000000};
// Below this, value · 10^decimals is within 2^-14 of its double (half its
// spacing there): every place of a die up to a kilometre across in
// micrometres, as a step-and-repeat sheet of many metres holds them.
constexpr double kFastScaled = 0x1p40;
// The nearest whole number to the double of the scaled value is that of the
// exact one unless the double lies this near a half (four times the most it
// can be off).
constexpr double kNearHalf = 0x1p-12;

// The scaled value's whole digits with Decimals of them after the point:
// the number of decimals known when compiled, so that the divisions by its
// power of ten are multiplications.
template <int Decimals>
char* WholeDigits(char* out, std::uint64_t digits)
{
    constexpr std::uint64_t unit = kTens[Decimals];
    const std::uint64_t whole = digits / unit;
    // The fast way's scaled values lie below kFastScaled: with five decimals
    // or more their whole part is always small.
    if (static_cast<std::uint64_t>(kFastScaled) / unit < decimal::kSmallWhole || whole < decimal::kSmallWhole)
        out = decimal::Small(out, static_cast<std::uint32_t>(whole));
    else
        out = std::to_chars(out, out + kNumberBytes, whole).ptr;
    if constexpr (Decimals > 0) {
        *out++ = '.';
        // Two digits at a time from the right, the odd one first, in 32 bits.
        auto rest = static_cast<std::uint32_t>(digits % unit);
        int i = Decimals;
        for (; i >= 2; i -= 2, rest /= 100)
            std::memcpy(out + i - 2, &decimal::kPairs[2 * (rest % 100)], 2);
        if (i == 1)
            out[0] = static_cast<char>('0' + rest);
        out += Decimals;
    }
    return out;
}

template <std::size_t... Decimals>
char* WholeDigitsOf(char* out, std::uint64_t digits, int decimals, std::index_sequence<Decimals...>)
{
    char* end = out;
    ((decimals == static_cast<int>(Decimals) ? (end = WholeDigits<static_cast<int>(Decimals)>(out, digits), true) : false) || ...);
    return end;
}

// The scaled value's nearest whole number, where it is certain (the value
// finite and scaled below kFastScaled, not near a half); false elsewhere.
inline bool FastDigits(double value, std::uint64_t scale, std::uint64_t& digits)
{
    const double scaled = std::abs(value) * static_cast<double>(scale);
    if (!(scaled < kFastScaled))
        return false;
    // Not negative and below 2^33: the conversion's truncation is the floor.
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    if (!(std::abs(fraction - 0.5) > kNearHalf))
        return false;
    digits = whole + (fraction > 0.5 ? 1 : 0);
    return true;
}

// "%.<decimals>f" of a finite value (as std::to_chars writes it: the exact
// value rounded half to even, a sign on a negative value that rounds to
// zero) at out; the end of what was written. The places of a die take the
// fast way: the scaled value's nearest whole number, where it is certain.
char* FixedDigits(char* out, double value, int decimals)
{
    std::uint64_t digits = 0;
    if (decimals <= kFastDecimals && FastDigits(value, kTens[decimals], digits)) {
        if (std::signbit(value))
            *out++ = '-';
        return WholeDigitsOf(out, digits, decimals, std::make_index_sequence<kFastDecimals + 1>());
    }
    return std::to_chars(out, out + kNumberBytes, value, std::chars_format::fixed, decimals).ptr;
}

} // namespace

ExportStream::ExportStream() : buffer_(std::make_unique_for_overwrite<char[]>(kBufferBytes)) {}

ExportStream::ExportStream(QIODevice& device) : ExportStream()
{
    device_ = &device;
}

ExportStream::ExportStream(ExportStream&&) noexcept = default;
ExportStream& ExportStream::operator=(ExportStream&&) noexcept = default;
ExportStream::~ExportStream() = default;

void ExportStream::Drain()
{
    if (used_ == 0)
        return;
    platform::checkOutputRoom(written_ + kept_.size() + static_cast<qint64>(used_));
    if (device_ == nullptr)
        kept_.append(buffer_.get(), static_cast<qsizetype>(used_));
    else
        ToDevice(buffer_.get(), used_);
    used_ = 0;
}

void ExportStream::ToDevice(const char* bytes, std::size_t size)
{
    if (failed_)
        return;
    errno = 0;
    if (device_->write(bytes, static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        writeError_ = errno;
        failed_ = true;
        return;
    }
    written_ += static_cast<qint64>(size);
    if (written_ - writtenBack_ >= kWritebackBytes) {
        platform::startWriteback(*device_, writtenBack_, written_ - writtenBack_);
        writtenBack_ = written_;
    }
}

void ExportStream::Write(const char* bytes, std::size_t size)
{
    if (size == 0)
        return;
    if (size <= kBufferBytes - used_) {
        std::memcpy(buffer_.get() + used_, bytes, size);
        used_ += size;
        return;
    }
    // More than the buffer has room for: what it holds, then the bytes
    // straight from where they are.
    Drain();
    if (device_ == nullptr)
        kept_.append(bytes, static_cast<qsizetype>(size));
    else
        ToDevice(bytes, size);
}

ExportStream& ExportStream::Append(ExportStream& piece)
{
    Write(piece.kept_.constData(), static_cast<std::size_t>(piece.kept_.size()));
    Write(piece.buffer_.get(), piece.used_);
    piece.Clear();
    return *this;
}

void ExportStream::Clear()
{
    kept_.resize(0);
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

char* ExportStream::LargeIntAt(char* out, long long value)
{
    return std::to_chars(out, out + kNumberBytes, value).ptr;
}

char* ExportStream::FixedAt(char* out, double value, int decimals)
{
    // "%f", the usual field, first.
    if (std::uint64_t digits = 0; decimals == 6 && FastDigits(value, kTens[6], digits)) {
        *out = '-';
        out += std::signbit(value) ? 1 : 0;
        return WholeDigits<6>(out, digits);
    }
    // As platform::cformat writes what is not a number.
    if (!std::isfinite(value)) [[unlikely]] {
        const std::string_view word = std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf");
        return std::copy(word.begin(), word.end(), out);
    }
    return FixedDigits(out, value, std::clamp(decimals, 0, kMostDecimals));
}

ExportStream& ExportStream::Int(long long value)
{
    char* out = Room(kNumberBytes);
    used_ += static_cast<std::size_t>(IntAt(out, value) - out);
    return *this;
}

ExportStream& ExportStream::Fixed(double value, int decimals)
{
    char* out = Room(kNumberBytes);
    used_ += static_cast<std::size_t>(FixedAt(out, value, decimals) - out);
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
