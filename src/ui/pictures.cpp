#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace corvane::ui::pictures {

namespace {

// Text drawn on the pictures: bold, sized in pixels so it fits the picture at any dpi.
QFont BoldFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

// Draws on a transparent square canvas of `size` pixels with antialiasing on.
template <class Draw>
QPixmap Canvas(int size, Draw draw) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

void TableWindow(QPainter& p, const QRect& frame, const QColor& title) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(frame);
    p.fillRect(QRect(frame.left() + 1, frame.top() + 1, frame.width() - 1, 4), title);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    for (int y = frame.top() + 8; y < frame.bottom(); y += 4) {
        p.drawLine(frame.left() + 2, y, frame.right() - 2, y);
    }
    for (int x = frame.left() + frame.width() / 3; x < frame.right(); x += frame.width() / 3) {
        p.drawLine(x, frame.top() + 6, x, frame.bottom() - 1);
    }
}

void Door(QPainter& p, int size) {
    const double s = size / 32.0;
    p.scale(s, s);
    p.setPen(QPen(QColor(64, 40, 16), 1.2));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(8, 3, 14, 26));  // the dark doorway
    QPolygonF leaf;
    leaf << QPointF(8, 3) << QPointF(16, 6) << QPointF(16, 31) << QPointF(8, 29);
    p.setBrush(QColor(176, 112, 48));
    p.drawPolygon(leaf);  // the door leaf swung open
    p.setBrush(QColor(240, 200, 40));
    p.drawEllipse(QPointF(14, 17), 1.2, 1.2);
    p.resetTransform();
}

void Arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& colour, double w) {
    p.setPen(QPen(colour, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF dir = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-dir.y(), dir.x());
    QPolygonF head;
    head << to + dir * 2 << to - dir * 4 + normal * 3.5 << to - dir * 4 - normal * 3.5;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

void ExclamationMark(QPainter& p, const QPointF& centre, double r) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 220, 0));
    QPolygonF triangle;
    triangle << centre + QPointF(0, -r) << centre + QPointF(r, r * 0.8)
             << centre + QPointF(-r, r * 0.8);
    p.drawPolygon(triangle);
    p.setPen(QPen(Qt::black, r / 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(0, -r * 0.45), centre + QPointF(0, r * 0.25));
    p.drawPoint(centre + QPointF(0, r * 0.55));
}

void Rings(QPainter& p, int size, int rings) {
    const QPointF centre(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < rings; ++i) {
        const double r = size / 2.0 * (rings - i) / rings - 0.5;
        p.setBrush(i % 2 == 0 ? QColor(208, 16, 16) : QColor(255, 216, 0));
        p.drawEllipse(centre, r, r);
    }
}

}  // namespace

QPixmap CheckMark() {
    return Canvas(32, [](QPainter& p) {
        QPainterPath tick;
        tick.moveTo(5, 17);
        tick.lineTo(12, 25);
        tick.lineTo(27, 6);
        p.setPen(QPen(Qt::black, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    });
}

QPixmap TwoTableWindows() {
    return Canvas(32, [](QPainter& p) {
        TableWindow(p, QRect(2, 3, 19, 16), QColor(0, 0, 128));
        TableWindow(p, QRect(10, 12, 19, 16), QColor(0, 0, 128));
    });
}

QPixmap Dynamite() {
    return Canvas(32, [](QPainter& p) {
        p.translate(16, 18);
        p.rotate(-30);
        p.setPen(QPen(QColor(96, 0, 0), 1));
        p.setBrush(QColor(200, 24, 24));
        p.drawRoundedRect(QRectF(-5, -9, 10, 20), 2, 2);
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(-5, -4), QPointF(5, -4));
        p.drawLine(QPointF(-5, 6), QPointF(5, 6));
        p.setPen(QPen(QColor(80, 60, 40), 1.5));
        p.drawLine(QPointF(0, -9), QPointF(2, -14));
        p.resetTransform();
        // The burning tip of the fuse.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 160, 0));
        p.drawEllipse(QPointF(13, 3.5), 3.2, 3.2);
        p.setBrush(QColor(255, 240, 80));
        p.drawEllipse(QPointF(13, 3.5), 1.5, 1.5);
    });
}

QPixmap SqlPlus() {
    return Canvas(32, [](QPainter& p) {
        p.setFont(BoldFont(QStringLiteral("Liberation Sans"), 12));
        p.setPen(Qt::black);
        p.drawText(QRect(0, 14, 32, 16), Qt::AlignCenter, QStringLiteral("SQL"));
        p.setPen(QPen(QColor(0, 0, 224), 3));
        p.drawLine(QPointF(16, 2), QPointF(16, 13));
        p.drawLine(QPointF(10.5, 7.5), QPointF(21.5, 7.5));
    });
}

QPixmap QuestionMark() {
    return Canvas(32, [](QPainter& p) {
        const QFont font = BoldFont(QStringLiteral("Liberation Serif"), 30);
        QPainterPath mark;
        mark.addText(7, 27, font, QStringLiteral("?"));
        p.setPen(QPen(QColor(96, 72, 0), 1));
        p.setBrush(QColor(255, 224, 0));
        p.drawPath(mark);
    });
}

QPixmap ExitFace() {
    return Canvas(32, [](QPainter& p) {
        p.setPen(QPen(QColor(64, 64, 64), 1));
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(QRect(2, 6, 27, 19));
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(3, 7, 28, 7);
        p.drawLine(3, 7, 3, 24);
        p.setFont(BoldFont(QStringLiteral("Liberation Sans"), 10));
        p.setPen(QColor(208, 0, 0));
        p.drawText(QRect(2, 6, 28, 20), Qt::AlignCenter, QStringLiteral("EXIT"));
    });
}

QPixmap FormSheet() {
    return Canvas(32, [](QPainter& p) {
        p.setPen(QPen(QColor(96, 96, 96), 1));
        p.setBrush(QColor(232, 232, 232));
        p.drawRect(QRect(4, 1, 22, 29));
        p.setPen(QPen(QColor(128, 128, 128), 1));
        for (int y = 5; y < 24; y += 5) {
            p.drawLine(7, y, 13, y);
            p.drawRect(QRect(15, y - 2, 8, 3));
        }
        ExclamationMark(p, QPointF(22, 24), 6);
    });
}

QPixmap Window32() {
    return Canvas(32, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRect(3, 2, 26, 20));
        p.fillRect(QRect(4, 3, 25, 4), QColor(0, 0, 128));
        p.setFont(BoldFont(QStringLiteral("Liberation Sans"), 11));
        p.setPen(QColor(0, 0, 224));
        p.drawText(QRect(3, 7, 26, 15), Qt::AlignCenter, QStringLiteral("32"));
        p.fillRect(QRect(2, 23, 8, 7), QColor(208, 0, 0));
        p.fillRect(QRect(12, 25, 8, 6), QColor(0, 160, 0));
        p.fillRect(QRect(22, 23, 8, 7), QColor(255, 200, 0));
    });
}

