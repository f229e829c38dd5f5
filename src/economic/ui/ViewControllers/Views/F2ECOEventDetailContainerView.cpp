/*
 * Stacks up to three panels inside a scroll view that fills the container. The panels are public
 * members that may be null, and a missing one takes no space. Layout sets their frames but does
 * not add them to the scroll view.
 */
#include "src/economic/ui/ViewControllers/Views/F2ECOEventDetailContainerView.h"

#include <limits>

#include "platform/ui/ScrollView.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"

using namespace platform::ui;

std::shared_ptr<F2ECOEventDetailContainerView> F2ECOEventDetailContainerView::create(const Rect& frame) {
    auto view = std::make_shared<F2ECOEventDetailContainerView>();
    view->setFrame(frame);
    view->scrollView_ = ScrollView::create(Rect{});
    view->addSubview(view->scrollView_);
    return view;
}

void F2ECOEventDetailContainerView::layoutSubviews() {
    View::layoutSubviews();
    scrollView_->setFrame(bounds());
    const double w = scrollView_->bounds().size.width;
    // Running bottom edge of the stack. With details and chart present the news starts at 400,
    // without the chart at 200; news 343 high under both gives a content height of 743.
    double last = 0;
    if (ecoDetailsView) {
        ecoDetailsView->setFrame(Rect{0, 0, w, kDetailsHeight});
        last = F2Utils::bottom(ecoDetailsView.get());
    }
    if (chartView) {
        chartView->setFrame(Rect{0, last, w, kChartHeight});
        last = F2Utils::bottom(chartView.get());
    }
    if (newsView) {
        const double h = newsView->sizeThatFits(Size{w, std::numeric_limits<float>::max()}).height;
        newsView->setFrame(Rect{0, last, w, h});
        last = F2Utils::bottom(newsView.get());
    }
    scrollView_->setContentSize(Size{w, last});
}
