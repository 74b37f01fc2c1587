// What a screen reader learns of the answer grid: a table whose children are the question
// cells, each named by its number and state ("第7题 答错") with the answer written in it.
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class AnswerGrid;

class AnswerGridAccessible : public QAccessibleWidget {
public:
    explicit AnswerGridAccessible(AnswerGrid* grid);
    ~AnswerGridAccessible() override;

    // Registers the interface for every AnswerGrid (once).
    static void install();
    // The child index of a question cell, -1 for a header cell.
    static int childIndex(const AnswerGrid* grid, int col, int row);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    AnswerGrid* grid() const;

    mutable QHash<int, QAccessible::Id> cells_;
};
