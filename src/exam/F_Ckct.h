// The review of the wrong answers of the handed-in paper ("查看错题"), paged one by one with the
// right answers ticked and the explanation.
#pragma once

#include "view/ReviewPager.h"

class TCkct : public ReviewPager {
    Q_OBJECT
public:
    explicit TCkct(QWidget* parent = nullptr);
    void FormCreate();
};
