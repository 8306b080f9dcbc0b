/*
 * Paints the grid's small images with QPainter lines and paths instead of loading pixmaps.
 * DrawGridImage picks the shape by image number. The total mark is drawn on its own, and numbers
 * outside the set draw nothing. Every other image starts from DrawBox's outline, with a tick or
 * cross lines inset 3 pixels inside it. DrawTreeMark reuses the same box and cross lines with a
 * 2-pixel inset. The painter's pen and brush are left as the helpers set them, and each
 * antialiased stroke switches antialiasing back off afterwards.
 */
#include "ui/grid/quick_list_images.h"

#include <QPainter>
#include <QPainterPath>

namespace kavelo::ui {
namespace {

void DrawBox(QPainter& painter, const QRect& box, const QColor& colour) {
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // QRect's right and bottom are inclusive, so shrinking by one keeps the 1-pixel outline inside
    // the box: a 13×13 box at 0,0 is outlined from 0 to 12.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void DrawCrossLines(QPainter& painter, const QRect& inner, bool plus) {
    // The horizontal stroke is always drawn (a minus); `plus` adds the vertical one.
    painter.drawLine(inner.left(), inner.center().y(), inner.right(), inner.center().y());
    if (plus) painter.drawLine(inner.center().x(), inner.top(), inner.center().x(), inner.bottom());
}

// A sum sign: the group row's cell holds the total of its rows.
void DrawTotalMark(QPainter& painter, const QRect& box, const QColor& colour) {
    // For a 13×13 box at 0,0 the path spans x 2.5 to 10.5 and y 1.5 to 11.5. It runs from a
    // 2-pixel hook down at the top right, along the top, in to the centre, out to the bottom left,
    // along the bottom and up a 2-pixel hook.
    const QRectF r = QRectF(box).adjusted(2.5, 1.5, -2.5, -1.5);
    QPainterPath sigma;
    sigma.moveTo(r.right(), r.top() + 2);
    sigma.lineTo(r.right(), r.top());
    sigma.lineTo(r.left(), r.top());
    sigma.lineTo(r.center().x(), r.center().y());
    sigma.lineTo(r.left(), r.bottom());
    sigma.lineTo(r.right(), r.bottom());
    sigma.lineTo(r.right(), r.bottom() - 2);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, 1.3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(sigma);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

// kTotalImage is 15, so the set is exactly 0, 1, 15, 20 and 21.
bool IsGridImage(int image) { return image == 0 || image == 1 || image == kTotalImage || image == 20 || image == 21; }

void DrawGridImage(QPainter& painter, const QRect& box, int image, const QColor& colour) {
    // Tested before IsGridImage because the total mark is drawn without the surrounding box.
    if (image == kTotalImage) return DrawTotalMark(painter, box, colour);
    if (!IsGridImage(image)) return;
    DrawBox(painter, box, colour);
    // For a 13×13 box at 0,0 the inner rect runs from 3 to 9 with centre 6,6. The tick of image 1
    // then goes from 3,6 down to 5,9 and up to 9,3.
    const QRect inner = box.adjusted(3, 3, -3, -3);
    if (image == 1) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colour, 1.6));
        painter.drawLine(QPointF(inner.left(), inner.center().y()), QPointF(inner.center().x() - 1, inner.bottom()));
        painter.drawLine(QPointF(inner.center().x() - 1, inner.bottom()), QPointF(inner.right(), inner.top()));
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else if (image == 20 || image == 21) {
        // Image 21 gets the vertical stroke (plus); image 20 stays a minus.
        DrawCrossLines(painter, inner, image == 21);
    }
}

void DrawTreeMark(QPainter& painter, const QRect& box, bool expanded, const QColor& colour) {
    DrawBox(painter, box, colour);
    // An expanded row shows a minus and a collapsed one shows a plus.
    DrawCrossLines(painter, box.adjusted(2, 2, -2, -2), !expanded);
}

}  // namespace kavelo::ui
