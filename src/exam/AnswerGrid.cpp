/*
 * A widget that keeps one text per cell in a row-major vector and a selected cell that always lies
 * outside the header row and column. Clicks and arrow keys go through choose, which moves the
 * selection and emits cellChosen. select is the quiet path for code that moves it. Painting uses
 * the owner's beforePaint and drawCell hooks when they are set. Focus moves are reported to
 * AnswerGridAccessible so screen readers follow the selection.
 */
#include "exam/AnswerGrid.h"

#include "exam/AnswerGridAccessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

AnswerGrid::AnswerGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole widget with the line colour before drawing cells, so Qt does not
    // need to erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setProperty("keepsArrowKeys", true); // the arrow keys move the selection, whatever else they do
    AnswerGridAccessible::install();
    setAccessibleName(QStringLiteral("答题卡"));
}

// Clears every text and puts the selection back on the first question cell. For example, 11
// columns, 6 rows and cells of 30 give a widget 11*31+1 = 342 by 6*31+1 = 187 pixels.
void AnswerGrid::setDimensions(int colCount, int rowCount, int cellSize) {
    cols_ = colCount;
    rows_ = rowCount;
    cell_ = cellSize;
    texts_ = QVector<QString>(cols_ * rows_);
    col_ = row_ = 1;
    // one line between cells and one round the grid
    setFixedSize(cols_ * (cell_ + 1) + 1, rows_ * (cell_ + 1) + 1);
    update();
}

QString AnswerGrid::cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return {};
    return texts_[row * cols_ + col];
}

void AnswerGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
    texts_[row * cols_ + col] = text;
    update(cellRect(col, row));
}

QRect AnswerGrid::cellRect(int col, int row) const {
    // Each cell is offset by one outer line plus one line per earlier cell: column 2 with cells of
    // 30 starts at x = 1 + 2*31 = 63.
    return QRect(1 + col * (cell_ + 1), 1 + row * (cell_ + 1), cell_, cell_);
}

bool AnswerGrid::cellAt(QPoint point, int* col, int* row) const {
    // x below 1 is checked separately because integer division truncates toward zero, so x = 0
    // would otherwise map to column 0. A grid line counts as part of the cell to its left: with
    // cells of 30, x = 31 maps to column 0.
    const int c = (point.x() - 1) / (cell_ + 1), r = (point.y() - 1) / (cell_ + 1);
    if (point.x() < 1 || point.y() < 1 || c >= cols_ || r >= rows_) return false;
    *col = c;
    *row = r;
    return true;
}

void AnswerGrid::select(int col, int row) {
    // Header cells and out-of-range positions are ignored, so the selection never rests on a
    // header.
    if (col < 1 || row < 1 || col >= cols_ || row >= rows_) return;
    if (col == col_ && row == row_) return;
    update(cellRect(col_, row_));
    col_ = col;
    row_ = row;
    update(cellRect(col_, row_));
    // The focus event is sent only while the grid has focus, so moving the selection from code
    // does not pull a screen reader away from another widget.
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(AnswerGridAccessible::childIndex(this, col_, row_));
        QAccessible::updateAccessibility(&event);
    }
}

void AnswerGrid::choose(int col, int row) {
    // At an edge the arrow keys produce column or row 0, or one past the last, and the move is
    // ignored. The selection does not wrap around. The signal is emitted only when the selection
    // actually changes.
    if (col < 1 || row < 1 || col >= cols_ || row >= rows_) return; // header cells
    if (col == col_ && row == row_) return;
    select(col, row);
    emit cellChosen(col, row);
}

void AnswerGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // This fill shows through the one-pixel gaps between cells and becomes the grid lines.
    p.fillRect(rect(), kLines);
    if (beforePaint) beforePaint();
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            const QRect box = cellRect(c, r);
            const QColor background = (r == 0 || c == 0) ? kHeader
                                      : (c == col_ && r == row_) ? kSelection
                                                                 : QColor(Qt::white);
            if (drawCell) {
                drawCell(p, c, r, box, background);
            } else {
                p.fillRect(box, background);
                p.setPen(Qt::black);
                p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, cell(c, r));
            }
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(0, 90, 200), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellRect(col_, row_).adjusted(1, 1, -1, -1));
    }
}

void AnswerGrid::mousePressEvent(QMouseEvent* event) {
    int c = 0, r = 0;
    // Focus is taken on any press, even a right click or a click on a line.
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint(), &c, &r)) choose(c, r);
    setFocus(Qt::MouseFocusReason);
}

void AnswerGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: choose(col_ - 1, row_); break;
    case Qt::Key_Right: choose(col_ + 1, row_); break;
    case Qt::Key_Up: choose(col_, row_ - 1); break;
    case Qt::Key_Down: choose(col_, row_ + 1); break;
    // Other keys pass to QWidget, so keys such as Tab still move focus.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}
