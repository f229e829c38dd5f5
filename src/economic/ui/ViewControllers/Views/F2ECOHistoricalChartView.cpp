/*
 * Puts a title header above the content area that the base class provides, and reports a fixed
 * height whatever the chart holds.
 */
#include "src/economic/ui/ViewControllers/Views/F2ECOHistoricalChartView.h"

#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

using namespace platform::ui;

std::shared_ptr<F2ECOHistoricalChartView> F2ECOHistoricalChartView::create(const Rect& frame) {
    auto view = std::make_shared<F2ECOHistoricalChartView>(frame);
    view->setUpLoadingErrorView();
    // The header gets no delegate, and its button is hidden because this panel has no fuller list
    // to open.
    view->seeMoreHeader_ = F2SeeMoreTableSectionHeader::headerWithTitle(kTitle, {}, 0);
    view->seeMoreHeader_->setShowSeeMoreButton(false);
    view->addSubview(view->seeMoreHeader_);
    return view;
}

void F2ECOHistoricalChartView::layoutSubviews() {
    F2LoadingErrorView::layoutSubviews();
    const double w = bounds().size.width;
    const double header = F2SeeMoreTableSectionHeader::height();
    seeMoreHeader_->setFrame(Rect{0, 0, w, header});
    // Overrides the full-size frame the base layout has just set, so the base call must come
    // first. At the height asked for, the chart gets 200 - 43 = 157.
    contentView()->setFrame(Rect{0, header, w, bounds().size.height - header});
}

Size F2ECOHistoricalChartView::sizeThatFits(Size size) const { return Size{size.width, kHeight}; }
