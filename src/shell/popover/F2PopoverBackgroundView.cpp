/*
 * Draws the popover's panel and arrow as two gradient views, each cut to shape by a layer mask,
 * with a border or arrow picture above it. After create, the direction has to be set before the
 * offset, because setArrowOffset uses the stored direction to place the arrow and to shrink the
 * panel. layoutSubviews repeats the offset step, so that border, masks and arrow follow a new
 * size.
 */
#include "src/shell/popover/F2PopoverBackgroundView.h"

#include <cmath>
#include <numbers>

#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Transaction.h"
#include "src/shell/popover/F2PopoverBackgroundViewNav.h"
#include "src/shell/popover/F2PopoverGradientView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

// Gives null when there is no bundle, so callers have to cope with a missing picture.
std::shared_ptr<platform::ui::Image> frameworkImage(std::string_view name) {
    auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

}  // namespace

std::shared_ptr<F2PopoverBackgroundView> F2PopoverBackgroundView::create(Kind kind, const Rect& frame) {
    std::shared_ptr<F2PopoverBackgroundView> view;
    if (kind == Kind::Navigation) {
        view = std::make_shared<F2PopoverBackgroundViewNav>(frame);
    } else {
        view = std::make_shared<F2PopoverBackgroundView>(frame);
    }
    // Runs after make_shared has returned, so the view already has an owner when it adds its
    // subviews.
    view->build();
    return view;
}

platform::ui::EdgeInsets F2PopoverBackgroundView::contentViewInsets(Kind kind) {
    return kind == Kind::Navigation ? platform::ui::EdgeInsets{2, 8, 8, 8} : platform::ui::EdgeInsets{8, 8, 8, 8};
}

F2PopoverBackgroundView::F2PopoverBackgroundView(const Rect& frame, Kind kind) : View(frame), kind_(kind) {}

F2PopoverBackgroundView::~F2PopoverBackgroundView() = default;

void F2PopoverBackgroundView::build() {
    if (built_) {
        return;
    }
    built_ = true;
    const auto b = bounds();
    const auto flexible = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;

    borderView_ = platform::ui::ImageView::create(Rect(0, 0, b.width() - 15, b.height()));
    borderView_->setAutoresizingMask(flexible);
    // The caps leave one point to stretch in each direction. For a picture 27 points wide, the
    // right cap is 27 - 13 - 1 = 13, which leaves 13 + 1 + 13.
    if (auto border = frameworkImage("popoverborder.png")) {
        borderView_->setImage(border->stretchable({kBorderCap, kBorderCap, border->size().height - kBorderCap - 1,
                                                   border->size().width - kBorderCap - 1}));
    }

    arrowView_ = platform::ui::ImageView::create(Rect(0, 0, kArrowBase, kArrowImageHeight));
    // The anchor is the middle of the top edge, so setPosition places the outer end of the arrow
    // and a rotation turns about it. The mask below takes the same anchor, so one position and one
    // transform fit both.
    arrowView_->layer()->setAnchorPoint({0.5, 0});
    arrowView_->setImage(frameworkImage("arrow.png"));

    gradientBorder_ = F2PopoverGradientView::create(b);
    gradientBorder_->setAutoresizingMask(flexible);
    borderMask_ = platform::ui::Layer::create();
    borderMask_->setBackgroundColor(platform::ui::Color::black());
    borderMask_->setCornerRadius(kCornerRadius);
    borderMask_->setFrame(borderView_->bounds());
    gradientBorder_->layer()->setMask(borderMask_);

    // Covers the whole view like the panel's gradient, not just the arrow, so both gradients span
    // the same area and only the masks differ.
    gradientArrow_ = F2PopoverGradientView::create(b);
    gradientArrow_->setAutoresizingMask(flexible);
    arrowMask_ = platform::ui::Layer::create();
    arrowMask_->setAnchorPoint(arrowView_->layer()->anchorPoint());
    arrowMask_->setFrame(arrowView_->bounds());
    arrowMask_->setContents(frameworkImage("arrowmask.png"));
    gradientArrow_->layer()->setMask(arrowMask_);

    // Added from back to front. The arrow picture is 19 points high in a strip of 14, so it
    // reaches 5 points into the panel and has to lie above the border there.
    addSubview(gradientBorder_);
    addSubview(borderView_);
    addSubview(gradientArrow_);
    addSubview(arrowView_);
}

void F2PopoverBackgroundView::setArrowDirection(unsigned direction) {
    arrowDirection_ = direction;
    auto layer = arrowView_->layer();
    constexpr double pi = std::numbers::pi;
    // The unrotated picture points up. A value that is not a single direction, such as Any, keeps
    // the former rotation.
    switch (direction) {
        case Up: layer->setTransform(platform::ui::Transform3D::identity()); break;
        case Down: layer->setTransform(platform::ui::Transform3D::rotation(pi, 0, 0, 1)); break;
        case Left: layer->setTransform(platform::ui::Transform3D::rotation(-pi / 2, 0, 0, 1)); break;
        case Right: layer->setTransform(platform::ui::Transform3D::rotation(pi / 2, 0, 0, 1)); break;
        default: break;
    }
    arrowMask_->setTransform(layer->transform());
}

void F2PopoverBackgroundView::setArrowOffset(double offset) {
    arrowOffset_ = offset;
    // The arrow moves with the panel when the panel is being resized by an animation.
    auto running = layer()->animationForKey("bounds");
    if (running) {
        platform::ui::Transaction::begin();
        platform::ui::Transaction::setAnimationDuration(running->duration());
        platform::ui::Transaction::setAnimationTimingFunction(running->timingFunction());
    }
    Rect r = bounds();
    const double w = r.width();
    const double h = r.height();
    auto arrow = arrowView_->layer();
    // The panel gives up 14 points on the arrow's side. For a view of 200 by 100 with Up and
    // offset 20, the arrow goes to x = 100 + 20 = 120, y = 0, and the panel starts at y = 14 with
    // height 86.
    switch (arrowDirection_) {
        case Up:
            arrow->setPosition({std::round(w * 0.5 + offset), 0});
            r.origin.y += kArrowHeight;
            r.size.height -= kArrowHeight;
            break;
        case Down:
            arrow->setPosition({std::round(w * 0.5 + offset), h});
            r.size.height -= kArrowHeight;
            break;
        case Left:
            arrow->setPosition({0, std::round(h * 0.5 + offset)});
            r.origin.x += kArrowHeight;
            r.size.width -= kArrowHeight;
            break;
        case Right:
            arrow->setPosition({w, std::round(h * 0.5 + offset)});
            r.size.width -= kArrowHeight;
            break;
        default: break;
    }
    borderView_->setFrame(r);
    // The gradient fills the whole view, so its mask needs the border's frame, which includes the
    // shift made for an up or left arrow.
    borderMask_->setFrame(borderView_->frame());
    arrowMask_->setPosition(arrow->position());
    if (running) {
        platform::ui::Transaction::commit();
    }
}

void F2PopoverBackgroundView::layoutSubviews() {
    View::layoutSubviews();
    // The panel and the masks follow a new size.
    if (built_) {
        setArrowOffset(arrowOffset_);
    }
}
