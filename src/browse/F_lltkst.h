// The question browser: one category's questions with the right answer ticked and the
// explanation shown, paged by hand or automatically, optionally narrowed to one question type.
#pragma once

#include "data/Query.h"
#include "view/QuestionView.h"

#include <QString>
#include <QWidget>

class AnimationView;
class FavouriteStar;
class PageNavigator;
class PictureBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// Set by the browser chooser just before it creates the browser.
inline int BrowseSortId = 0;
inline QString BrowseSortName;
// Seconds counted since automatic paging started or last turned a page.
inline int AutoSeconds = 0;

class Tlltkst : public QWidget {
    Q_OBJECT
public:
    explicit Tlltkst(QWidget* parent = nullptr);

    void ShowQuestion();
    void rbnXztClick();
    void rbnPdtClick();
    void rbnDxtClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnEndClick();
    void btnGotoClick();
    void btnAutoClick();
    void btnStopClick();
    void Timer1Timer();
    void picClick();
    void btnMainClick();
    void BitBtn6Click();

    QLabel* Image1;
    QLabel* Label3;
    QLabel* lblLic;
    QLabel* lblSort;
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLabel* Label1;
    QRadioButton* rbnXzt;
    QRadioButton* rbnPdt;
    QRadioButton* rbnDxt;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnEnd;
    QPushButton* btnGoto;
    QLineEdit* Edit2;
    QLabel* Label7;
    QPushButton* btnMain;
    QPushButton* BitBtn6;
    FavouriteStar* btnFavourite; // the question's star (收藏)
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
    QFrame* Panel3;
    QLabel* Label5;
    QLineEdit* txtS;
    QLabel* Label6;
    QPushButton* btnAuto;
    QPushButton* btnStop;
    QTimer* Timer1;
    Query q_subject;

private:
    void FormCreate();
    void buildTopRows();
    void buildQuestionPanel();
    void buildAutoBar();
    // Page keys with their hint, "语音读题", names.
    void installKeys();
    // Replaces the list by the category's questions of one type.
    void filterByType(int subType);
    void showEmptyList();
    // Places the options and the explanation of the question shown.
    void layoutQuestion();

    PageNavigator* nav_ = nullptr;
    QuestionControls controls_;
};
