// The main menu: the program's hub with its eight picture buttons and the banner line.
#pragma once

#include "data/Query.h"

#include <QWidget>

class QLabel;
class QPushButton;

class Tmain : public QWidget {
    Q_OBJECT
public:
    explicit Tmain(QWidget* parent = nullptr);

    void imageLearnClick();
    void imageExamClick();
    void imageBrow1Click();
    void imageBrow3Click();
    void imageRecordClick();
    void imageUpdateClick();
    void imageQuitClick();
    void Image11Click();
    // The learner's record (学习记录), from the link in the header or Ctrl+R.
    void lnkRecordClick();

    QLabel* Image6;
    QPushButton* imageLearn;
    QPushButton* imageExam;
    QPushButton* imageBrow1;
    QPushButton* imageBrow3;
    QPushButton* imageRecord;
    QPushButton* imageUpdate;
    QPushButton* imageQuit;
    QPushButton* Image11;
    QLabel* Image7;
    QWidget* Shape4;
    QLabel* Label1;
    QPushButton* lnkRecord;
    Query uni_sql;

signals:
    // The main menu was closed: the program ends (main() quits the application).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    QPushButton* addMenuButton(const char* name, const QString& label, int index, int top, int height);
};
