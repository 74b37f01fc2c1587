/*
 * Builds the review window for wrong answers on ReviewPager, then fills it from the paper's
 * wrong-answer list query and its parameters.
 */
#include "exam/F_Ckct.h"

#include "exam/Paper.h"
#include "view/Guard.h"

TCkct::TCkct(QWidget* parent)
    : ReviewPager({QStringLiteral("查看错题"), QSize(974, 685), /*titleBar*/ true, /*closeBox*/ true,
                   QStringLiteral("关闭"), QStringLiteral("查看错题")},
                  parent) {
    setObjectName(QStringLiteral("Ckct"));
    guarded(this, [this] { FormCreate(); });
}

void TCkct::FormCreate() { openList(Paper::wrongListSql(), Paper::wrongListParams()); }
