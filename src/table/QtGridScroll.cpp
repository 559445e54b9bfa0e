/*
 * Works out whether a grid needs a vertical scroll bar and scrolls it to its end; the second task
 * uses the answer of the first.
 */
#include "table/QtGridScroll.h"

#include "table/SidePanels.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace brinvale {

bool HasVScrollBar(const QTableWidget* grid, int heightPx) {
    if (!grid || grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return false;
    if (grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) return true;
    int rows = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (!grid->isRowHidden(r)) rows += grid->rowHeight(r);
    int viewport = (heightPx < 0 ? grid->height() : heightPx) - 2 * grid->frameWidth();
    // isHidden, unlike isVisible, stays false for a header whose window is not yet on screen.
    if (!grid->horizontalHeader()->isHidden()) viewport -= grid->horizontalHeader()->height();
    if (grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        viewport -= grid->horizontalScrollBar()->sizeHint().height();
    return rows > viewport;
}

void ScrollGridToEnd(QTableWidget* grid) {
    if (!grid || grid->rowCount() == 0) return;
    // Rows just added: bring the scroll range up to date first, or the scroll stops short of them.
    grid->doItemsLayout();
    // With 9 rows the target is row 8 with a scroll bar, else row 1; a one-row grid has no row 1,
    // so the limit gives 0.
    const int top = std::min(ScrollTopRow(grid->rowCount(), HasVScrollBar(grid)),
                             grid->rowCount() - 1);
    grid->scrollTo(grid->model()->index(top, 0), QAbstractItemView::PositionAtTop);
}

}  // namespace brinvale
