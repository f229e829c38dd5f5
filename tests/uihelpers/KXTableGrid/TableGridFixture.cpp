/*
 * Supplies the grid tests with rows of predictable text and puts views on screen for them. A row
 * is taken from the grid's pool when there is one and created otherwise, then filled either as a
 * heading or cell by cell.
 */
#include "tests/uihelpers/KXTableGrid/TableGridFixture.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "src/uihelpers/KXTableGrid/KXTableGrid.h"
#include "src/uihelpers/KXTableGrid/KXTableGridCell.h"
#include "src/uihelpers/KXTableGrid/KXTableGridRow.h"
#include "testing/harness/ScreenHarness.h"

void showInRoot(testing_support::ScreenHarness& harness, const std::shared_ptr<platform::ui::View>& view) {
    auto root = platform::ui::View::create();
    harness.show(root);
    root->addSubview(view);
    harness.pump();
}

std::shared_ptr<KXTableGridRow> TableGridFixture::tableGridRowAtIndex(KXTableGrid& grid, int index) {
    // Recorded before any work, repeats included, so tests can tell whether a layout asked for
    // rows again.
    asked.push_back(index);
    auto row = grid.dequeueReusableRow();
    if (!row) row = grid.createNewRow();
    if (std::find(headingViewRows.begin(), headingViewRows.end(), index) != headingViewRows.end()) {
        row->setIsHeading(true);
        row->setHeadingView(row->defaultHeadingCell());
        row->defaultHeadingCell()->label()->setText("heading " + std::to_string(index));
        return row;
    }
    for (int column = 0; column < static_cast<int>(row->cells().size()); ++column) {
        auto cell = row->cellAtColumn(column);
        cell->label()->setText("r" + std::to_string(index) + "c" + std::to_string(column));
        auto span = spans.find({index, column});
        // Set only where a span is listed; other cells rely on pooled rows coming back with a span
        // of 1.
        if (span != spans.end()) cell->setSpanColumns(span->second);
        if (flashEveryCell) cell->flash();
    }
    return row;
}
