/*
 * Shows one picture, scaled and placed by static arithmetic. loadFile decodes the file and sets
 * stretch_ from the file's byte size. placement then chooses the rectangle from that flag and the
 * Style, and paintEvent draws the pixmap smoothed into that rectangle. A mouse click, or Enter or
 * Space when the box is clickable, emits clicked; the accessibility class can also raise that
 * signal.
 */
#include "view/PictureBox.h"

#include "data/ProgramFolder.h"

#include "view/PictureBoxAccessible.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(Style style, QWidget* parent) : QWidget(parent), style_(style) {
    PictureBoxAccessible::install();
    setAccessibleName(QStringLiteral("试题图片"));
}

void PictureBox::setClickable(bool clickable) {
    clickable_ = clickable;
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(clickable ? QStringLiteral("点击放大") : QString());
}

bool PictureBox::loadFile(const QString& path) {
    QImageReader reader(path);
    // The format is judged from the file's bytes, so a picture with a wrong extension still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    pixmap_ = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    stretch_ = FileSizeOf(path) > kStretchAboveBytes;
    update();
    return !pixmap_.isNull();
}

void PictureBox::clear() {
    pixmap_ = QPixmap();
    stretch_ = false;
    update();
}

QSize PictureBox::fit(QSize picture, QSize box) {
    // The 64-bit intermediates keep products such as box width times picture height from
    // overflowing int before the division.
    const qint64 w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return {};
    qint64 width, height;
    // For a landscape picture, fill the width first and fall back to the height if the result is
    // too tall. A 400×200 picture in a 300×300 box becomes 300×150.
    if (w > h) {
        width = box.width();
        height = box.width() * h / w;
        if (height > box.height()) {
            height = box.height();
            width = box.height() * w / h;
        }
    } else {
        height = box.height();
        width = box.height() * w / h;
        if (width > box.width()) {
            width = box.width();
            height = box.width() * h / w;
        }
    }
    return QSize(int(width), int(height));
}

QRect PictureBox::placement(QSize picture, QSize box, bool stretch, Style style) {
    if (picture.isEmpty()) return {};
    QSize size = picture;
    if (stretch) {
        size = style.proportional ? fit(picture, box) : box;
    } else if (style.proportional && (picture.width() > box.width() || picture.height() > box.height())) {
        size = fit(picture, box);
    }
    // Stretched pictures are always centred; in a 300×300 box, a fitted 300×150 lands at (0, 75).
    if (!style.centred && !stretch) return QRect(QPoint(0, 0), size);
    return QRect(QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!pixmap_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Without the clip, an unshrunk picture larger than the box would paint outside it.
        p.setClipRect(rect());
        p.drawPixmap(pictureRect(), pixmap_);
    }
    if (hasFocus()) {
        // the same focus frame as the answer grid's
        p.setPen(QPen(QColor(0, 90, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (clickable_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the box, so a press dragged off the box does not count as a
    // click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}