QPixmap DocumentExclamation() {
    return Canvas(32, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRect(2, 3, 24, 22));
        p.fillRect(QRect(3, 4, 23, 4), QColor(0, 0, 128));
        p.setPen(QPen(QColor(128, 128, 128), 1));
        for (int y = 11; y < 24; y += 3) p.drawLine(5, y, 17, y);
        ExclamationMark(p, QPointF(22, 22), 8);
    });
}

QPixmap OpenDoorArrow() {
    return Canvas(32, [](QPainter& p) {
        Door(p, 32);
        Arrow(p, QPointF(17, 17), QPointF(29, 17), QColor(0, 64, 208), 2.5);
    });
}

QPixmap OpenDoor() {
    return Canvas(32, [](QPainter& p) { Door(p, 32); });
}

QPixmap OpenFolder() {
    return Canvas(32, [](QPainter& p) {
        p.setPen(QPen(QColor(128, 96, 0), 1));
        p.setBrush(QColor(224, 176, 32));
        QPolygonF back;
        back << QPointF(3, 8) << QPointF(11, 8) << QPointF(13, 11) << QPointF(25, 11)
             << QPointF(25, 26) << QPointF(3, 26);
        p.drawPolygon(back);
        p.setBrush(QColor(255, 224, 64));
        QPolygonF front;
        front << QPointF(7, 15) << QPointF(30, 15) << QPointF(25, 26) << QPointF(3, 26);
        p.drawPolygon(front);
    });
}

QPixmap SmallDoorArrow() {
    return Canvas(16, [](QPainter& p) {
        Door(p, 16);
        Arrow(p, QPointF(8.5, 8.5), QPointF(14, 8.5), QColor(0, 64, 208), 1.5);
    });
}

QPixmap ApplicationIcon(int size) {
    return Canvas(size, [size](QPainter& p) { Rings(p, size, 5); });
}

QIcon TargetIcon() { return QIcon(ApplicationIcon(32)); }

QIcon RingsIcon() {
    return QIcon(Canvas(32, [](QPainter& p) {
        Rings(p, 32, 3);
        p.setPen(QPen(QColor(96, 0, 0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 15, 15);
    }));
}

QPixmap MottledTexture() {
    QImage image(256, 256, QImage::Format_RGB32);
    // A fixed seed: the same texture at every start, and in every screenshot.
    QRandomGenerator random(1997);
    std::vector<double> field(256 * 256);
    for (double& v : field) v = random.bounded(1.0);
    // A few box-blur passes on a wrapping grid turn the noise into soft mottling.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<double> next(field.size());
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                double sum = 0;
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        sum += field[static_cast<std::size_t>(((y + dy) & 255) * 256 +
                                                              ((x + dx) & 255))];
                    }
                }
                next[static_cast<std::size_t>(y * 256 + x)] = sum / 25.0;
            }
        }
        field.swap(next);
    }
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double v = (field[static_cast<std::size_t>(y * 256 + x)] - 0.5) * 6.0;
            const int shade = std::clamp(static_cast<int>(60 + v * 40), 20, 110);
            image.setPixel(x, y, qRgb(shade / 4, shade * 3 / 4, shade));
        }
    }
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_Indexed8));
}

}  // namespace corvane::ui::pictures
