/*
 * Builds the column titles of a market grid from its data source's answers and keeps them in step
 * with sorting and scrolling. create stores weak links to the delegate, data source and grid,
 * reports the room a sort arrow needs, then runs didLoadData, which drops the old titles, has
 * addHeaderViews lay out new ones and takes the view's height from the result. A tap goes from a
 * title through tappedColumnHeader to the delegate and moves no arrow itself; setSortOptions or a
 * rebuild does that. Sort options, images and the enabled flag are stored so that a rebuild can
 * apply them to new titles.
 */
#include "src/datagrid/headers/F2MarketDataHeader.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "src/datagrid/gridview/F2GridTunables.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/F2GridViewDataSource.h"
#include "src/datagrid/headers/F2GridColumnHeader.h"
#include "src/datagrid/headers/F2MarketDataHeaderDelegate.h"
#include "src/datagrid/headers/F2MarketDataHeaderWidthReserving.h"
#include "src/datagrid/market/F2MarketDataSource.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"

using platform::ui::ControlState;
using platform::ui::Rect;

namespace {

// Ascending for the relative and absolute ascending sorts, descending for the others.
int styleForSortType(std::int32_t sortType) {
    return (sortType == GridSortTypeRelativeAscending || sortType == GridSortTypeAbsoluteAscending) ? F2GridColumnHeader::kStyleAscending
                                                                                                   : F2GridColumnHeader::kStyleDescending;
}

}  // namespace

std::shared_ptr<F2MarketDataHeader> F2MarketDataHeader::create(double height, const std::shared_ptr<F2MarketDataHeaderDelegate>& delegate,
                                                               const std::shared_ptr<F2GridViewDataSource>& dataSource,
                                                               const std::shared_ptr<F2GridView>& grid) {
    auto header = std::make_shared<F2MarketDataHeader>(Rect{0, 0, 0, height});
    header->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    header->m_delegate = delegate;
    header->m_dataSource = dataSource;
    header->m_gridView = grid;
    // Column widths leave room for the sort arrow.
    const double reserved = F2GridColumnHeader::widthForSortingIndicator();
    // The reserved width must reach the data source before didLoadData below, which asks for the
    // column widths. A source that is of neither type is not told and gets no reservation.
    if (auto market = std::dynamic_pointer_cast<F2MarketDataSource>(dataSource)) {
        market->setReservedWidthInHeader(static_cast<float>(reserved));
    } else if (auto reserving = std::dynamic_pointer_cast<F2MarketDataHeaderWidthReserving>(dataSource)) {
        reserving->setReservedWidthInHeader(reserved);
    }
    header->setBackgroundColor(platform::ui::Color::clear());
    header->setOpaque(false);
    header->didLoadData();
    return header;
}

// No titles are built here: addHeaderViews needs a shared pointer to this object, and create has
// one only after construction.
F2MarketDataHeader::F2MarketDataHeader(const Rect& frame)
    : View(frame),
      m_colHeaderBackground(platform::ui::Image::named("grid_column_header_background.png")),
      m_selectedColHeaderBackground(platform::ui::Image::named("grid_column_header_background_selected")) {}

F2MarketDataHeader::~F2MarketDataHeader() = default;

// The result follows the subview order, and didLoadData changes that order by bringing the first
// column to the front. Identify a title by its row() and column(), not by its position in this
// list.
std::vector<std::shared_ptr<F2GridColumnHeader>> F2MarketDataHeader::columnHeaders() const {
    std::vector<std::shared_ptr<F2GridColumnHeader>> headers;
    for (const auto& subview : subviews()) {
        if (auto header = std::dynamic_pointer_cast<F2GridColumnHeader>(subview)) headers.push_back(header);
    }
    return headers;
}

// Compares addresses only. The stored pointers do not own the titles; the view's subviews keep
// them alive, so didLoadData clears this list whenever it removes them.
bool F2MarketDataHeader::isGroupComponent(const F2GridColumnHeader& header) const {
    return std::find(m_groupComponents.begin(), m_groupComponents.end(), &header) != m_groupComponents.end();
}

