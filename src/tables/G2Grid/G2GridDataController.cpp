/*
 * Turns taps on a grid into actions and answers how the grid pins its parts. A selected row either
 * opens and stays selected, or runs a command for its key and loses the selection again. Handlers
 * that need data reach the data owner through the provider, and look up both it and the grid on
 * each call, since either may have gone. An accessory tap asks the data owner for a tooltip,
 * places it beside the tapped image and hands it to the grid to show.
 */
#include "src/tables/G2Grid/G2GridDataController.h"

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridCommandDelegate.h"
#include "src/tables/G2Grid/G2GridConfiguration.h"
#include "src/tables/G2Grid/G2GridDataProvider.h"
#include "src/tables/G2Grid/G2GridDataSource.h"
#include "src/tables/G2Grid/G2GridTooltipView.h"
#include "src/tables/G2Grid/G2GridView.h"
#include "src/tables/G2Grid/G2GridViewCell.h"
#include "src/tables/G2Grid/G2GridViewIndexPath.h"

using platform::ui::Point;
using platform::ui::Rect;

namespace {

// Touching edges count as inside, so a tooltip that ends exactly at the grid view's bottom edge
// still fits.
bool rectContainsRect(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

}  // namespace

std::shared_ptr<G2GridDataController> G2GridDataController::create(std::weak_ptr<G2Grid> grid,
                                                                   std::shared_ptr<G2GridDataProvider> dataProvider,
                                                                   std::shared_ptr<G2GridConfiguration> configuration) {
    return std::make_shared<G2GridDataController>(std::move(grid), std::move(dataProvider), std::move(configuration));
}

G2GridDataController::G2GridDataController(std::weak_ptr<G2Grid> grid, std::shared_ptr<G2GridDataProvider> dataProvider,
                                           std::shared_ptr<G2GridConfiguration> configuration)
    : dataProvider_(std::move(dataProvider)), grid_(std::move(grid)), configuration_(std::move(configuration)) {}

G2GridDataController::~G2GridDataController() = default;

// A missing provider, source or grid reads as "no sub-rows", so the row is then handled as a plain
// one.
bool G2GridDataController::rowHasSubRows(const IndexPath& row, std::uint32_t section) {
    auto source = dataProvider_ ? dataProvider_->dataSource() : nullptr;
    auto g = grid();
    return source && g && source->numberOfSubRowsForRow(*g, row, section) != 0;
}

// The key comes from the cell in column 0, whichever column was tapped. An empty string means no
// key, and is also the answer when the source, the grid or the cell's data is missing.
std::string G2GridDataController::rowKey(const IndexPath& row, std::uint32_t section) {
    auto source = dataProvider_ ? dataProvider_->dataSource() : nullptr;
    auto g = grid();
    if (!source || !g) return {};
    auto data = source->cellDataAtIndexPath(*g, G2GridViewIndexPath(0, row, section));
    return data ? data->parseKey : std::string();
}

// Highlights just the rows where a tap has an effect: those that open and those with a key.
std::optional<bool> G2GridDataController::shouldHighlightRow(G2GridView&, const IndexPath& row, std::uint32_t section) {
    return rowHasSubRows(row, section) || !rowKey(row, section).empty();
}

// Rows with neither sub-rows nor a key may be selected too; didSelectRow clears them at once.
std::optional<bool> G2GridDataController::shouldSelectRow(G2GridView&, const IndexPath&, std::uint32_t) { return true; }

// Refusing here would leave an open row that a tap could not close.
std::optional<bool> G2GridDataController::shouldDeselectRow(G2GridView&, const IndexPath&, std::uint32_t) { return true; }

void G2GridDataController::didSelectRow(G2GridView& gridView, const IndexPath& row, std::uint32_t section) {
    // Sub-rows are tested before the key, so a row that has both opens and runs no command.
    if (rowHasSubRows(row, section)) {
        // The row stays selected while it is open: the next tap on it is a deselection, which
        // closes it.
        gridView.expandRow(row, section);
        return;
    }
    const std::string key = rowKey(row, section);
    if (!key.empty()) {
        // A key of "ABC" sends "ABC Equity Q". The delegate is held weakly; once it is gone the
        // command is dropped.
        if (auto commands = commandDelegate()) commands->performControllerCommand(key + " Equity Q");
    }
    // Left selected, this row would take its next tap as a deselection and run no command.
    gridView.deselectRow(row, section);
}

void G2GridDataController::didDeselectRow(G2GridView& gridView, const IndexPath& row, std::uint32_t section) {
    gridView.collapseRow(row, section);
}

void G2GridDataController::accessoryViewTappedForItemWithIndexPath(G2GridView& gridView, const G2GridViewIndexPath& indexPath) {
    auto source = dataProvider_ ? dataProvider_->dataSource() : nullptr;
    auto g = grid();
    if (!source || !g) return;
    auto data = source->cellDataAtIndexPath(*g, indexPath);
    // Without cell data the source is still asked, with an empty text, and decides itself whether
    // there is a tooltip.
    auto tooltip = source->tooltipViewForText(*g, data ? data->stringValue : std::string());
    if (!tooltip) return;
    auto cell = gridView.cellForItemAtIndexPath(indexPath);
    auto accessory = cell ? cell->accessoryView() : nullptr;
    if (!accessory) return;
    // Layout has to be up to date before the image's frame is read, or the tooltip would be placed
    // by an old position.
    accessory->layoutIfNeeded();
    auto imageView = accessory->imageView();
    const Rect imageFrame = imageView ? imageView->frame() : accessory->bounds();
    const Rect tip = tooltip->frame();
    const double scale = platform::ui::Screen::main().scale();
    // Centres the tooltip on the anchor and rounds its left edge to a whole device pixel. At scale
    // 2, an anchor of 100.3 and a width of 51 give 74.8, then 149.6, rounded to 150, so 75.
    auto placeX = [&](double anchorX) { return std::round((anchorX - 0.5 * tip.width()) * scale) / scale; };
    // Points are converted to the grid view's coordinates because the fit is tested against its
    // bounds.
    Point below = accessory->convertPoint({imageFrame.midX(), imageFrame.maxY()}, &gridView);
    Rect placed{placeX(below.x), below.y, tip.width(), tip.height()};
    tooltip->setArrowOrientation(0);
    // Below the image is the first choice. In a view 400 high, an image from 370 to 390 and a
    // tooltip 40 high would end at 430, so the tooltip goes above, from 330 to 370.
    if (!rectContainsRect(gridView.bounds(), placed)) {
        Point above = accessory->convertPoint({imageFrame.midX(), imageFrame.minY()}, &gridView);
        placed = Rect{placeX(above.x), above.y - tip.height(), tip.width(), tip.height()};
        tooltip->setArrowOrientation(2);
    }
    tooltip->setFrame(placed);
    g->showTooltip(tooltip);
}

// Without a configuration this and the three answers below are off or 0; they still carry a value,
// not an empty optional.
std::optional<bool> G2GridDataController::displaySectionHeadersForGridView(G2GridView&) {
    return configuration_ && configuration_->displaySectionHeaders();
}

std::optional<std::uint32_t> G2GridDataController::numberOfStickyColumnsForGridView(G2GridView&) {
    return configuration_ ? configuration_->numberOfStickyColumns() : 0;
}

std::optional<bool> G2GridDataController::sectionHeadersStickyForGridView(G2GridView&) {
    return configuration_ && configuration_->stickySectionHeaders();
}

std::optional<bool> G2GridDataController::columnHeadersStickyForGridView(G2GridView&) {
    return configuration_ && configuration_->stickyColumnHeaders();
}
