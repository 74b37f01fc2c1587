#include "exam/ExamSheetAccess.h"

#include "data/AppError.h"
#include "data/F_ado.h"
#include "exam/AnswerGrid.h"
#include "exam/F_mnks.h"
#include "view/PictureBox.h"
#include "view/QuestionReader.h"
#include "view/SheetKeys.h"
#include "view/WindowAccess.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ExamSheetAccess {

QString stateOf(const Tmnks* sheet, int n) {
    if (n < 1 || n > SheetState.QuestionCount || !sheet->paperIntact()) return {};
    try {
        Query q(sharedConnection());
        q.setSql({QStringLiteral("SELECT answer, da FROM notes WHERE noteId=?")}, {n});
        q.Open();
        if (q.IsEmpty()) return {};
        const QString da = q.text(QStringLiteral("da"));
        if (da.trimmed().isEmpty()) return QStringLiteral("未答");
        return da == q.text(QStringLiteral("answer")) ? QStringLiteral("已答") : QStringLiteral("答错");
    } catch (const AppError&) {
        return {}; // a screen reader's question shows no boxes; the next action reports the fault
    }
}

void install(Tmnks* s) {
    QWidget* answerPanel = s->lblAnswer->parentWidget();
    const bool speech = QuestionReader::available();
    // beside the learner's answer, where the panel is free
    SheetKeys::hint(answerPanel, QRect(330, 74, 196, 62), /*answering*/ true, speech);
    QPushButton* speak = QuestionReader::button(answerPanel, QRect(278, 250, 110, 46), [s] {
        return QuestionReader::questionText(s->lblSubTitle, {s->lblOptA, s->lblOptB, s->lblOptC, s->lblOptD});
    });
    speak->setStyleSheet(s->btnOptA->styleSheet()); // a light button like the answer buttons
    new SheetKeys(s, {{s->btnOptA, s->btnOptB, s->btnOptC, s->btnOptD}, s->btnPrior, s->btnNext, speak});

    s->StringGrid1->cellState = [s](int col, int row) { return stateOf(s, s->StringGrid1->numberAt(col, row)); };

    s->Edit1->setAccessibleName(QStringLiteral("姓名"));
    s->Edit2->setAccessibleName(QStringLiteral("性别"));
    s->LB_cx->setAccessibleName(QStringLiteral("车型"));
    s->edKskm->setAccessibleName(QStringLiteral("科目"));
    s->lblTime->setAccessibleDescription(QStringLiteral("剩余时间"));
    s->btEnd->setAccessibleName(QStringLiteral("交卷"));
    s->Pic->setAccessibleName(QStringLiteral("试题图片"));

    // the focused button gets an amber frame that shows on the blue and on the light buttons
    for (QPushButton* b : {s->btnOptA, s->btnOptB, s->btnOptC, s->btnOptD, s->btnPrior, s->btnNext,
                           s->btEnd, speak}) {
        b->setStyleSheet(b->styleSheet() + QStringLiteral(" QPushButton:focus { border: 3px solid #ffb000; }"));
        WindowAccess::button(b); // Enter presses the focused one
    }

    // answering first, then moving on, then the grid and the picture; the candidate fields last
    QWidget* const order[] = {s->btnOptA, s->btnOptB, s->btnOptC, s->btnOptD, speak,  s->btnPrior, s->btnNext,
                              s->btEnd,   s->StringGrid1, s->Pic,  s->Edit1,  s->Edit2, s->LB_cx, s->edKskm};
    for (size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace ExamSheetAccess