void F2MarketDataHeader::didLoadData() {
    // Loops over a copy because removeFromSuperview changes the subview list during the loop.
    for (const auto& subview : std::vector(subviews())) subview->removeFromSuperview();
    m_firstColumn.clear();
    m_groupComponents.clear();

    // Only the height is replaced. Two visible rows give twice the header row height; without a
    // data source or a visible row it becomes 0.
    auto frame = this->frame();
    frame.size.height = addHeaderViews();
    setFrame(frame);

    const double width = bounds().width();
    for (const auto& header : columnHeaders()) {
        // A title whose right edge meets the view's edge needs no separator. At a width of 300, a
        // title at x = 200 with width 100 ends at 300 and gets none, while one at x = 100 with
        // width 100 ends at 200 and gets one.
        if (header->frame().x() + header->frame().width() != width) header->setShowRightSeparator(true);
    }
    std::shared_ptr<F2GridColumnHeader> topLeft;
    for (const auto& header : m_firstColumn) {
        // The first column must lie in front, because didScrollTo later slides it over the other
        // titles without changing their order.
        bringSubviewToFront(header.get());
        if (header->frame().y() == 0) topLeft = header;
    }
    std::shared_ptr<platform::ui::View> topRight = subviews().empty() ? nullptr : subviews().back();
    for (const auto& subview : subviews()) {
        // In a single row with titles at x = 0, 80 and 160, the search starts from the one at 0,
        // which was just brought to the front, and ends at 160.
        if (subview->frame().y() == 0 && topRight && subview->frame().x() > topRight->frame().x()) topRight = subview;
    }
    // A first row without columns leaves no top-left header; the top-right one still rounds.
    if (!topRight) return;
    // With one title in a single row, both searches find the same view, which then takes both
    // corners in one call.
    if (topLeft == topRight) {
        F2Utils::setRoundedCorners(topLeft.get(), F2Utils::kRoundedCornerTopLeft | F2Utils::kRoundedCornerTopRight);
    } else {
        F2Utils::setRoundedCorners(topRight.get(), F2Utils::kRoundedCornerTopRight);
        F2Utils::setRoundedCorners(topLeft.get(), F2Utils::kRoundedCornerTopLeft);
    }
}

// Lays the titles out row by row from the left and returns the total height of the visible rows.
// It only adds views, so didLoadData has to clear the old ones first.
double F2MarketDataHeader::addHeaderViews() {
    auto source = m_dataSource.lock();
    auto grid = m_gridView.lock();
    if (!source) return 0;
    const std::size_t rows = source->numberOfHeaderRows().value_or(0);
    double y = 0;
    // Each title is owned by this view and holds its tap callback, so a strong pointer in the
    // callback would form an ownership cycle.
    std::weak_ptr<F2MarketDataHeader> weakSelf = sharedAs<F2MarketDataHeader>();
    for (std::size_t i = 0; i < rows; ++i) {
        const std::size_t columns = source->numberOfHeaderColumnsInRow(i).value_or(0);
        // A hidden row is skipped before y advances, so it leaves no gap, yet the indexes stay
        // those of the data source. With two rows and the first one hidden, the second sits at y =
        // 0 and its titles still report row 1.
        if (!source->isVisibleHeaderRow(i).value_or(true)) continue;
        double x = 0;
        for (std::size_t j = 0; j < columns; ++j) {
            const double w = grid ? source->widthForHeaderColumn(*grid, j, i).value_or(0) : 0;
            const std::string title = source->textForHeaderColumn(j, i).value_or("");
            const bool group = source->isGroupComponentInColumn(j, i);
            auto header = F2GridColumnHeader::create({x, y, w, kF2GridTunableHeaderRowHeght}, title, static_cast<unsigned>(i),
                                                     static_cast<unsigned>(j), [weakSelf](F2GridColumnHeader& tapped) {
                                                         if (auto self = weakSelf.lock()) self->tappedColumnHeader(tapped);
                                                     });
            header->setBackgroundImage(m_colHeaderBackground, ControlState::Normal);
            header->setBackgroundImage(m_selectedColHeaderBackground, ControlState::Selected);
            header->setBackgroundImage(m_selectedColHeaderBackground, ControlState::Highlighted);
            header->setEnabled(m_sortingEnabled);
            if (group) {
                // A group title loses its action and is disabled after the general setting above,
                // so it stays inert even when sorting is enabled.
                header->removeTapAction();
                header->setEnabled(false);
                m_groupComponents.push_back(header.get());
            } else {
                if (auto alignment = source->textAlignmentForColumn(j)) {
                    using platform::ui::ControlContentHorizontalAlignment;
                    using platform::ui::TextAlignment;
                    header->setContentHorizontalAlignment(*alignment == TextAlignment::Right   ? ControlContentHorizontalAlignment::Right
                                                          : *alignment == TextAlignment::Left ? ControlContentHorizontalAlignment::Left
                                                                                               : ControlContentHorizontalAlignment::Center);
                }
                // Applies the stored sort to the new title, since a rebuild discards the arrow
                // along with the old one. The title already has its final width here, which
                // setStyle needs to place the arrow.
                if (static_cast<std::int32_t>(j) == m_sortoptions.sortColumn && m_sortoptions.sortOption != GridSortOptionNone) {
                    header->setStyle(styleForSortType(m_sortoptions.sortType));
                }
            }
            // Collects one title per visible row for pinning in didScrollTo.
            if (j == 0) m_firstColumn.push_back(header);
            addSubview(header);
            x += w;
        }
        y += kF2GridTunableHeaderRowHeght;
    }
    return y;
}

