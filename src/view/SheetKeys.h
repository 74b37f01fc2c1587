// Keys of the question windows: 1–4 and A–D press the answer buttons, V and X the true/false
// buttons "√" and "X", ← and → the previous and next question, L reads the question aloud.
// One helper is installed on each window; a key only presses a button the learner could click.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <array>

class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

class SheetKeys : public QObject {
    Q_OBJECT
public:
    struct Buttons {
        std::array<QPushButton*, 4> options{}; // answer buttons; none on windows that only show
        QPushButton* prior = nullptr;
        QPushButton* next = nullptr;
        QPushButton* speak = nullptr; // "语音读题", hidden without a Chinese voice
    };

    SheetKeys(QWidget* window, Buttons buttons);

    // The button a key press stands for on this window, or null. `focus` is the control that
    // has the keyboard focus: number and text boxes keep their typing, the answer grid its
    // arrow keys.
    QPushButton* buttonFor(const QKeyEvent& key, const QWidget* focus) const;

    // The small hint that names the keys, for windows that answer or only page; L is named
    // only where the question can be read aloud.
    static QString hintText(bool answering, bool speech);
    // The hint as a label in `parent` at `place`, in small grey type.
    static QLabel* hint(QWidget* parent, const QRect& place, bool answering, bool speech);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool usable(const QPushButton* button);

    QWidget* window_;
    Buttons b_;
};
