// The practice-set windows: fixed numbered sets ("第一套" …) of subject one (TExerc1) and
// subject four (TExerc4), each worked on the exam sheet and scored as study.
#pragma once

#include "data/Query.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

struct PracticeSetKind {
    const char* formName;
    bool subjectOne;
    QString banner;
    int buttonCount;  // btnSt1 … btnStN
    QVector<int> rows; // visible buttons per row; the rest lie beyond the right edge
    int sheetTag;
    bool classInLabel; // LB_cx "考试车型：" + ClassCode, else the bare code
};

class TExercStart : public QWidget {
    Q_OBJECT
public:
    QString ClassCode;

    void FormCreate();
    void btnReturnClick() { close(); }
    // Button k (from 1) was clicked.
    void btnStClick(int k);
    void StartSet(int n);
    // The sybz of set n for this window and class: subject one of class D and every subject-four
    // set take n + 10.
    int setNumber(int n) const;

    const PracticeSetKind& kind() const { return kind_; }

    QLabel* Image1;
    QVector<QLabel*> rules; // Label1 … Label9
    QLabel* Label10;
    QVector<QPushButton*> btnSt; // btnSt1 … btnSt10 / btnSt16
    QPushButton* btnReturn;
    Query Q_subject;
    Query Q_note;
    Query Q_sort; // attached, not used

protected:
    TExercStart(const PracticeSetKind& kind, QWidget* parent);

private:
    PracticeSetKind kind_;
};

class TExerc1 : public TExercStart {
    Q_OBJECT
public:
    explicit TExerc1(QWidget* parent = nullptr);
};

class TExerc4 : public TExercStart {
    Q_OBJECT
public:
    explicit TExerc4(QWidget* parent = nullptr);
};
