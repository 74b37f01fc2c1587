// The timed exam sheet: one paper from notes worked through like on the exam terminal, with
// the candidate panel and countdown, the question, the answer buttons and the answer grid.
#pragma once

#include "data/Query.h"
#include "view/QuestionView.h"

#include <QBitArray>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class AnimationView;
class AnswerGrid;
class FavouriteStar;
class PictureBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTimer;

// The sheet's state, one set for the whole program; the prompt and the score windows read it.
struct ExamSheetState {
    int QuestionCount = 0;
    int QuestionsPerRow = 10;
    int CurrentNo = 1;
    int CurrentType = 0;
    QString CurrentRightAnswer;
    int RemainingSeconds = 2700;
    int PassMark = 90;
    int Tag = 0; // 1/2 practice set of subject one/four, 3/4 mock exam of subject one/four
    // For the learner's record: this paper's answers, and the practice set as the learner
    // sees it (0 for a mock exam).
    qint64 Session = 0;
    int SetNo = 0;
    QString ClassCode; // "C1", "A2", "A1" or "D"
};
inline ExamSheetState SheetState;

class Tmnks : public QWidget {
    Q_OBJECT
public:
    explicit Tmnks(QWidget* parent = nullptr);

    // Set by the opener before showing.
    int Tag = 0;
    int SetNo = 0; // a practice set's number as on its button; 0 for a mock exam

    void FormShow();
    void ShowQuestion(int n);
    void StoreAnswer(const QString& caption);
    void LeaveQuestion();
    void WriteGridCell();

    void btnOptAClick() { StoreAnswer(btnCaption(0)); }
    void btnOptBClick() { StoreAnswer(btnCaption(1)); }
    void btnOptCClick() { StoreAnswer(btnCaption(2)); }
    void btnOptDClick() { StoreAnswer(btnCaption(3)); }
    void btnPriorClick();
    void btnNextClick();
    void StringGrid1Click(int col, int row);
    void StringGrid1DrawCell(QPainter& painter, int col, int row, const QRect& rect, const QColor& background);
    // The font a grid cell's text is drawn in.
    QFont cellFont(int col, int row) const;
    void PicClick();
    void btEndClick();
    void Timer1Timer();

    // Hand-in confirmed or time out: the countdown stops for good and the sheet hides until
    // the score window is left, which destroys it.
    void handIn();
    bool handedIn() const { return handedIn_; }
    // A box opened over this sheet (prompt, confirmation, fail notice, enlarge window): the
    // time-out closes whichever of them is still open before it says "时间到！".
    void ownBox(QWidget* box);
    // The paper this sheet was opened on is still in notes (no start window emptied it since).
    bool paperIntact() const;

    // Grid cell of question n (column, row), both from 1.
    static QPoint cellOf(int n, int perRow);
    static int numberAt(int col, int row, int perRow);
    // 44:59, 9:05, 0:00
    static QString timeText(int seconds);

    QLabel* Label3;
    QLabel* Label1;
    QLabel* Image1;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* Edit1;
    QLabel* Label6;
    QLineEdit* Edit2;
    QLabel* Label9;
    QLineEdit* LB_cx;
    QLabel* Label10;
    QLineEdit* edKskm;
    QLabel* Label2;
    QLabel* lblTime;
    QLabel* lblSubTitle;
    QLabel* lblOptA;
    QLabel* lblOptB;
    QLabel* lblOptC;
    QLabel* lblOptD;
    QLabel* Label8;
    QLabel* lblAnswer;
    QPushButton* btnOptA;
    QPushButton* btnOptB;
    QPushButton* btnOptC;
    QPushButton* btnOptD;
    QCheckBox* chkOptA;
    QCheckBox* chkOptB;
    QCheckBox* chkOptC;
    QCheckBox* chkOptD;
    QLabel* lblSubType;
    QLabel* lblSubInfo;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btEnd;
    AnswerGrid* StringGrid1;
    QLabel* lblGridHint;
    FavouriteStar* btnFavourite = nullptr; // the question's star (收藏), in practice sets only
    QLabel* lblNoMedia; // shown while the question has neither picture nor animation
    QLabel* LabelMedia; // the media panel's heading
    PictureBox* Pic;
    QFrame* group;
    AnimationView* WebBrowser1;
    QTimer* Timer1;
    Query q_sql;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildCandidatePanel();
    void buildQuestionArea();
    void buildAnswerArea();
    QString btnCaption(int i) const;
    // Places the title and the options of the question shown so that every line can be read.
    void layoutQuestion();
    void showMediaHeading();
    void loadGridColours();
    // The paper vanished under the sheet: the learner is told and the sheet ends.
    void paperLost();
    void endSheet(const QString& message);
    // True when the paper is still there; otherwise ends the sheet (paperLost) and returns false.
    bool checkPaper();
    void closeOwnBoxes();

    QuestionControls controls_;
    QuestionChoices choices_;
    QList<QPointer<QWidget>> boxes_;
    QBitArray wrongCells_; // by question number, read at each repaint of the grid
    quint64 paperSerial_ = 0;
    int currentSubId_ = 0;
    bool shown_ = false;
    bool handedIn_ = false;
    bool lost_ = false;
    bool ended_ = false;
};
