#pragma once
// The name an absolute node made at a point carries: "%4f;%4f" of its
// millimetres as platform::cformat writes it (fixed, six decimals, the exact
// binary value rounded half to even). Written through platform::toCharsFixedSix
// without parsing a format: a drawing import names a node for nearly every
// point it reads.
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace nodenames {

// x and y as "%f" gives them, joined by ';'.
QString PointName(double x, double y);
// Whether UTF-16LE bytes hold PointName of a stored position in whole
// micrometres (xUm / 1000.0, yUm / 1000.0): the name of a node made where it
// stands, which the node then need not hold.
bool IsPointNameAt(QByteArrayView utf16, int32_t xUm, int32_t yUm);

// That name as the UTF-16LE bytes a file holds, made without a text (a save
// writes one for nearly every node).
class PointNameBytes {
public:
    PointNameBytes(int32_t xUm, int32_t yUm);
    QByteArrayView View() const
    {
        return QByteArrayView(bytes_.data() + first_, static_cast<qsizetype>(bytes_.size()) - first_);
    }

    // The room a name is written into: 31 characters at most (two signs,
    // 2 × 7 digits of whole millimetres, 2 × 7 more and the ';'), and the
    // few bytes before them that writing it three digits at a time may
    // overwrite.
    static constexpr std::size_t kRoom = 72;

private:
    // Written backwards from the end.
    std::array<char, kRoom> bytes_;
    qsizetype first_ = 0;
};

} // namespace nodenames
