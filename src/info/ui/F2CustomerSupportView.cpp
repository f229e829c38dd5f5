/*
 * Serves a map of names and numbers to a grid, acting as both its data source and its delegate.
 * Contacts arrive through loadDataFromPListWithName() or setSupportNumbers(); both end in a
 * rebuilt key list and a reload, after which the grid asks back for counts, sizes and cells. The
 * key list gives each name a position, and indexForRow() maps a grid position to it for drawing
 * and for taps alike, so the two agree on which contact a cell holds.
 */
#include "src/info/ui/F2CustomerSupportView.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "src/info/ui/F2InfoIdiom.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Screen.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/gridview/IndexPathF2GridView.h"
#include "src/info/ui/F2CustomerSupportGridCell.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/uihelpers/PhoneNumber/F2PhoneNumberHandler.h"

using namespace platform::ui;

// Setup is a second step because the grid is given a shared pointer to the view, which exists only
// once make_shared has returned.
std::shared_ptr<F2CustomerSupportView> F2CustomerSupportView::create(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext) {
    auto view = std::make_shared<F2CustomerSupportView>(frame, userContext);
    view->setUp();
    return view;
}

// The context is held weakly, so the view does not keep it alive; the flag records whether one was
// given at all.
F2CustomerSupportView::F2CustomerSupportView(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext)
    : View(frame), userContext_(userContext), hasUserContext_(userContext != nullptr) {}

F2CustomerSupportView::~F2CustomerSupportView() = default;

void F2CustomerSupportView::setUp() {
    const auto theme = KXTheme::theme();
    const Color background = theme ? theme->generalBackgroundColor() : Color::black();
    setBackgroundColor(background);
    gridView_ = F2GridView::create(bounds());
    gridView_->setBackgroundColor(background);
    gridView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto self = sharedAs<F2CustomerSupportView>();
    gridView_->setDataSource(std::static_pointer_cast<F2GridViewDataSource>(self));
    gridView_->setDelegate(std::static_pointer_cast<F2GridViewDelegate>(self));
    gridView_->setStaticFirstColumnAndRow(false);
    gridView_->setShowsVerticalScrollIndicator(true);
    gridView_->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    gridView_->setRowSeparator(nullptr);
    gridView_->setAccessibilityIdentifier("Contact List");
    addSubview(gridView_);
}

void F2CustomerSupportView::loadDataFromPListWithName(const std::string& name) {
    supportNumbers_.clear();
    if (const auto path = platform::Bundle::main().pathForResource(name, "plist")) {
        if (const auto list = platform::PropertyList::tryReadFile(*path); list && list->isDictionary()) {
            for (const auto& [country, number] : list->asDictionary()) {
                // Entries whose value is not a string are left out.
                if (number.isString()) supportNumbers_[country] = number.stringValue();
            }
        }
    }
    // The by-value parameter takes the map out of the member before it is assigned back, so
    // nothing is lost. A missing list arrives here as an empty map and clears the grid.
    setSupportNumbers(std::move(supportNumbers_));
}

void F2CustomerSupportView::setSupportNumbers(std::map<std::string, std::string> numbers) {
    supportNumbers_ = std::move(numbers);
    // std::map keeps its keys in ascending byte order, the standard string comparison.
    supportNumbersKeys_.clear();
    // Every key listed here must be in the map, because cells and taps look numbers up with at(),
    // which throws for an unknown name.
    for (const auto& entry : supportNumbers_) supportNumbersKeys_.push_back(entry.first);
    reloadView();
}

void F2CustomerSupportView::reloadView() {
    gridView_->reloadData();
    // On the pad the grid's frame depends on the row and column counts, so a reload also needs a
    // new layout.
    setNeedsLayout();
}

std::size_t F2CustomerSupportView::columnCount() const {
    // Zero means that no count was set, which also keeps the result at 1 or more for the division
    // in rowCount().
    if (columns_ != 0) return columns_;
    if (!F2InfoIsPad()) return 1;
    return isLandscape(Screen::main().statusBarOrientation()) ? 3 : 2;
}

