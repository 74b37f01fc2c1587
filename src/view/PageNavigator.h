// Page-number navigation shared by the review, practice and browser windows: first, previous,
// next and last guarded by position, a number box that takes digits only, and "跳转".
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

// Keeps a number box to digits, Backspace and Enter; any other character is dropped with
// the notice "只能输入数字".
class DigitFilter : public QObject {
    Q_OBJECT
public:
    explicit DigitFilter(QLineEdit* edit);
    // True when the typed text may pass (digits, Backspace, Enter, or keys that type nothing).
    static bool accepts(const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Reads the number typed into a page-number box. On failure returns 0 and sets `why` to what
// the learner is told: an empty box, a text that is not a number, or one out of 1 … count.
int readPageNumber(const QString& text, int count, QString* why);

// Binds the four navigation buttons and "跳转" to a list the window owns.
class PageNavigator : public QObject {
    Q_OBJECT
public:
    struct List {
        std::function<int()> count;
        std::function<int()> position;     // from 1; 0 when the list is empty
        std::function<void(int)> moveTo;     // to a position 1 … count
        std::function<void()> show;          // shows the current position
    };
    struct Buttons {
        QPushButton* first = nullptr;
        QPushButton* prior = nullptr;
        QPushButton* next = nullptr;
        QPushButton* last = nullptr;
        QPushButton* go = nullptr;
        QLineEdit* number = nullptr;
    };

    PageNavigator(QWidget* window, Buttons buttons, List list);

    void firstClick();
    void priorClick();
    void nextClick();
    void lastClick();
    void gotoClick();
    // Enables the buttons by position: at 1 first/prior off, at the last next/last off.
    void updateButtons();

private:
    QWidget* window_;
    Buttons b_;
    List list_;
};
