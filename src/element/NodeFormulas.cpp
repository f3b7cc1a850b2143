#include "element/NodeFormulas.h"

#include <utility>

NodeFormulas::NodeFormulas(const NodeFormulas& other)
    : texts_(other.texts_ ? std::make_unique<std::array<QString, Count>>(*other.texts_) : nullptr)
{
}

NodeFormulas& NodeFormulas::operator=(const NodeFormulas& other)
{
    if (&other != this)
        texts_ = other.texts_ ? std::make_unique<std::array<QString, Count>>(*other.texts_) : nullptr;
    return *this;
}

const QString& NodeFormulas::Empty()
{
    static const QString empty;
    return empty;
}

void NodeFormulas::Set(Which which, QString text)
{
    if (texts_ == nullptr && text.isEmpty())
        return;
    Edit(which) = std::move(text);
}

void NodeFormulas::Clear(Which which)
{
    if (texts_ != nullptr)
        (*texts_)[which].clear();
}

QString& NodeFormulas::Edit(Which which)
{
    if (texts_ == nullptr)
        texts_ = std::make_unique<std::array<QString, Count>>();
    return (*texts_)[which];
}
