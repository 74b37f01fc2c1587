/*
 * Gives Qt's accessibility layer a Graphic-role interface for PictureBox, through a factory that
 * the box's constructor installs. Every answer is read live from the box. As a result, the name,
 * focusability, image geometry and press action follow setClickable, loadFile and clear without
 * any notification.
 */
#include "view/PictureBoxAccessible.h"

#include "view/PictureBox.h"

#include <QMetaObject>

namespace {
QAccessibleInterface* factory(const QString& className, QObject* object) {
    // The match is on the class-name string; any other object gets null and is left to Qt's other
    // factories.
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    return nullptr;
}
} // namespace

PictureBoxAccessible::PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

void PictureBoxAccessible::install() {
    // A function-local static runs its initialiser only once, so however many boxes are built, the
    // factory is registered one time.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

PictureBox* PictureBoxAccessible::box() const { return static_cast<PictureBox*>(widget()); }

QString PictureBoxAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? QStringLiteral("图片") : name;
    }
    case QAccessible::Description: return imageDescription();
    default: return QAccessibleWidget::text(t);
    }
}

QAccessible::State PictureBoxAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = box()->clickable();
    return s;
}

void* PictureBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString PictureBoxAccessible::imageDescription() const {
    if (!box()->hasPicture()) return QStringLiteral("无图片");
    return box()->clickable() ? QStringLiteral("试题配图，按回车键或空格键放大")
                              : QStringLiteral("试题配图");
}

QSize PictureBoxAccessible::imageSize() const { return box()->pictureRect().size(); }

// pictureRect is in box coordinates, whereas the image interface reports screen coordinates.
QPoint PictureBoxAccessible::imagePosition() const { return box()->mapToGlobal(box()->pictureRect().topLeft()); }

QStringList PictureBoxAccessible::actionNames() const {
    // The press action is offered only when clicking would open something, which means a clickable
    // box that holds a picture.
    return box()->clickable() && box()->hasPicture() ? QStringList{pressAction()} : QStringList{};
}

void PictureBoxAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() && box()->clickable()) emit box()->clicked();
}
