// The vehicle class and subject chooser: picks the class group, then opens the practice sets
// (mode 1) or the exam start window (any other mode) of subject one or four.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class Txccx : public QWidget {
    Q_OBJECT
public:
    explicit Txccx(QWidget* parent = nullptr);

    // 1 practice sets ("理论学习"), 3 mock exam ("模拟考试"); set by the main menu.
    int Tag = 0;

    void btnKm1Click() { subjectStart(true); }
    void btnKm3Click() { subjectStart(false); }
    void btnCancelClick() { close(); }
    // Sees every key before the focused control does; the key is passed on afterwards.
    void FormKeyDown(int key);

    // "C1", "A2", "A1", "D" for the list items 0 … 3.
    static QString classCodeAt(int index);

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* combobox1;
    QPushButton* btnKm1;
    QPushButton* btnKm3;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void subjectStart(bool subjectOne);
};
