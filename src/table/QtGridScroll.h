#pragma once
// Scroll-bar test and scrolling of the grids (bidding grid, traveller).

class QTableWidget;

namespace brinvale {

// True when the grid's rows do not fit its viewport, so that it shows a vertical scroll bar.
// Computed from the row heights and the grid's own height rather than asked of the scroll bar,
// which follows only after Qt's next layout. `heightPx` < 0 means the grid's current height.
bool HasVScrollBar(const QTableWidget* grid, int heightPx = -1);

// Brings the grid's last row into view: the first visible row becomes the last row when the grid
// shows a vertical scroll bar (the grid shows as much of the end as it can), row 1 otherwise.
void ScrollGridToEnd(QTableWidget* grid);

}  // namespace brinvale
