/*
 * Builds the error-prone question list: two subject buttons on the tool bar, each loading its exam
 * type's questions, the most often wrongly answered first.
 */
#include "review/F_ycst.h"

#include "review/SubjectChoice.h"
#include "view/Guard.h"

#include <QRadioButton>

namespace {
// The same 500 that the query's limit clause uses.
constexpr int kListLimit = 500;
}

Tycst::Tycst(QWidget* parent)
    : ReviewPager({QStringLiteral("驾校理论考试系统--易错试题"), QSize(1000, 680), /*titleBar*/ false,
                   false, QStringLiteral("返回主界面"), QStringLiteral("易错试题")},
                  parent) {
    setObjectName(QStringLiteral("ycst"));
    const SubjectChoice choice = SubjectChoice::create(toolBar(), 560, 46);
    rdbKm1 = choice.rdbKm1;
    rdbKm3 = choice.rdbKm3;
    // a choice runs its click action when it becomes selected, by the learner or at creation
    onEvent(rdbKm1, &QRadioButton::toggled, this, [this] { if (rdbKm1->isChecked()) rdbKm1Click(); });
    onEvent(rdbKm3, &QRadioButton::toggled, this, [this] { if (rdbKm3->isChecked()) rdbKm3Click(); });
    // Checking the first button fires toggled, so the window opens with the exam type 1 list
    // already loaded.
    rdbKm1->setChecked(true);
}

// Caps the count at kListLimit, however many records the query reports.
int Tycst::shownCount() const { return qMin(kListLimit, q_subject.RecordCount()); }

void Tycst::LoadQuestionList(int examType) {
    openList({QStringLiteral("SELECT  * FROM subject WHERE (examType=?) ORDER BY errorTimes DESC limit 0,500")},
             {examType});
}
