// The usage-instructions window, opened from the main menu's "禾岚学途" button.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class Tlogin : public QDialog {
    Q_OBJECT
public:
    explicit Tlogin(QWidget* parent = nullptr);

    void btnCloseClick();

    QLabel* Label2;
    QLabel* Label1;
    QLabel* Image2;
    QLabel* Label3;
    QPushButton* btnClose;
};
