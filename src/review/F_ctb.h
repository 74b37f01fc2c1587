// The question lists of the learner's record: the mistakes book (错题本: every question
// answered wrongly, with its right answers in a row; it leaves after three) and the favourites
// (我的收藏). Both are practised on the sequential practice sheet.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

enum class QuestionList { MistakeBook, Favourites };

class Tctb : public QWidget {
    Q_OBJECT
  public:
    explicit Tctb(QWidget* parent = nullptr, QuestionList list = QuestionList::MistakeBook);

    void FormShow();
    void btnPractiseClick();
    // Favourites only: takes the chosen question out.
    void btnRemoveClick();
    void btnReturnClick() { close(); }

    QuestionList list() const { return list_; }

    QLabel* Image1;
    QLabel* lblCount;
    QLabel* lblHint;
    QTableWidget* tblQuestions;
    QPushButton* btnPractise;
    QPushButton* btnRemove;
    QPushButton* btnReturn;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QuestionList list_;
};
