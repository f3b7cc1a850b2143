#pragma once
// The seven formula texts of a node (dx, dy, distance, angle and the three
// rotation formulas). A node keeps them apart (CNodePoint's part apart) only
// once one of them is set: most nodes of a drawing (absolute ones without
// rotation) have none and hold no room for them.
#include <QString>

#include <array>

class NodeFormulas {
public:
    enum Which : int { Dx, Dy, Distance, Angle, RotationCenterX, RotationCenterY, RotationAngle, Count };

    // The text; an empty one when none is set.
    const QString& Get(Which which) const { return texts_[which]; }
    // An empty text on formulas that hold none stores nothing.
    void Set(Which which, QString text);
    void Clear(Which which) { texts_[which].clear(); }
    // Any text is held (possibly empty ones set since).
    bool Held() const { return held_; }
    // A text to change in place; the formulas count as held from then on.
    QString& Edit(Which which)
    {
        held_ = true;
        return texts_[which];
    }

private:
    std::array<QString, Count> texts_;
    bool held_ = false;
};
