#pragma once
// A formula text of a node, held where it is not empty: an absolute node (a
// drawing import makes hundreds of thousands) carries seven of them, all
// empty, in a pointer each instead of a string each. Reads as a QString.
#include <QString>

#include <memory>

class NodeText {
public:
    NodeText() = default;
    NodeText(const NodeText& other) : text_(other.text_ ? std::make_unique<QString>(*other.text_) : nullptr) {}
    NodeText(NodeText&&) noexcept = default;
    NodeText& operator=(const NodeText& other)
    {
        if (this != &other)
            *this = static_cast<const QString&>(other);
        return *this;
    }
    NodeText& operator=(NodeText&&) noexcept = default;
    NodeText& operator=(const QString& text)
    {
        if (text.isEmpty())
            text_.reset();
        else if (text_)
            *text_ = text;
        else
            text_ = std::make_unique<QString>(text);
        return *this;
    }
    ~NodeText() = default;

    operator const QString&() const { return text_ ? *text_ : Empty(); }
    bool isEmpty() const { return !text_; }
    void clear() { text_.reset(); }

private:
    static const QString& Empty()
    {
        static const QString empty;
        return empty;
    }

    std::unique_ptr<QString> text_; // null for the empty text
};
