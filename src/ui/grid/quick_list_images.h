#pragma once
// The grid's small image set, drawn rather than loaded so it stays sharp at
// any scale: check boxes (images 0 and 1), minus and plus boxes (20 and 21),
// the total mark of group rows (15) and the tree's +/- marks.

#include <QColor>
#include <QRect>

class QPainter;

namespace kavelo::ui {

inline constexpr int kImageSize = 13;
inline constexpr int kTotalImage = 15;

// False for numbers outside the set (nothing is drawn).
bool IsGridImage(int image);
void DrawGridImage(QPainter& painter, const QRect& box, int image, const QColor& colour);
// The +/- mark in front of a row with children.
void DrawTreeMark(QPainter& painter, const QRect& box, bool expanded, const QColor& colour);

}  // namespace kavelo::ui
