#include "gui/widgets/CallerGridView.h"

#include <QHeaderView>
#include <QStyle>
#include <algorithm>

namespace px {

CallerGridView::CallerGridView(QWidget* parent)
    : QTableView(parent), model_(new CallerGridModel(this))
{
    setModel(model_);
    horizontalHeader()->setFixedHeight(24);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The classic widths, or more where a title needs it (the English ones are longer).
    const QFontMetrics titles(horizontalHeader()->font());
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
    for (int c = 0; c < kCallerGridColumns; ++c)
        setColumnWidth(c, std::max(CallerGridModel::ColumnWidth(c),
                                   titles.horizontalAdvance(
                                       QString::fromStdString(CallerGridModel::HeaderText(c))) +
                                       margins));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

} // namespace px