void F2MarketDataHeader::tappedColumnHeader(F2GridColumnHeader& header) {
    if (auto delegate = m_delegate.lock()) delegate->selectedHeader(*this, header, header.column());
}

void F2MarketDataHeader::setSortOptions(GridSortOptions options) {
    // Kept for the next rebuild, which makes new titles and reads the sort from here.
    m_sortoptions = options;
    auto source = m_dataSource.lock();
    const std::size_t rows = source ? source->numberOfHeaderRows().value_or(0) : 0;
    for (const auto& header : columnHeaders()) {
        // Only the last header row can show the arrow: with two rows and sort column 3, that is
        // the title at row 1, column 3. Testing rows > 0 first matters because rows is unsigned
        // and rows - 1 would wrap around at 0. All other titles are set to no arrow, which clears
        // the previous one.
        const bool sorted = options.sortOption != GridSortOptionNone && rows > 0 && header->row() == rows - 1 &&
                            static_cast<std::int32_t>(header->column()) == options.sortColumn;
        header->setStyle(sorted ? styleForSortType(options.sortType) : F2GridColumnHeader::kStyleNone);
    }
}

void F2MarketDataHeader::setColHeaderBackground(std::shared_ptr<platform::ui::Image> image) {
    // Stored as well as applied, so titles made by a later rebuild get the same image.
    m_colHeaderBackground = std::move(image);
    for (const auto& header : columnHeaders()) header->setBackgroundImage(m_colHeaderBackground, ControlState::Normal);
}

void F2MarketDataHeader::setSelectedColHeaderBackground(std::shared_ptr<platform::ui::Image> image) {
    m_selectedColHeaderBackground = std::move(image);
    // Selected and highlighted titles share one image, so both states have to be updated together.
    for (const auto& header : columnHeaders()) {
        header->setBackgroundImage(m_selectedColHeaderBackground, ControlState::Selected);
        header->setBackgroundImage(m_selectedColHeaderBackground, ControlState::Highlighted);
    }
}

void F2MarketDataHeader::setSortingEnabled(bool enabled) {
    m_sortingEnabled = enabled;
    for (const auto& header : columnHeaders()) {
        // Group titles are left out because enabling one would undo the disabled state that
        // addHeaderViews gave it.
        if (!isGroupComponent(*header)) header->setEnabled(enabled);
    }
}

void F2MarketDataHeader::didScrollTo(F2GridView&, const Rect& bounds) {
    // Pins the first column to the visible left edge. A scroll position of 120 puts it at x = 120,
    // while -20, past the left end, is held at 0 so that the column does not leave its place.
    const double x = std::max(0.0, bounds.x());
    for (const auto& header : m_firstColumn) {
        auto frame = header->frame();
        frame.origin.x = x;
        header->setFrame(frame);
    }
}
