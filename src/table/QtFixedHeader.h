#pragma once
// A grid's row 0 shown as a header that stays in view: the bidding grid keeps its seat names in
// row 0 (the code addresses calls from row 1), and this header draws that row above the rows that
// scroll, in the row's own colours.

#include <QHeaderView>

class QTableWidget;

namespace brinvale {

class FixedHeaderRow : public QHeaderView {
public:
    // Becomes the grid's horizontal header, one row high, and hides the grid's own row 0. Whoever
    // changes the grid's row height gives the header the same (setFixedHeight).
    explicit FixedHeaderRow(QTableWidget* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QTableWidget* grid_;
};

}  // namespace brinvale
