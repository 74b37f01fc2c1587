// The learner's record (学习记录): the exams and practice sets handed in, newest first; the
// scores over time with the pass line; accuracy per category over the recent answers, weakest
// first, each with a button that practises it; the chance to pass a mock exam now; the ways to
// the mistakes book and the favourites; clearing the record.
#pragma once

#include <QString>
#include <QWidget>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class Txxjl : public QWidget {
    Q_OBJECT
  public:
    explicit Txxjl(QWidget* parent = nullptr);

    // Reads the record again and fills every part of the window.
    void FormShow();
    void showHistory();
    void showChart();
    void showAccuracy();
    void showEstimate();
    void showCounts();
    // Sequential practice of one category, on the practice sheet.
    void practiseCategory(int sortId, const QString& name);
    void btnMistakesClick();
    void btnFavouritesClick();
    void btnClearClick();
    void btnReturnClick() { close(); }

    // The chosen class group ("C1", "A2", "A1", "D") and subject (1 科目一, 2 科目四).
    QString classCode() const;
    int subject() const;

    // The rows of the history table: the newest ones, however long the record is.
    static constexpr int kHistoryRows = 500;

    QLabel* Image1;
    QComboBox* cmbLic;
    QComboBox* cmbSubject;
    QLabel* lblHistory;
    QTableWidget* tblHistory;
    QChartView* chartView;
    QLabel* lblAccuracy;
    QTableWidget* tblAccuracy;
    QLabel* lblEstimateTitle;
    QLabel* lblEstimate;
    QPushButton* btnMistakes;
    QPushButton* btnFavourites;
    QPushButton* btnClear;
    QPushButton* btnReturn;

protected:
    // Back from a practice or an exam: the record has moved on.
    void changeEvent(QEvent* event) override;

private:
    bool stale_ = false;
};
