/*
 * Builds the always-on-top chooser of vehicle class group and subject, which then opens the
 * matching practice or exam start window. The main menu sets Tag before showing it. A subject
 * button maps the list position to a class code, opens the window for that Tag and subject, and
 * closes the chooser. Keys reach FormKeyDown both through the list's event filter and through the
 * window's own key handler, so the keypad works whether or not the list has the focus.
 */
#include "app/F_xccx.h"

#include "exam/F_Exam1.h"
#include "practice/F_Exerc1.h"
#include "view/Artwork.h"
#include "view/Guard.h"
#include "view/KeyCodes.h"
#include "view/WindowAccess.h"
#include "view/WindowRegistry.h"
#include "view/WindowStyle.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// The class code is assigned between creation and show.
template <class W> void openStart(const QString& classCode) {
    W* window = createWindow<W>(); // creating it empties the paper
    window->ClassCode = classCode;
    window->show();
}
} // namespace

Txccx::Txccx(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("xccx"));
    setWindowTitle(QStringLiteral("选择车型"));
    setWindowIcon(QIcon(Artwork::menuIcon(1, 32)));
    WindowStyle::fixAndCentre(this, 551, 281); // 567 × 320 with the frame and title bar
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Label1 = WindowStyle::label(this, "Label1", QStringLiteral("请选择您所学的车型"), 40, 28, 400, 30, 19, true,
                                QColor(0, 70, 160));
    WindowStyle::setFont(Label1, QStringLiteral("宋体"), 19, true);
    Label2 = WindowStyle::label(this, "Label2", QStringLiteral("所有车型："), 60, 96, 110, 32, 19);
    WindowStyle::setFont(Label2, QStringLiteral("宋体"), 19);
    combobox1 = new QComboBox(this);
    combobox1->setObjectName(QStringLiteral("combobox1"));
    combobox1->setEditable(false);
    combobox1->addItems({QStringLiteral("C1、C2、C3、C4"), QStringLiteral("A2、B2"), QStringLiteral("A1、A3、B1"),
                         QStringLiteral("D、E、F")});
    combobox1->setCurrentIndex(0);
    combobox1->setGeometry(170, 96, 300, 32);
    WindowStyle::setFont(combobox1, QStringLiteral("宋体"), 15);

    btnKm1 = WindowStyle::button(this, "btnKm1", QStringLiteral("科目一理论"), 56, 180, 130, 44, 16);
    btnKm3 = WindowStyle::button(this, "btnKm3", QStringLiteral("科目四理论"), 210, 180, 130, 44, 16);
    btnCancel = WindowStyle::button(this, "btnCancel", QStringLiteral("取消"), 364, 180, 130, 44, 16);
    // A click gives these buttons no focus, so the list keeps the focus and its event filter keeps
    // seeing the keys.
    for (QPushButton* b : {btnKm1, btnKm3, btnCancel})
        b->setFocusPolicy(Qt::NoFocus); // not taking a click's focus
    combobox1->setAccessibleName(QStringLiteral("车型"));
    WindowAccess::tabChain(
        {combobox1, btnKm1, btnKm3, btnCancel}); // Enter on a focused button presses it
    combobox1->setFocus();

    onEvent(btnKm1, &QPushButton::clicked, this, [this] { btnKm1Click(); });
    onEvent(btnKm3, &QPushButton::clicked, this, [this] { btnKm3Click(); });
    onEvent(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    combobox1->installEventFilter(this); // key preview
}

// Index 0, −1 (no item) and any other value outside 1 … 3 all give "C1".
QString Txccx::classCodeAt(int index) {
    switch (index) {
    case 1: return QStringLiteral("A2");
    case 2: return QStringLiteral("A1");
    case 3: return QStringLiteral("D");
    default: return QStringLiteral("C1");
    }
}

// Tag 1 opens the practice windows; every other Tag, the default 0 included, opens the exam start
// windows. Example: item 1 with Tag 3 and subject four opens TExam4 with "A2".
void Txccx::subjectStart(bool subjectOne) {
    const QString code = classCodeAt(combobox1->currentIndex());
    if (Tag == 1) {
        if (subjectOne) openStart<TExerc1>(code);
        else openStart<TExerc4>(code);
    } else {
        if (subjectOne) openStart<TExam1>(code);
        else openStart<TExam4>(code);
    }
    close();
}

void Txccx::FormKeyDown(int key) {
    if (key == KeyCodes::kKeypadPlus) {
        // cycles C1 → A2 → A1 → C1; D、E、F stays as it is
        const int i = combobox1->currentIndex();
        if (i == 0) combobox1->setCurrentIndex(1);
        else if (i == 1) combobox1->setCurrentIndex(2);
        else if (i == 2) combobox1->setCurrentIndex(0);
    }
    // Enter starts subject one for the chosen class; keypad decimal acts as cancel.
    if (key == KeyCodes::kEnter) btnKm1Click();
    if (key == KeyCodes::kKeypadDecimal) btnCancelClick();
}

// Only keys that keyNumber maps to a non-zero number are taken here; other keys go on to the list.
bool Txccx::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = KeyCodes::keyNumber(static_cast<QKeyEvent*>(event));
        if (key) {
            guarded(this, [&] { FormKeyDown(key); });
            return true; // handled here; the list itself has no use for these keys
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The same mapping, for keys sent to the window itself rather than to the list; unmapped keys go
// to QWidget's handler.
void Txccx::keyPressEvent(QKeyEvent* event) {
    const int key = KeyCodes::keyNumber(event);
    if (key) guarded(this, [&] { FormKeyDown(key); });
    else QWidget::keyPressEvent(event);
}
