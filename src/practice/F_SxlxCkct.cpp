// The review of the practice's wrong answers.
#include "practice/F_SxlxCkct.h"

#include "practice/F_sxlx.h"
#include "view/Guard.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QFrame>
#include <QPushButton>

TSxlxCkct::TSxlxCkct(QWidget* parent)
    : ReviewPager({QStringLiteral("禾岚学途驾驶员理论模拟考试系统顺序练习--查看错题"), QSize(793, 561),
                   /*titleBar*/ true, /*closeBox*/ false, QStringLiteral("返回顺序练习"),
                   /*no heading: the title bar names the window, the question gets the room*/ QString()},
                  parent) {
    setObjectName(QStringLiteral("SxlxCkct"));
    WindowStyle::sink(toolBar(), QColor(236, 244, 252)); // the buttons sit in a sunken bar
    btnReturn = WindowStyle::button(toolBar(), "btnReturn", QStringLiteral("返回主界面"),
                                    btnMain->x() - 128, btnMain->y(), 120, btnMain->height());
    // "返回顺序练习" does more than close the review
    QObject::disconnect(btnMain, nullptr, this, nullptr);
    onEvent(btnMain, &QPushButton::clicked, this, [this] { btnMainClick(); });
    onEvent(btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    guarded(this, [this] { openList({QStringLiteral("SELECT * FROM Exercise WHERE answer<>da")}); });
}

void TSxlxCkct::btnMainClick() {
    q_subject.Close();
    createWindow<Tsxlx>()->show();
    close();
}

void TSxlxCkct::btnReturnClick() {
    q_subject.Close();
    close();
}
