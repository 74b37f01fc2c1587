/*
 * A push button that shows and toggles whether a question is a favourite in the learner record on
 * the shared connection. showFor stores the question id and decides whether the button may change
 * it. toggle reads the stored state again, writes its opposite and repaints. A subid_ of 0 marks a
 * button that shows a state but does nothing.
 */
#include "view/FavouriteStar.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "record/LearnerRecord.h"
#include "view/Guard.h"
#include "view/WindowStyle.h"

FavouriteStar::FavouriteStar(QWidget* parent, int x, int y, int w, int h) : QPushButton(parent) {
    setObjectName(QStringLiteral("btnFavourite"));
    setGeometry(x, y, w, h);
    WindowStyle::setFont(this, QString(), 16, true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("收藏本题，以后可在“学习记录”里练习收藏的题目"));
    paintState(false);
    // Connected on the top-level window, so guarded shows a database error of toggle there.
    onEvent(this, &QPushButton::clicked, window(), [this] { toggle(); });
}

void FavouriteStar::paintState(bool starred) {
    setText(starred ? QStringLiteral("★ 已收藏") : QStringLiteral("☆ 收藏"));
    setAccessibleName(starred ? QStringLiteral("取消收藏") : QStringLiteral("收藏本题"));
    setStyleSheet(
        starred
            ? QStringLiteral(
                  "QPushButton { color: #b35c00; background: #fff4d6; border: 1px solid #e0a030;"
                  " border-radius: 5px; }")
            : QStringLiteral(
                  "QPushButton { color: #1a4f8f; background: white; border: 1px solid #7aa6d8;"
                  " border-radius: 5px; } QPushButton:hover { background: #eef5ff; }"));
}

void FavouriteStar::showFor(int subid) {
    subid_ = subid;
    bool starred = false;
    try {
        // A subid of 0 or less skips the database and shows the empty star.
        starred = subid > 0 && Record::isFavourite(*sharedConnection(), subid);
        if (!Record::canWrite(*sharedConnection())) subid_ = 0; // shows the star, cannot change it
    } catch (const AppError&) {
        subid_ = 0; // a bank that cannot keep favourites: the question still shows
    }
    // The button is disabled when no question is on screen, when the bank is read-only and after
    // an error.
    setEnabled(subid_ > 0);
    paintState(starred);
}

void FavouriteStar::toggle() {
    if (subid_ <= 0) return;
    // The state is read from the record, not from the button's text, so the toggle always flips
    // what is stored.
    const bool starred = !Record::isFavourite(*sharedConnection(), subid_);
    Record::setFavourite(*sharedConnection(), subid_, starred);
    paintState(starred);
}