std::size_t F2CustomerSupportView::rowCount() const {
    const std::size_t columns = columnCount();
    // Rounds up: 7 contacts in 3 columns give (7 + 2) / 3 = 3 rows, and no contacts give 0.
    return (supportNumbersKeys_.size() + columns - 1) / columns;
}

// With 7 contacts in 3 rows, row 0 of column 1 is index 3, while row 1 of column 2 is index 7, one
// past the last contact.
std::size_t F2CustomerSupportView::indexForRow(std::size_t row, std::size_t column, F2GridView&) { return row + column * rowCount(); }

std::size_t F2CustomerSupportView::numberOfRowsForGridView(F2GridView&, std::size_t) { return rowCount(); }

std::size_t F2CustomerSupportView::numberOfColumnsForGridView(F2GridView&, std::size_t) { return columnCount(); }

double F2CustomerSupportView::widthForColumn(F2GridView&, std::size_t) { return columnWidth(); }

double F2CustomerSupportView::heightForRow(F2GridView&, std::size_t, std::size_t) { return kRowHeight; }

std::shared_ptr<F2GridViewCell> F2CustomerSupportView::cellForRow(F2GridView& grid, std::size_t row, std::size_t column, std::size_t) {
    auto cell = std::dynamic_pointer_cast<F2CustomerSupportGridCell>(grid.dequeCellWithIdentifier(F2CustomerSupportGridCell::reuseIndentifier()));
    // A new cell is made when the queue has none to offer or offers one of another type.
    if (!cell) cell = F2CustomerSupportGridCell::cellWithFrame({0, 0, columnWidth(), kRowHeight});
    const std::size_t index = indexForRow(row, column, grid);
    if (index < supportNumbersKeys_.size()) {
        const std::string& name = supportNumbersKeys_[index];
        cell->setContact(name, supportNumbers_.at(name));
    } else {
        // Positions after the last contact are cleared explicitly, since a recycled cell may still
        // show its former contact.
        cell->setContact({}, {});
    }
    return cell;
}

bool F2CustomerSupportView::willSelectCellAtIndexPath(F2GridView&, const IndexPath&) { return !F2InfoIsPad(); }

void F2CustomerSupportView::didSelectCellAtIndexPath(F2GridView& grid, const IndexPath& path) {
    if (F2InfoIsPad()) return;
    const std::size_t index = indexForRow(IndexPathF2GridView::gridRow(path), IndexPathF2GridView::gridColumn(path), grid);
    // A tap on a blank position calls nobody but still reaches the deselection below.
    if (index < supportNumbersKeys_.size()) {
        const std::string& number = supportNumbers_.at(supportNumbersKeys_[index]);
        const auto context = userContext_.lock();
        // If the context was never given or has since gone, the call is made without one.
        if (hasUserContext_ && context) F2PhoneNumberHandler::callPhoneNumber(number, false, context);
        else F2PhoneNumberHandler::callPhoneNumber(number);
    }
    // Clears the selection, so the tapped cell does not stay marked.
    grid.setSelected(false, path, true);
}

void F2CustomerSupportView::layoutSubviews() {
    View::layoutSubviews();
    // On the phone the grid keeps filling the view through its autoresizing mask.
    if (!F2InfoIsPad()) return;
    const Rect area = bounds();
    // Three columns of 320 take 960 of a 1024 wide area, which puts the left edge at 32. Content
    // larger than the area is cut to the area's size, leaving the rest to scrolling.
    const double width = std::min(static_cast<double>(columnCount()) * columnWidth(), area.width());
    const double height = std::min(static_cast<double>(rowCount()) * kRowHeight, area.height());
    const double scale = Screen::main().scale();
    const double left = std::round((area.width() - width) / 2 * scale) / scale;
    // Snaps to whole pixels to keep edges sharp: 3 rows (165) in a height of 768 give 301.5, which
    // stays at scale 2 and becomes 302 at scale 1.
    const double top = std::round((area.height() - height) / 2 * scale) / scale;
    gridView_->setFrame({left, top, width, height});
}
