// The error-prone questions: the 500 questions of a subject most often answered wrongly.
#pragma once

#include "view/ReviewPager.h"

class QRadioButton;

class Tycst : public ReviewPager {
    Q_OBJECT
public:
    explicit Tycst(QWidget* parent = nullptr);

    int shownCount() const override;
    void LoadQuestionList(int examType);
    void rdbKm1Click() { LoadQuestionList(1); }
    void rdbKm3Click() { LoadQuestionList(2); }

    QRadioButton* rdbKm1;
    QRadioButton* rdbKm3;
};
