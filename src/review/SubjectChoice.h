// The subject choice of the error-prone list and the wrong-question records:
// "科目一试题" (exam type 1) and "科目四试题" (exam type 2).
#pragma once

#include <QWidget>

class QRadioButton;

struct SubjectChoice {
    QRadioButton* rdbKm1;
    QRadioButton* rdbKm3;
    // Places the two buttons side by side, white behind them, in one exclusive group.
    static SubjectChoice create(QWidget* parent, int x, int y);
};
