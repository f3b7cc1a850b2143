#pragma once
// The seven formula texts of a node (dx, dy, distance, angle and the three
// rotation formulas), held only once one of them is set: most nodes of a
// drawing (absolute ones without rotation) have none and hold a null pointer
// instead of seven texts.
#include <QString>

#include <array>
#include <memory>

class NodeFormulas {
public:
    enum Which : int { Dx, Dy, Distance, Angle, RotationCenterX, RotationCenterY, RotationAngle, Count };

    NodeFormulas() = default;
    NodeFormulas(const NodeFormulas& other);
    NodeFormulas& operator=(const NodeFormulas& other);
    NodeFormulas(NodeFormulas&&) noexcept = default;
    NodeFormulas& operator=(NodeFormulas&&) noexcept = default;
    ~NodeFormulas() = default;

    // The text; an empty one when none is set.
    const QString& Get(Which which) const { return texts_ ? (*texts_)[which] : Empty(); }
    // An empty text on a node without texts stores nothing.
    void Set(Which which, QString text);
    void Clear(Which which);
    // Any text is held (possibly empty ones set since).
    bool Held() const { return texts_ != nullptr; }
    // Every text of the node, storing them for a change in place.
    QString& Edit(Which which);

private:
    static const QString& Empty();
    std::unique_ptr<std::array<QString, Count>> texts_;
};
