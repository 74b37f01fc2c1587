/*
 * Pages through one subject's questions whose errorSign flag is set in the bank's subject table;
 * two radio buttons switch the subject, and one button clears every flag.
 */
#include "review/F_odct.h"

#include "data/F_ado.h"
#include "review/SubjectChoice.h"
#include "view/Dialogs.h"
#include "view/Guard.h"
#include "view/WindowStyle.h"

#include <QPushButton>
#include <QRadioButton>

Todct::Todct(QWidget* parent)
    : ReviewPager({QStringLiteral("禾岚学途驾校理论考试系统--我的错题"), QSize(1000, 680), /*titleBar*/ false,
                   false, QStringLiteral("返回主界面"), QStringLiteral("我的错题")},
                  parent) {
    setObjectName(QStringLiteral("odct"));
    const SubjectChoice choice = SubjectChoice::create(toolBar(), 560, 46);
    rdbKm1 = choice.rdbKm1;
    rdbKm3 = choice.rdbKm3;
    BitBtn1 = WindowStyle::button(toolBar(), "BitBtn1", QStringLiteral("清除错题标志"),
                                  btnMain->x() - 150, 4, 140, 32);
    // These handlers are connected before the initial check below, so that check loads the first
    // list. The toggle of the button being unchecked is ignored.
    onEvent(rdbKm1, &QRadioButton::toggled, this, [this] { if (rdbKm1->isChecked()) rdbKm1Click(); });
    onEvent(rdbKm3, &QRadioButton::toggled, this, [this] { if (rdbKm3->isChecked()) rdbKm3Click(); });
    onEvent(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    rdbKm1->setEnabled(Km1ErrorCount > 0);
    rdbKm3->setEnabled(Km3ErrorCount > 0);
    // Subject four is checked whenever subject one has no marks, even if it has none either.
    if (Km1ErrorCount > 0) rdbKm1->setChecked(true);
    else rdbKm3->setChecked(true);
}

void Todct::LoadQuestionList(int examType) {
    // the bank's storage order (rowid), whatever index the engine picks
    openList({QStringLiteral("SELECT * FROM subject WHERE (examType=?) and (errorSign>0)"),
              QStringLiteral(" ORDER BY rowid")}, {examType});
}

void Todct::BitBtn1Click() {
    if (!Dialogs::ask(this, QStringLiteral("你确定要清除所有错题标志吗?"))) return;
    // The update clears the flag on every question of both subjects. The window then disables
    // itself and closes.
    q_sql.attach(sharedConnection());
    q_sql.Close();
    q_sql.setSql({QStringLiteral("update subject set errorSign=0")});
    q_sql.ExecSQL();
    q_sql.Close();
    setEnabled(false);
    Dialogs::inform(this, QStringLiteral("己经没有做错的试题，按【确定】返回主界面"));
    close();
}
