/*
 * Exposes the grid to assistive technology as a Table whose children are the question cells only,
 * indexed row by row from 0. install registers, once, a factory that builds the table interface
 * for AnswerGrid widgets. The table creates a cell interface the first time it is asked for one,
 * registers it with QAccessible, caches its id in cells_, and deletes all cached cells when the
 * table interface is destroyed. Each cell reads the grid's state live through a QPointer.
 */
#include "exam/AnswerGridAccessible.h"

#include "exam/AnswerGrid.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {
// One question cell; child `index` of the grid counts the question cells row by row.
class CellAccessible : public QAccessibleInterface {
public:
    CellAccessible(AnswerGrid* grid, int index) : grid_(grid), index_(index) {}

    // A cell stays valid only while the grid exists and its index fits the current dimensions, so
    // a smaller setDimensions invalidates the higher indexes.
    bool isValid() const override { return grid_ && index_ < cells(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    // In an 11-column grid, the cell at column 3, row 2 is numbered (2-1)*10+3 = 13, giving the
    // name "第13题" followed by the owner's state text, if any.
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const QString state = grid_->cellState ? grid_->cellState(col(), row()) : QString();
        switch (t) {
        case QAccessible::Name: {
            const QString number = QStringLiteral("第%1题").arg(grid_->numberAt(col(), row()));
            return state.isEmpty() ? number : number + QLatin1Char(' ') + state;
        }
        case QAccessible::Value: return state;
        case QAccessible::Description: {
            const QString written = grid_->cell(col(), row());
            return written.isEmpty() ? QString() : QStringLiteral("答题卡上的答案：") + written;
        }
        default: return {};
        }
    }

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = grid_->cellRect(col(), row());
        // Accessibility rectangles are in screen coordinates, so the cell's widget position is
        // mapped to global.
        return QRect(grid_->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        const bool current = col() == grid_->col() && row() == grid_->row();
        s.selectable = s.focusable = true;
        s.selected = current;
        s.focused = current && grid_->hasFocus();
        s.invisible = !grid_->isVisible();
        return s;
    }

private:
    int cells() const { return grid_ ? qMax(0, (grid_->colCount() - 1) * (grid_->rowCount() - 1)) : 0; }
    // These invert childIndex. With 11 columns, index 13 gives column 13%10+1 = 4 and row 13/10+1
    // = 2.
    int col() const { return index_ % (grid_->colCount() - 1) + 1; }
    int row() const { return index_ / (grid_->colCount() - 1) + 1; }

    QPointer<AnswerGrid> grid_;
    int index_;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    // The factory matches by class name and returns null for any other class, which lets Qt fall
    // back to its own interfaces.
    if (className == QLatin1String("AnswerGrid") && object && object->isWidgetType())
        return new AnswerGridAccessible(static_cast<AnswerGrid*>(object));
    return nullptr;
}
} // namespace

AnswerGridAccessible::AnswerGridAccessible(AnswerGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

AnswerGridAccessible::~AnswerGridAccessible() {
    // The cell interfaces are owned by QAccessible's registry, so they are removed by id when the
    // table goes away.
    for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
}

void AnswerGridAccessible::install() {
    // The static initializer runs only once, however many grids are constructed.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

AnswerGrid* AnswerGridAccessible::grid() const { return static_cast<AnswerGrid*>(widget()); }

// Header cells give -1. Column 1, row 1 gives index 0.
int AnswerGridAccessible::childIndex(const AnswerGrid* grid, int col, int row) {
    if (col < 1 || row < 1 || col >= grid->colCount() || row >= grid->rowCount()) return -1;
    return (row - 1) * (grid->colCount() - 1) + (col - 1);
}

int AnswerGridAccessible::childCount() const {
    return qMax(0, (grid()->colCount() - 1) * (grid()->rowCount() - 1));
}

QAccessibleInterface* AnswerGridAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    auto it = cells_.constFind(index);
    if (it == cells_.constEnd())
        it = cells_.insert(index, QAccessible::registerAccessibleInterface(new CellAccessible(grid(), index)));
    return QAccessible::accessibleInterface(*it);
}

int AnswerGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // This does a linear search of the cache. A cell interface that was never handed out gives -1.
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
    for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it)
        if (it.value() == id) return it.key();
    return -1;
}

QAccessibleInterface* AnswerGridAccessible::childAt(int x, int y) const {
    int col = 0, row = 0;
    // The screen point is mapped back into the grid. Points on the header or outside the cells
    // give no child.
    if (!grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)), &col, &row)) return nullptr;
    const int index = childIndex(grid(), col, row);
    return index < 0 ? nullptr : child(index);
}

QAccessibleInterface* AnswerGridAccessible::focusChild() const {
    // Only the selected cell can be the focus child, and only while the grid itself has focus.
    if (!grid()->hasFocus()) return nullptr;
    const int index = childIndex(grid(), grid()->col(), grid()->row());
    return index < 0 ? nullptr : child(index);
}
