// The hand-in confirmation: right, wrong and unanswered counts, then hand in or go back to the
// sheet. The wrong-answer prompt opens it as the fail notice.
#pragma once

#include "data/Query.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class Tmnks;

class Tksqr : public QWidget {
    Q_OBJECT
public:
    explicit Tksqr(Tmnks* sheet, QWidget* parent = nullptr);

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void FormKeyDown(int key);

    QLabel* Label2;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* lbl1;
    QLabel* Label7;
    QLabel* lbl2;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* lbl3;
    QLabel* Label11;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;
    QPushButton* Button2;
    Query Q_sql;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPointer<Tmnks> sheet_;
};
