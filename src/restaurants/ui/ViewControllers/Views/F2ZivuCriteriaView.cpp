/*
 * Builds a translucent header strip with a hidden shadow under it, and turns a search into one
 * comma-separated line of text. The factory does all the setup, and update() then rewrites the
 * whole title from the search it is given, keeping no copy of that search.
 */
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuCriteriaView.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/Label.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuSearch.h"
#include "src/theme/Components/F2ShadowView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2ZivuCriteriaView> F2ZivuCriteriaView::create(const Rect& frame) {
    auto view = std::make_shared<F2ZivuCriteriaView>(frame);
    view->setUp();
    // Its own header colour too, so that a table showing it as a section header keeps the strip's.
    view->sectionHeaderBackgroundColor = UIColorF2Theme::F2graySearchOrLabelBackground().withAlpha(0.9);
    view->setBackgroundColor(view->sectionHeaderBackgroundColor);
    view->titleLabel()->setTextColor(UIColorF2Theme::F2gray5());
    view->m_shadowView = F2ShadowView::lightShadow();
    // Starts at the strip's lower edge and so lies outside its bounds: under a strip 24 high it
    // covers 24 to 30. The flexible top margin keeps it hanging there when the height changes.
    view->m_shadowView->setFrame({0, frame.height(), frame.width(), 6});
    view->m_shadowView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    view->m_shadowView->setHidden(true);
    view->addSubview(view->m_shadowView);
    return view;
}

F2ZivuCriteriaView::F2ZivuCriteriaView(const Rect& frame) : F2TableViewSectionHeader(frame) {}

bool F2ZivuCriteriaView::isDisplayableFilter(const std::optional<std::string>& name) {
    if (!name) return false;
    std::string lower = *name;
    // The unsigned char parameter matters, since std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower != "any" && lower != "all";
}

void F2ZivuCriteriaView::update(const F2ZivuSearch& search) {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    // The sort name skips the "Any"/"All" test that the filters go through. Sort "Most Viewed",
    // cuisine "Any", expense "$$" and delivery give "Most Viewed, $$, DELIVERY".
    if (search.sort && search.sort->name()) add(*search.sort->name());
    for (const auto& item : {search.cuisine, search.expense, search.meal}) {
        if (item && isDisplayableFilter(item->name())) add(*item->name());
    }
    if (search.privateDining) add("PRIVATE DINING");
    if (search.delivery) add("DELIVERY");
    if (titleLabel()) titleLabel()->setText(text);
    setNeedsLayout();
}

void F2ZivuCriteriaView::setHasShadow(bool shadow) {
    if (m_shadowView) m_shadowView->setHidden(!shadow);
}

bool F2ZivuCriteriaView::hasShadow() const { return m_shadowView && !m_shadowView->isHidden(); }

void F2ZivuCriteriaView::layoutSubviews() {
    F2TableViewSectionHeader::layoutSubviews();
    if (const auto& label = titleLabel()) {
        auto frame = label->frame();
        // Applied after the base layout so that these margins win: 10 points on each side, hence a
        // label 300 wide in a strip of 320.
        frame.origin.x = 10;
        frame.size.width = bounds().width() - 20;
        label->setFrame(frame);
    }
}
