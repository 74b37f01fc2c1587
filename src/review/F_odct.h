// The mock-exam wrong-question records: questions marked in mock exams, per subject, with the
// button that clears every mark.
#pragma once

#include "data/Query.h"
#include "view/ReviewPager.h"

class QPushButton;
class QRadioButton;

// Set by the main menu just before it opens the records: marked questions of subject one
// (examType 1) and of subject four (examType 2).
inline int Km1ErrorCount = 0;
inline int Km3ErrorCount = 0;

class Todct : public ReviewPager {
    Q_OBJECT
public:
    explicit Todct(QWidget* parent = nullptr);

    void LoadQuestionList(int examType);
    void rdbKm1Click() { LoadQuestionList(1); }
    void rdbKm3Click() { LoadQuestionList(2); }
    void BitBtn1Click();

    QRadioButton* rdbKm1;
    QRadioButton* rdbKm3;
    QPushButton* BitBtn1;
    Query q_sql;
};
