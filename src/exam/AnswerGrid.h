// The exam sheet's answer grid: one header row and one header column around square cells,
// each question one cell. The window paints the cells; the grid keeps texts and selection.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class QPainter;

class AnswerGrid : public QWidget {
    Q_OBJECT
public:
    explicit AnswerGrid(QWidget* parent = nullptr);

    // Columns and rows including the header row and column.
    void setDimensions(int colCount, int rowCount, int cellSize);
    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    int cellSize() const { return cell_; }

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    QRect cellRect(int col, int row) const;
    // The cell under a point, or false for none.
    bool cellAt(QPoint point, int* col, int* row) const;

    int col() const { return col_; }
    int row() const { return row_; }
    // Moves the selection without telling anyone (the window showing a question does this).
    void select(int col, int row);

    // Draws one cell: fill with `background`, then the text in the colour the window decides.
    using CellPainter = std::function<void(QPainter& painter, int col, int row, const QRect& rect,
                                           const QColor& background)>;
    CellPainter drawCell;
    // Runs once before the cells of a repaint are drawn.
    std::function<void()> beforePaint;
    // What a screen reader says of a question cell's state ("未答", "已答", "答错").
    std::function<QString(int col, int row)> cellState;
    // Question cells are numbered row by row from 1, the header row and column left out.
    int numberAt(int col, int row) const { return (row - 1) * (cols_ - 1) + col; }

    static inline const QColor kHeader{117, 186, 255};
    static inline const QColor kSelection{255, 214, 102};
    static inline const QColor kLines{96, 128, 160};

signals:
    // The learner moved the selection to another cell, by mouse or arrow key.
    void cellChosen(int col, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose(int col, int row);

    int cols_ = 0, rows_ = 0, cell_ = 30;
    int col_ = 1, row_ = 1;
    QVector<QString> texts_;
};
