// The sequential practice sheet: one category's questions in the bank's order, every answer
// recorded in Exercise and counted when the learner ends the practice.
#pragma once

#include "data/Query.h"
#include "record/LearnerRecord.h"
#include "view/QuestionView.h"

#include <QString>
#include <QWidget>

class AnimationView;
class FavouriteStar;
class PageNavigator;
class PictureBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Set by the category chooser just before it creates the sheet.
inline int PracticeSortId = 0;
inline QString PracticeSortName;
// The type of the question on screen (1 true/false, 2 single choice, 3 multiple choice).
inline int CurSubType = 0;

// What the sheet practises: one category (PracticeSortId), the mistakes book or the favourites.
enum class PracticeSource { Category, MistakeBook, Favourites };

class Tsxlxst : public QWidget {
    Q_OBJECT
public:
    explicit Tsxlxst(QWidget* parent = nullptr, PracticeSource source = PracticeSource::Category);
    PracticeSource source() const { return source_; }

    void ShowQuestion();
    // Stores the answer of an answer button by its caption ("A" … "D", "√", "X").
    void SaveAnswer(const QString& caption);
    // Stores the ticked boxes of a multiple-choice question after the learner clicked one.
    void SaveCheckedAnswer(const QString& letter);

    // The answer buttons store their caption; the check boxes store the ticked letters.
    void btnOptAClick() { btnOptClick(0); }
    void btnOptBClick() { btnOptClick(1); }
    void btnOptCClick() { btnOptClick(2); }
    void btnOptDClick() { btnOptClick(3); }
    void chkOptAClick() { chkOptClick(0); }
    void chkOptBClick() { chkOptClick(1); }
    void chkOptCClick() { chkOptClick(2); }
    void chkOptDClick() { chkOptClick(3); }
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnEndClick();
    void BitBtn2Click();
    void picClick();
    void BitBtn1Click();

    QLabel* Image1;
    QLabel* Label3;
    QLabel* lblLic;
    QLabel* lblSort;
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QFrame* Panel2;
    QLabel* lblTitle;
    QLabel* lblOpta;
    QLabel* lblOptb;
    QLabel* lblOptc;
    QLabel* lbloptd;
    QCheckBox* chkOptA;
    QCheckBox* chkOptB;
    QCheckBox* chkOptC;
    QCheckBox* chkOptD;
    PictureBox* pic;
    QFrame* group;
    AnimationView* WebBrowser1;
    QFrame* Panel3;
    QLabel* Label8;
    QLabel* lblAnswer;
    QLabel* Label7;
    QPushButton* btnOptA;
    QPushButton* btnOptB;
    QPushButton* btnOptC;
    QPushButton* btnOptD;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnEnd;
    QPushButton* BitBtn2;
    QLineEdit* Edit2;
    QLabel* Label2;
    QPushButton* BitBtn1;
    FavouriteStar* btnFavourite; // the question's star (收藏)
    Query q_subject;
    Query q_Exercise;

private:
    void btnOptClick(int index);
    void chkOptClick(int index);
    void FormCreate();
    void buildQuestionPanel();
    void buildAnswerBar();
    // Answer and page keys with their hint, "语音读题", names and the Tab order.
    void installKeys();
    // Places the options with even gaps and their check boxes beside them.
    void layoutOptions();
    // The learner's recorded answer to a question, "" when none.
    QString recordedAnswer(int subId);
    void storeAnswer(const QString& answer, bool withInfo);
    void storeExercise(const QString& answer, bool withInfo);
    void showEmptyCategory();

    QPushButton* optionButton(int index) const;
    QCheckBox* box(int index) const;

    Record::Place place() const;

    PracticeSource source_ = PracticeSource::Category;
    qint64 session_ = Record::newSession();
    PageNavigator* nav_ = nullptr;
    QuestionControls controls_;
};
