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

QFrame* sunkenPanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& fill) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, fill);
    panel->setPalette(pal);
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
