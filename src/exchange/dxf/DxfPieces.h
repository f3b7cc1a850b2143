#pragma once
// A DXF file's text handed to the reader in pieces. A large file is read in
// pieces of whole lines through one buffer reused from piece to piece, so
// that its bytes are never all held (and their pages never all touched) at
// once; the bytes already in memory are one piece.
#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace dxf {

class Pieces {
public:
    virtual ~Pieces() = default;
    // The next piece into piece: whole lines, the last one's end included,
    // but for the last piece, which is all the text that is left; false
    // after the last piece or when the file cannot be read (Failed()).
    virtual bool Next(QByteArrayView& piece) = 0;
    // Whether the piece last handed out is the last of the text.
    virtual bool Last() const = 0;
    virtual bool Failed() const { return false; }
    // The size of the whole text (of the file from its start).
    virtual qint64 TotalBytes() const = 0;
};

// Text already in memory: one piece.
class WholeText final : public Pieces {
public:
    explicit WholeText(QByteArrayView text) : text_(text) {}
    bool Next(QByteArrayView& piece) override;
    bool Last() const override { return true; }
    qint64 TotalBytes() const override { return text_.size(); }

private:
    QByteArrayView text_;
    bool given_ = false;
};

// A file read from its current position in pieces of about pieceBytes;
// a line longer than a piece makes the buffer grow to hold it.
class FilePieces final : public Pieces {
public:
    FilePieces(QIODevice& file, qsizetype pieceBytes);
    bool Next(QByteArrayView& piece) override;
    bool Last() const override { return last_; }
    bool Failed() const override { return failed_; }
    qint64 TotalBytes() const override;

private:
    QIODevice& file_;
    QByteArray buffer_;
    qsizetype filled_ = 0; // bytes of buffer_ read
    qsizetype given_ = 0;  // bytes of buffer_ handed out in the last piece
    bool last_ = false;
    bool failed_ = false;
    bool ended_ = false;   // the last piece has been handed out
};

} // namespace dxf
