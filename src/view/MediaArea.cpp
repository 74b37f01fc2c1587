/*
 * Places a picture box and an animation frame on the same rectangle, with the browser filling the
 * frame and both starting hidden.
 */
#include "view/MediaArea.h"

#include "view/AnimationView.h"

#include <QFrame>

MediaArea MediaArea::create(QWidget* parent, const QRect& area, PictureBox::Style style, bool clickable,
                            const char* picName) {
    MediaArea m;
    m.pic = new PictureBox(style, parent);
    m.pic->setObjectName(QLatin1String(picName));
    m.pic->setGeometry(area);
    m.pic->setClickable(clickable);
    m.group = new QFrame(parent);
    m.group->setObjectName(QStringLiteral("group"));
    m.group->setAccessibleName(QStringLiteral("试题动画"));
    // The frame takes the picture's rectangle, so when shown it covers the picture exactly.
    m.group->setGeometry(area);
    m.browser = new AnimationView(m.group);
    m.browser->setObjectName(QStringLiteral("WebBrowser1"));
    m.browser->setGeometry(0, 0, area.width(), area.height());
    m.pic->hide();
    m.group->hide();
    return m;
}
