// The review of the wrong answers of the sequential practice just ended.
#pragma once

#include "view/ReviewPager.h"

class QPushButton;

class TSxlxCkct : public ReviewPager {
    Q_OBJECT
public:
    explicit TSxlxCkct(QWidget* parent = nullptr);

    void btnMainClick();
    void btnReturnClick();

    QPushButton* btnReturn;
};
