#include "exchange/dxf/DxfPieces.h"

#include <QIODevice>

#include <cstring>

namespace dxf {

namespace {

// The end of the last complete line in text: after its last line end, but
// a CR in the very last byte may still be followed by its LF and does not
// count; 0 when there is none.
qsizetype AfterLastLineEnd(QByteArrayView text)
{
    qsizetype i = text.size() - 1;
    if (i >= 0 && text[i] == '\r')
        --i;
    for (; i >= 0; --i) {
        if (text[i] == '\n' || text[i] == '\r')
            return i + 1;
    }
    return 0;
}

} // namespace

bool WholeText::Next(QByteArrayView& piece)
{
    if (given_)
        return false;
    given_ = true;
    piece = text_;
    return true;
}

FilePieces::FilePieces(QIODevice& file, qsizetype pieceBytes) : file_(file)
{
    buffer_.resize(pieceBytes > 0 ? pieceBytes : 1);
}

qint64 FilePieces::TotalBytes() const
{
    return file_.size();
}

bool FilePieces::Next(QByteArrayView& piece)
{
    if (ended_ || failed_)
        return false;
    // What followed the last piece moves to the front.
    const qsizetype kept = filled_ - given_;
    if (kept > 0 && given_ > 0)
        std::memmove(buffer_.data(), buffer_.constData() + given_, static_cast<size_t>(kept));
    filled_ = kept;
    given_ = 0;
    for (;;) {
        if (filled_ == buffer_.size())
            buffer_.resize(buffer_.size() * 2); // a line longer than the piece
        const qint64 read = file_.read(buffer_.data() + filled_, buffer_.size() - filled_);
        if (read < 0) {
            failed_ = true;
            return false;
        }
        filled_ += read;
        if (read == 0 || file_.atEnd()) {
            last_ = ended_ = true;
            given_ = filled_;
            piece = QByteArrayView(buffer_.constData(), filled_);
            return true;
        }
        if (filled_ < buffer_.size())
            continue; // a short read: fill the piece first
        given_ = AfterLastLineEnd(QByteArrayView(buffer_.constData(), filled_));
        if (given_ > 0) {
            piece = QByteArrayView(buffer_.constData(), given_);
            return true;
        }
    }
}

} // namespace dxf
