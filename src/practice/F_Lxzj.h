// The summary at the end of a sequential practice: answered, right and wrong counts and the
// three ways on (main menu, another category, the review of the wrong answers).
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class Tsxlxst;

class TLxzj : public QWidget {
    Q_OBJECT
public:
    explicit TLxzj(QWidget* parent = nullptr);

    void Button1Click();
    void Button2Click();
    void btnCkctClick();

    QLabel* Image1;
    QLabel* Label1;
    QLabel* lblLic;
    QLabel* Label2;
    QLabel* lblSort;
    QLabel* Label3;
    QLabel* lblSum;
    QLabel* Label4;
    QLabel* lblOK;
    QLabel* Label5;
    QLabel* lblError;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* btnCkct;

private:
    void FormCreate();
    void closeSheet();

    QPointer<Tsxlxst> sheet_;
};
