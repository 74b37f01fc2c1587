#include "view/WindowStyle.h"

#include "view/QuestionView.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace WindowStyle {

void centre(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
}

void fixAndCentre(QWidget* window, int width, int height) {
    window->setFixedSize(width, height);
    centre(window);
}

void setFont(QWidget* widget, const QString& family, int pixelSize, bool bold) {
    QFont f = widget->font();
    if (!family.isEmpty()) f.setFamily(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    widget->setFont(f);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
              int pixelSize, bool bold, const QColor& color) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    setFont(l, QString(), pixelSize, bold);
    QuestionView::setTextColor(l, color);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h,
                    int pixelSize) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    setFont(b, QString(), pixelSize);
    return b;
}

void fitFontToHeight(std::initializer_list<QLabel*> labels, int smallest) {
    static const char* const kBuiltSize = "builtPixelSize";
    // labels sized in points (pixelSize() -1) are left as they are
    auto builtSize = [](QLabel* l) { return l ? l->property(kBuiltSize).toInt() : 0; };
    int largest = 0;
    for (QLabel* l : labels) {
        if (!l) continue;
        if (!l->property(kBuiltSize).isValid()) l->setProperty(kBuiltSize, l->font().pixelSize());
        largest = qMax(largest, builtSize(l));
    }
    for (int size = largest; size > 0; --size) {
        bool fits = true;
        for (QLabel* l : labels) {
            if (builtSize(l) <= 0) continue;
            QFont f = l->font();
            f.setPixelSize(qMin(size, builtSize(l)));
            l->setFont(f);
            if (!l->text().isEmpty() && l->heightForWidth(l->width()) > l->height()) fits = false;
        }
        if (fits || size <= smallest) return;
    }
}

void sink(QFrame* frame, const QColor& fill) {
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, fill);
    frame->setPalette(pal);
}

QFrame* sunkenPanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& fill) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    sink(panel, fill);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* background(QWidget* window, const char* name, const QPixmap& picture) {
    auto* image = new QLabel(window);
    image->setObjectName(QLatin1String(name));
    image->setGeometry(0, 0, window->width(), window->height());
    image->setScaledContents(true);
    image->setPixmap(picture);
    return image;
}

} // namespace WindowStyle
