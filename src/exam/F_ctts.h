// The wrong-answer prompt: shown over the exam sheet after a wrongly answered question is
// left; the right answer, the learner's answer and the explanation for ten seconds.
#pragma once

#include "data/Query.h"
#include "view/QuestionView.h"

#include <QPointer>
#include <QWidget>

class AnimationView;
class PictureBox;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class Tmnks;

class Tctts : public QWidget {
    Q_OBJECT
public:
    // The prompt for paper row `noteId` of `sheet`; the fail notice opens when the wrong
    // answers stored reach exactly `failThreshold` as the prompt closes.
    Tctts(Tmnks* sheet, int noteId, int failThreshold, QWidget* parent = nullptr);

    void FormCreate();
    void Timer1Timer();
    void BT_xsksClick();
    void FormClose();
    void picClick();

    int countdown() const { return countdown_; }
    int failThreshold() const { return threshold_; }

    QLabel* Label4;
    QFrame* Panel1;
    QLabel* lblSubTitle;
    QLabel* lblOptA;
    QLabel* lblOptB;
    QLabel* lblOptC;
    QLabel* lblOptD;
    PictureBox* pic;
    QFrame* group;
    AnimationView* WebBrowser1;
    QLabel* Label1;
    QLabel* lblAnswer;
    QLabel* Label3;
    QLabel* lblXyda;
    QPushButton* BT_xsks;
    QLabel* LB_info;
    QLabel* Label2;
    QLabel* LblInfo;
    QTimer* Timer1;
    Query Q_sql;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Stacks the title and the options in the question panel by their wrapped height.
    void layoutQuestion();
    // Lets the sheet's countdown run on, unless the paper was handed in meanwhile.
    void resumeSheet();

    QPointer<Tmnks> sheet_;
    int noteId_;
    int threshold_;
    int countdown_ = 10;
    bool closed_ = false;
};
