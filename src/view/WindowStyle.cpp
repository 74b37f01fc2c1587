/*
 * Helpers that build labels, buttons and sunken panels at fixed geometry, and that size and centre
 * windows. The two text-fitting helpers shrink a group of word-wrapped labels together. Each
 * records a label's first font size in the `builtPixelSize` property, so repeated calls always
 * start from that size rather than from an already shrunk one. Custom styles are created once,
 * owned by the application, and shared between widgets.
 */
#include "view/WindowStyle.h"

#include "view/QuestionView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>

namespace WindowStyle {
namespace {
// The window style with check-box indicators of a chosen size.
class IndicatorStyle : public QProxyStyle {
public:
    // The base is always Fusion, whatever the application style is, so the indicator metrics apply
    // the same way everywhere.
    explicit IndicatorStyle(int size) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), size_(size) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return size_;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int size_;
};
} // namespace

void answerCheckBox(QCheckBox* box, int indicatorSize) {
    // One style per indicator size is cached and shared by all boxes of that size.
    static QHash<int, QStyle*> styles;
    QStyle*& style = styles[indicatorSize];
    if (!style) {
        style = new IndicatorStyle(indicatorSize);
        style->setParent(QCoreApplication::instance());
    }
    box->setStyle(style);
    // the box's outline is drawn a shade darker than its window colour, the tick in its text colour
    QPalette pal = box->palette();
    pal.setColor(QPalette::Window, QColor(84, 94, 106));
    pal.setColor(QPalette::Text, Qt::black);
    box->setPalette(pal);
}

void centre(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window is centred on the screen's available area, which excludes panels such as the
        // taskbar. Without a primary screen it stays where it is.
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
    }
}

void fixAndCentre(QWidget* window, int width, int height) {
    window->setFixedSize(width, height);
    centre(window);
}

void setFont(QWidget* widget, const QString& family, int pixelSize, bool bold) {
    QFont f = widget->font();
    // An empty family keeps the widget's current family.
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
    // The size goes down one pixel per pass, and each label takes min(size, its built size). For
    // example, built sizes 19 and 17 at size 18 give 18 and 17.
    for (int size = largest; size > 0; --size) {
        bool fits = true;
        for (QLabel* l : labels) {
            if (builtSize(l) <= 0) continue;
            QFont f = l->font();
            f.setPixelSize(qMin(size, builtSize(l)));
            l->setFont(f);
            // A label with empty text never blocks a fit.
            if (!l->text().isEmpty() && l->heightForWidth(l->width()) > l->height()) fits = false;
        }
        // At `smallest`, the labels keep that size even if a text still overflows.
        if (fits || size <= smallest) return;
    }
}

int stackEvenly(std::initializer_list<QLabel*> labels, int top, int bottom, int maxGap, int minGap) {
    static const char* const kBuiltSize = "builtPixelSize";
    int largest = 0;
    for (QLabel* l : labels) {
        // Unlike `fitFontToHeight`, every label here must be non-null.
        if (!l->property(kBuiltSize).isValid()) l->setProperty(kBuiltSize, l->font().pixelSize());
        largest = qMax(largest, l->property(kBuiltSize).toInt());
    }
    for (int size = largest;; --size) {
        int lines = 0, shown = 0;
        for (QLabel* l : labels) {
            if (const int built = l->property(kBuiltSize).toInt(); built > 0) {
                QFont f = l->font();
                f.setPixelSize(qMin(size, built));
                l->setFont(f);
            }
            if (l->text().isEmpty()) continue;
            lines += l->heightForWidth(l->width());
            ++shown;
        }
        const int gap = shown > 1 ? qMin(maxGap, (bottom - top - lines) / (shown - 1)) : 0;
        // The size shrinks only while it is above 12; at 12 the labels are laid out with `minGap`
        // even if they overflow `bottom`.
        if (gap < minGap && size > 12) continue;
        int y = top;
        for (QLabel* l : labels) {
            const int height = l->text().isEmpty() ? 0 : l->heightForWidth(l->width());
            l->setGeometry(l->x(), y, l->width(), height);
            // An empty label is set to height 0 at the current y and adds no gap.
            if (height > 0) y += height + qMax(gap, minGap);
        }
        // The trailing gap is taken off, so the return value is the bottom of the last shown
        // label.
        return shown > 0 ? y - qMax(gap, minGap) : top;
    }
}

void sinkEdges(QFrame* frame) {
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    // the style's light lower and right edges vanish on the light windows: grey shades instead
    QPalette pal = frame->palette();
    // The darker and lighter greys replace the style's edge colours so all four edges show.
    pal.setColor(QPalette::Dark, kSunkenShadow);
    pal.setColor(QPalette::Light, kSunkenLight);
    frame->setPalette(pal);
}

void sink(QFrame* frame, const QColor& fill) {
    sinkEdges(frame);
    // Without auto-fill the frame would not paint its `fill` colour.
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
    // The picture label must be created before the window's other children, because later siblings
    // are stacked above it.
    image->setGeometry(0, 0, window->width(), window->height());
    image->setScaledContents(true);
    image->setPixmap(picture);
    return image;
}

} // namespace WindowStyle
