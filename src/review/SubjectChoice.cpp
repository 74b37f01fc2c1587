/*
 * Creates the two subject radio buttons at (x, y) and (x + 140, y), each 130 by 30 with the same
 * style and a bold 16-point font, and puts them in one exclusive group.
 */
#include "review/SubjectChoice.h"

#include "view/WindowStyle.h"

#include <QButtonGroup>
#include <QRadioButton>

SubjectChoice SubjectChoice::create(QWidget* parent, int x, int y) {
    SubjectChoice c;
    auto make = [parent](const char* name, const QString& text, int left, int top) {
        auto* b = new QRadioButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, top, 130, 30);
        b->setAutoFillBackground(true);
        b->setStyleSheet(QStringLiteral("QRadioButton { background: white; padding-left: 6px; }"));
        WindowStyle::setFont(b, QString(), 16, true);
        return b;
    };
    c.rdbKm1 = make("rdbKm1", QStringLiteral("科目一试题"), x, y);
    c.rdbKm3 = make("rdbKm3", QStringLiteral("科目四试题"), x + 140, y);
    // The group is parented to `parent`, so it lives beside the buttons; neither button is checked
    // here, so the caller picks the first choice.
    auto* group = new QButtonGroup(parent);
    group->addButton(c.rdbKm1);
    group->addButton(c.rdbKm3);
    return c;
}
