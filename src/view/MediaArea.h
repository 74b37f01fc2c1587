// The media area of a question display: the picture box, and the animation area with its
// browser lying over it in the same place. Both stay hidden until a question shows them.
#pragma once

#include "view/PictureBox.h"

#include <QRect>

class AnimationView;
class QFrame;

struct MediaArea {
    PictureBox* pic = nullptr;
    QFrame* group = nullptr;
    AnimationView* browser = nullptr;

    // `clickable` marks a picture whose click opens an enlarge window.
    static MediaArea create(QWidget* parent, const QRect& area, PictureBox::Style style,
                            bool clickable, const char* picName = "pic");
};
