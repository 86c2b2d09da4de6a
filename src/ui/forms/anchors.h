// Controls that follow a resizable window: each keeps its place and size at the
// window's design size, and as the window grows beyond it each control stretches or
// moves with the right and bottom edges as it was anchored.
#pragma once

#include <QFlags>

class QWidget;

namespace corvane::forms {

enum class Anchor {
    kStretchWidth = 1,   // the right edge follows the container's right edge
    kStretchHeight = 2,  // the bottom edge follows the container's bottom edge
    kFollowRight = 4,    // the whole control moves right with the container's right edge
    kFollowBottom = 8,   // the whole control moves down with the container's bottom edge
};
Q_DECLARE_FLAGS(Anchors, Anchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(Anchors)

// Anchors `control` to its parent; the parent's size when this is first called for it is
// its design size, and it never becomes smaller than that.
void AnchorToParent(QWidget* control, Anchors anchors);

}  // namespace corvane::forms
