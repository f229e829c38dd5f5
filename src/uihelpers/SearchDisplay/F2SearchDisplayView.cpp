/*
 * Builds a search overlay whose results table fills the space under the search bar, with a "No
 * Results" label centred on that table. The bar is held weakly and is not added as a subview here,
 * so each layout looks it up again and gives the table the full height once the bar is gone.
 */
#include "src/uihelpers/SearchDisplay/F2SearchDisplayView.h"

#include <cmath>

#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2SearchDisplayView> F2SearchDisplayView::create(const std::shared_ptr<F2SearchBar>& searchBar) {
    auto view = std::make_shared<F2SearchDisplayView>();
    view->m_searchBar = searchBar;
    view->m_tableView = F2TableView::create({}, platform::ui::TableViewStyle::Plain);
    view->m_tableView->setBackgroundColor(UIColorF2Theme::F2gray1());
    view->m_noResultsLabel = F2LabelAvenirBlack::create();
    view->m_noResultsLabel->setText("No Results");
    view->m_noResultsLabel->setTextColor(platform::ui::Color::whiteColor());
    view->m_noResultsLabel->setBackgroundColor(platform::ui::Color::clear());
    view->addSubview(view->m_tableView);
    view->addSubview(view->m_noResultsLabel);
    return view;
}

F2SearchDisplayView::F2SearchDisplayView() { setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColorPad()); }

void F2SearchDisplayView::layoutSubviews() {
    View::layoutSubviews();
    const double width = bounds().width();
    double barHeight = 0;
    if (auto bar = m_searchBar.lock()) {
        auto frame = bar->frame();
        bar->setFrame({0, 0, width, frame.height()});
        barHeight = frame.height();
    }
    m_tableView->setFrame({0, barHeight, width, bounds().height() - barHeight});
    // The label must take its text's size before it is centred, since its frame is derived from
    // both.
    m_noResultsLabel->sizeToFit();
    m_noResultsLabel->setCenter(m_tableView->center());
    const auto frame = m_noResultsLabel->frame();
    // Centring can leave edges on fractions, so the frame grows outwards to whole points: edges at
    // 119.5 and 200.5 become 119 and 201, a width of 82.
    const double left = std::floor(frame.minX()), top = std::floor(frame.minY());
    m_noResultsLabel->setFrame({left, top, std::ceil(frame.maxX()) - left, std::ceil(frame.maxY()) - top});
}
