// The score window: the score of the handed-in paper, the pass or fail verdict of a mock exam
// (whose wrong answers are marked in the bank) and the way to the review of the wrong answers.
#pragma once

#include "data/Query.h"
#include "exam/Paper.h"
#include "record/LearnerRecord.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class Tmnks;

class Txxts : public QWidget {
    Q_OBJECT
public:
    explicit Txxts(Tmnks* sheet, QWidget* parent = nullptr);

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void FormKeyDown(int key);

    int score() const { return score_; }
    // False while the wrong answers of a mock exam could not be marked in the bank.
    bool marksSaved() const { return marksSaved_; }
    // Tells the learner that the marks were not saved, with the reason, and tries again for
    // as long as the learner asks to.
    void offerRetry();

    QLabel* Label2;
    QLabel* Label3;
    QLabel* lb_tsxx;
    QLabel* lbksfs;
    QLabel* lb_ksjg;
    QPushButton* Button1;
    QPushButton* Button2;
    Query q_note;
    Query Q_sql;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The sheet is done with once the score window is left.
    void destroySheet();
    // Marks the wrong answers; on failure keeps the reason and returns false.
    bool saveMarks();
    // Puts the paper in the learner's record; on failure tells the learner once the window is up.
    void saveRecord(const Paper::Counts& counts);
    bool retryRecord();
    void reportRecord();

    QPointer<Tmnks> sheet_;
    int score_ = 0;
    bool marksSaved_ = true;
    QString marksFailure_; // the reason, in the learner's words
    Record::Exam exam_;
    qint64 session_ = 0;
    Record::Place place_ = Record::Place::MockExam;
    bool recordSaved_ = false;
    QString recordFailure_;
};
