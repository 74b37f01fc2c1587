// The exam start windows: the candidate's welcome screen of the exam terminal for subject one
// (TExam1) and subject four (TExam4). Creating one empties the previous paper; "确定" draws a
// new paper by the plan and opens the exam sheet on it.
#pragma once

#include "data/Query.h"

#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// What tells the two start windows apart.
struct ExamStartKind {
    const char* formName;
    bool subjectOne;
    int planExamType;     // ratio.examType of the plan
    QString banner;       // title on the background
    QString sheetSubject; // edKskm handed to the sheet
    int sheetTag;         // the sheet's mode
    QSize size;
    int idAsterisks;      // in "身份证号：37***"
    bool nameIsLabel12;   // which of Label12/Label14 holds the candidate name
    bool repaintOnActivate;
};

// The terminal's welcome background with "考试须知：" and the eight rules on the left panel;
// the practice-set windows show the same. Returns the labels Label1 … Label9.
QVector<QLabel*> addExamRules(QWidget* window, const QString& banner);

class TExamStart : public QWidget {
    Q_OBJECT
public:
    QString ClassCode;

    void FormCreate();
    void btnReturnClick() { close(); }
    void editCardChange();
    void btnOkClick();

    const ExamStartKind& kind() const { return kind_; }

    QLabel* Image1;
    QVector<QLabel*> rules; // Label1 … Label9
    QLabel* Label10;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label11;
    QLineEdit* editCard;
    QPushButton* btnOk;
    QPushButton* btnReturn;
    Query Q_sort;
    Query Q_subject;
    Query Q_note;

protected:
    TExamStart(const ExamStartKind& kind, QWidget* parent);
    void changeEvent(QEvent* event) override;

private:
    ExamStartKind kind_;
};

class TExam1 : public TExamStart {
    Q_OBJECT
public:
    explicit TExam1(QWidget* parent = nullptr);
};

class TExam4 : public TExamStart {
    Q_OBJECT
public:
    explicit TExam4(QWidget* parent = nullptr);
};
