#include "src/tables/F2TableView/F2SearchTableView.h"

#include <algorithm>

#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/tables/F2TableView/F2SearchTableHeaderView.h"
#include "src/tables/F2TableView/F2SearchTableViewDelegate.h"
#include "src/tables/F2TableView/F2TableViewDelegateProxy.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::Rect;

std::shared_ptr<F2SearchTableView> F2SearchTableView::create(const Rect& frame) {
    return make<F2SearchTableView>(frame, platform::ui::TableViewStyle::Plain);
}

F2SearchTableView::F2SearchTableView(const Rect& frame, platform::ui::TableViewStyle style) : F2TableView(frame, style) {}

void F2SearchTableView::setup() {
    F2TableView::setup();
    setClipsToBounds(true);
    headerView_ = std::make_shared<F2SearchTableHeaderView>(Rect{});
    setTableHeaderView(headerView_);
}

void F2SearchTableView::setSearchBarView(std::shared_ptr<platform::ui::View> view) {
    if (view == searchBarView_) return;
    if (searchBarView_) searchBarView_->removeFromSuperview();
    searchBarView_ = std::move(view);
    if (searchBarView_) {
        searchBarView_->layer()->setZPosition(2);
        // The header is as wide as the table before the bar goes in: a bar that stretches with
        // it would otherwise grow by the table's width when the empty header first takes it.
        const Rect header = headerView_->frame();
        headerView_->setFrame({header.x(), header.y(), bounds().width(), header.height()});
        Rect f = searchBarView_->frame();
        searchBarView_->setFrame({f.x(), f.y(), bounds().width(), f.height()});
        if (filterBarView_ && filterBarView_->superview() == headerView_) {
            headerView_->insertSubviewAbove(searchBarView_, filterBarView_.get());
        } else {
            headerView_->addSubview(searchBarView_);
        }
    }
    updateHeaderView();
    setNeedsLayout();
}

void F2SearchTableView::setFilterBarView(std::shared_ptr<platform::ui::View> view) {
    if (view == filterBarView_) return;
    if (filterBarView_) filterBarView_->removeFromSuperview();
    filterBarView_ = std::move(view);
    if (filterBarView_) {
        filterBarView_->layer()->setZPosition(1);
        const Rect header = headerView_->frame();
        headerView_->setFrame({header.x(), header.y(), bounds().width(), header.height()});
        if (searchBarView_ && searchBarView_->superview() == headerView_) {
            headerView_->insertSubviewBelow(filterBarView_, searchBarView_.get());
        } else {
            headerView_->addSubview(filterBarView_);
        }
    }
    updateHeaderView();
    setNeedsLayout();
}

void F2SearchTableView::updateHeaderView() {
    double h = searchBarView_ ? searchBarView_->frame().height() : 0;
    if (filterBarView_ && !filterBarViewHidden_) h += filterBarView_->frame().height();
    Rect f = headerView_->frame();
    headerView_->setFrame({f.x(), f.y(), bounds().width(), f.height()});
    if (f.height() != h) {
        headerView_->setFrame({f.x(), f.y(), bounds().width(), h});
        setTableHeaderView(headerView_);
    }
}

void F2SearchTableView::positionViews() {
    double y = contentOffset().y;
    double searchBottom = 0;
    if (searchBarView_) {
        Rect f = searchBarView_->frame();
        double top = searchBarViewLocked_ ? std::max(y, 0.0) : 0;
        searchBarView_->setFrame({f.x(), top, f.width(), f.height()});
        searchBottom = searchBarView_->frame().maxY();
    }
    double filterBottom = 0;
    if (filterBarView_) {
        Rect f = filterBarView_->frame();
        double top;
        if (filterBarViewHidden_) {
            top = std::max(y, headerView_->frame().height()) - f.height();
        } else {
            top = searchBarView_ ? std::max(searchBottom, y) : std::max(y, 0.0);
        }
        filterBarView_->setFrame({f.x(), top, f.width(), f.height()});
        filterBottom = filterBarView_->frame().maxY();
    }
    platform::ui::EdgeInsets insets = scrollIndicatorInsets();
    insets.top = std::max(0.0, std::max({filterBottom, searchBottom, headerView_->frame().maxY()}) - y);
    setScrollIndicatorInsets(insets);
}

void F2SearchTableView::setFilterBarViewHidden(bool hidden, bool animated) {
    if (hidden == filterBarViewHidden_) return;
    filterBarViewHidden_ = hidden;
    bool animate = animated && !isDragging() && !isDecelerating();
    std::weak_ptr<F2SearchTableView> weak = sharedAs<F2SearchTableView>();
    platform::ui::View::animate(
        animate ? platform::ui::NavigationController::kHideShowBarDuration : 0, 0,
        platform::ui::ViewAnimationOptions::BeginFromCurrentState | platform::ui::ViewAnimationOptions::CurveEaseOut,
        [weak] {
            if (auto self = weak.lock()) {
                self->updateHeaderView();
                self->positionViews();
            }
        },
        {});
}

void F2SearchTableView::setShowDisableOverlay(bool show, bool animated) {
    if (show == showDisableOverlay_) return;
    showDisableOverlay_ = show;
    std::weak_ptr<F2SearchTableView> weak = sharedAs<F2SearchTableView>();
    if (!disableOverlay_) {
        disableOverlay_ = platform::ui::View::create(bounds());
        disableOverlay_->setBackgroundColor(UIColorF2Theme::F2black());
        disableOverlay_->setUserInteractionEnabled(true);
        disableOverlay_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleHeight);
        disableOverlay_->addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
            if (auto self = weak.lock()) self->tappedDisableOverlay();
        }));
        insertSubviewBelow(disableOverlay_, headerView_.get());
        positionViews();
    }
    setScrollEnabled(!show);
    if (show) {
        disableOverlay_->setAlpha(0);
        disableOverlay_->setHidden(false);
    }
    auto overlay = disableOverlay_;
    platform::ui::View::animate(
        animated ? platform::ui::NavigationController::kHideShowBarDuration : 0, 0,
        platform::ui::ViewAnimationOptions::BeginFromCurrentState | platform::ui::ViewAnimationOptions::CurveEaseOut,
        [overlay, show] { overlay->setAlpha(show ? 0.8 : 0); },
        [weak, overlay, show](bool) {
            auto self = weak.lock();
            if (!show && self && !self->showDisableOverlay_) overlay->setHidden(true);
        });
}

void F2SearchTableView::tappedDisableOverlay() {
    auto proxy = f2Delegate();
    auto delegate = proxy ? std::dynamic_pointer_cast<F2SearchTableViewDelegate>(proxy->delegate()) : nullptr;
    if (delegate) delegate->searchTableViewDidTapDisableOverlay(*this);
}

void F2SearchTableView::layoutSubviews() {
    F2TableView::layoutSubviews();
    positionViews();
    double floor = std::max(filterBarView_ ? filterBarView_->frame().maxY() : 0.0, contentOffset().y);
    for (const auto& subview : subviews()) {
        if (!std::dynamic_pointer_cast<F2TableViewSectionHeader>(subview)) continue;
        // Only the headers pinned at the top of the visible area move: they stay below the bars.
        Rect f = subview->frame();
        if (f.y() < floor) subview->setFrame({f.x(), floor, f.width(), f.height()});
    }
}

std::shared_ptr<platform::ui::View> F2SearchTableView::hitTest(platform::ui::Point point, const platform::ui::Event* event) {
    if (headerView_ && !headerView_->isHidden()) {
        if (auto hit = headerView_->hitTest(point, event)) return hit;
    }
    return F2TableView::hitTest(point, event);
}
