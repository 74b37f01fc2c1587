// The entry to the question-bank browser: the shared category chooser opening the browser.
#pragma once

#include "practice/F_sxlx.h"

class Tlltk : public CategoryChooser {
    Q_OBJECT
public:
    explicit Tlltk(QWidget* parent = nullptr);

    // This window's names for the chooser's list and count queries.
    Query& uni_sort = q_sort;
    Query& Uni_subject = q_subject;
};
