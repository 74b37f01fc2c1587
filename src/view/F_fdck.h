// The enlarge windows: a question's picture (and, from practice and the browser, its
// animation page) shown large. Tfdck reads the exam paper, Tllfdck the question bank.
#pragma once

#include "data/Query.h"

#include <QWidget>

class AnimationView;
class PictureBox;
class QFrame;
class QLabel;
class QPushButton;

// Set by the exam sheet: the paper row (noteId) Tfdck shows.
inline int EnlargeNoteId = 0;
// Set by the practice sheet and the browser: the question (subId) Tllfdck shows.
inline int EnlargeSubId = 0;

class EnlargeWindow : public QWidget {
    Q_OBJECT
public:
    void fdckClick() { close(); }

    QFrame* Panel1;
    PictureBox* pic;
    QLabel* Label1;
    QPushButton* fdck;
    QFrame* group = nullptr;
    AnimationView* WebBrowser1 = nullptr;

protected:
    EnlargeWindow(bool withAnimation, QWidget* parent);
    // Loads the picture if the value names one that exists; hides the picture otherwise.
    void showPicture(const QVariant& subpic);
};

class Tfdck : public EnlargeWindow {
    Q_OBJECT
public:
    explicit Tfdck(QWidget* parent = nullptr);
    Query q_note;
};

class Tllfdck : public EnlargeWindow {
    Q_OBJECT
public:
    explicit Tllfdck(QWidget* parent = nullptr);
    Query q_subject;
};
