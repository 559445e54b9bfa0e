/*
 * Puts the items of a table's row 0 into its horizontal header. The constructor installs the
 * header and hides that row; paintSection reads the items anew at each painting, so the header
 * keeps no copy of text or colours.
 */
#include "table/QtFixedHeader.h"

#include <QPainter>
#include <QTableWidget>

namespace brinvale {

FixedHeaderRow::FixedHeaderRow(QTableWidget* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    grid->setHorizontalHeader(this);
    // A hidden row keeps its items, so paintSection can go on reading them.
    grid->setRowHidden(0, true);
    setFixedHeight(grid->verticalHeader()->defaultSectionSize());
    // Row 0's colours change with the board's vulnerability: draw them again.
    connect(grid->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft) {
                // A changed range that takes in row 0 must begin there, so its first row is enough
                // to test.
                if (topLeft.row() == 0) viewport()->update();
            });
    show();
}

void FixedHeaderRow::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QTableWidgetItem* item = grid_->item(0, logicalIndex);
    // A missing item, or one with no brush set, takes the grid's palette colours.
    const QBrush back = item && item->background().style() != Qt::NoBrush
                            ? item->background()
                            : grid_->palette().brush(QPalette::Base);
    const QBrush fore = item && item->foreground().style() != Qt::NoBrush
                            ? item->foreground()
                            : grid_->palette().brush(QPalette::Text);
    painter->save();
    painter->fillRect(rect, back);
    painter->setPen(grid_->palette().color(QPalette::Mid));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    if (item) {
        painter->setFont(grid_->font());
        painter->setPen(fore.color());
        painter->drawText(rect, Qt::AlignCenter, item->text());
    }
    painter->restore();
}

}  // namespace brinvale
