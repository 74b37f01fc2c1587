// The category chooser: class group, subject and one question category with its number of
// questions. Sequential practice (Tsxlx) and the question-bank browser (Tlltk) share it; they
// differ only in the data they hand it.
#pragma once

#include "data/Query.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

class CategoryChooser;

// What sets the two choosers apart.
struct ChooserKind {
    QString caption;
    bool stayOnTop = false;
    QString openText;        // text of btnBrow
    QString heading;         // the heading painted on the background
    // How a category's questions are counted: the value of "recn" from a count(*) statement,
    // or the number of rows the statement returns.
    QString countSql;
    bool countRows = false;
    // Opens the chosen category's window and closes the chooser.
    std::function<void(CategoryChooser& chooser, int sortId, const QString& sortName)> open;
};

class CategoryChooser : public QWidget {
    Q_OBJECT
public:
    void combLicChange();
    void rdbKm1Click();
    void rdbKm3Click();
    void btnBrowClick();
    void btnReturnClick();
    void FillSortList();

    // The class code ("C1", "A2", "A1", "D") of the chosen class group.
    QString classCode() const;
    // The item texts of the category list, in order, and the selected item (-1: none).
    QStringList rgpItems() const;
    int rgpItemIndex() const;
    void setRgpItemIndex(int index);

    int ChosenExamType = 1;

    QLabel* Image2;
    QLabel* Label2;
    QComboBox* combLic;
    QRadioButton* rdbKm1;
    QRadioButton* rdbKm3;
    QScrollArea* rgpArea;
    QFrame* rgp;
    QPushButton* btnBrow;
    QPushButton* btnReturn;
    Query q_sort;
    Query q_subject;

protected:
    CategoryChooser(ChooserKind kind, QWidget* parent);

private:
    void FormCreate();
    int countQuestions(int sortId);

    ChooserKind kind_;
    QButtonGroup* rgpGroup_;
    QList<QRadioButton*> rgpItems_;
};

// The entry to sequential practice.
class Tsxlx : public CategoryChooser {
    Q_OBJECT
public:
    explicit Tsxlx(QWidget* parent = nullptr);
};
