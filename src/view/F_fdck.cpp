/*
 * Builds the enlarge windows, each a fixed-size window that stays on top and holds a sunken
 * picture panel, a red hint and a close button. With animation, a frame holding an AnimationView
 * also lies over the middle of the picture. Tfdck reads the notes row chosen by EnlargeNoteId and
 * shows its picture. Tllfdck reads the subject row chosen by EnlargeSubId, shows its animation
 * page when that file exists, and then shows its picture. Both read inside guarded, so a database
 * error opens the error box and the window stays open.
 */
#include "view/F_fdck.h"

#include "data/F_ado.h"
#include "data/ProgramFolder.h"
#include "view/AnimationView.h"
#include "view/Guard.h"
#include "view/PictureBox.h"
#include "view/WindowAccess.h"
#include "view/WindowStyle.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

EnlargeWindow::EnlargeWindow(bool withAnimation, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("试题图片或动画放大窗口"));
    WindowStyle::fixAndCentre(this, 800, 530);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    WindowStyle::sinkEdges(Panel1);
    Panel1->setGeometry(22, 12, 756, 425);
    // The picture box fills the panel, leaving a margin of a few pixels, and scales the picture in
    // proportion around the centre.
    pic = new PictureBox({/*centred*/ true, /*proportional*/ true}, Panel1);
    pic->setObjectName(QStringLiteral("pic"));
    pic->setGeometry(4, 8, 747, 409);
    // Only Tllfdck passes true, so group and WebBrowser1 stay null in a Tfdck.
    if (withAnimation) {
        group = new QFrame(Panel1);
        group->setObjectName(QStringLiteral("group"));
        group->setGeometry(131, 102, 460, 250);
        WebBrowser1 = new AnimationView(group);
        WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
        WebBrowser1->setGeometry(0, 0, 460, 250);
    }
    Label1 = WindowStyle::label(this, "Label1",
                                QStringLiteral("继续答题请点击“关闭本窗口”按钮或点击本窗口右上角“×”位置。"),
                                22, 446, 620, 50, 16, false, Qt::red);
    Label1->setWordWrap(true);
    fdck = WindowStyle::button(this, "fdck", QStringLiteral("关闭本窗口"), 678, 486, 100, 32);
    // The close button is the only tab stop.
    WindowAccess::tabChain({fdck});
    // The click goes through guarded on this window and closes it.
    onEvent(fdck, &QPushButton::clicked, this, [this] { fdckClick(); });
}

void EnlargeWindow::showPicture(const QVariant& subpic) {
    const QString path = MediaPaths::picture(subpic);
    // An empty path, a missing file or a file the box cannot load all clear and hide the picture,
    // so no earlier picture stays on screen.
    if (!path.isEmpty() && QFileInfo(path).isFile() && pic->loadFile(path)) {
        pic->show();
    } else {
        pic->clear();
        pic->hide();
    }
}

Tfdck::Tfdck(QWidget* parent) : EnlargeWindow(false, parent) {
    setObjectName(QStringLiteral("fdck"));
    guarded(this, [this] {
        // The query is closed before it is attached and given its SQL, and closed again after the
        // one field is read, so it keeps no open result while the window is shown.
        q_note.Close();
        q_note.attach(sharedConnection());
        q_note.setSql({QStringLiteral("select * from notes where noteId=?")}, {EnlargeNoteId});
        q_note.Open();
        showPicture(q_note.field(QStringLiteral("subpic")));
        q_note.Close();
    });
}

Tllfdck::Tllfdck(QWidget* parent) : EnlargeWindow(true, parent) {
    setObjectName(QStringLiteral("llfdck"));
    guarded(this, [this] {
        q_subject.Close();
        q_subject.attach(sharedConnection());
        q_subject.setSql({QStringLiteral("select * from subject where subId=?")}, {EnlargeSubId});
        q_subject.Open();
        // The page named by the dhlj field. Only an existing file is shown; otherwise the
        // animation frame is hidden and the picture is shown alone.
        const QString page = MediaPaths::animation(q_subject.field(QStringLiteral("dhlj")), QStringLiteral(".html"));
        if (!page.isEmpty() && QFileInfo(page).isFile()) {
            WebBrowser1->showPage(page);
            group->show();
        } else {
            group->hide();
        }
        showPicture(q_subject.field(QStringLiteral("subpic")));
        // Keeps the animation frame stacked above the picture it overlaps.
        group->raise();
        q_subject.Close();
    });
}
