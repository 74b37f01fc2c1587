// The review pager behind the four review windows (exam wrong answers, practice wrong answers,
// error-prone questions, wrong-question records): a list of questions paged through with the
// right answers ticked and the explanation shown. The windows differ only in their data.
#pragma once

#include "data/Query.h"
#include "view/QuestionView.h"

#include <QFrame>
#include <QSize>
#include <QString>
#include <QWidget>

class AnimationView;
class PageNavigator;
class PictureBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct ReviewLayout {
    QString caption;
    QSize size;
    bool titleBar = true;    // an ordinary framed window; otherwise no border or title bar
    bool closeBox = true;    // with a title bar: the close box
    QString mainText;        // text of btnMain
    QString backgroundTitle; // the heading painted on the background
};

class ReviewPager : public QWidget {
    Q_OBJECT
public:
    explicit ReviewPager(const ReviewLayout& layout, QWidget* parent = nullptr);

    // Opens the list query and shows its first row ("共【n】题" from shownCount()).
    void openList(const QStringList& sql, const QVariantList& params = {});
    // Shows the current row in the answer-revealed presentation with its position.
    void ShowQuestion();
    int position() const { return q_subject.RecNo(); }
    // The number of listed questions as the window counts them.
    virtual int shownCount() const { return q_subject.RecordCount(); }

    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnEndClick();
    void btnGotoClick();

    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnEnd;
    QPushButton* btnGoto;
    QLineEdit* Edit2;
    QLabel* Label7;
    QPushButton* btnMain;
    QFrame* Panel2;
    QLabel* lblTitle;
    QLabel* lblOpta;
    QLabel* lblOptb;
    QLabel* lblOptc;
    QLabel* lbloptd;
    PictureBox* pic;
    QFrame* group;
    AnimationView* WebBrowser1;
    QLabel* lblInfo;
    Query q_subject;

protected:
    // Where a window places its own extra controls (subject choice, more buttons).
    QFrame* toolBar() const { return toolBar_; }
    PageNavigator* navigator() const { return nav_; }

private:
    QFrame* toolBar_;
    PageNavigator* nav_;
    QuestionControls controls_;
    bool shownQuestion_ = false;
};
