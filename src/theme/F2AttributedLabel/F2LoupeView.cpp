/*
 * Builds a magnifier from stacked image views and animates it in and out of a host view. Showing
 * the loupe in a new host records the host's hidden flag, reveals the host and grows the loupe;
 * hiding shrinks it, then restores the flag and removes the loupe. A hiding flag and a show
 * counter settle what happens when a show arrives while a hide is still running. The caller
 * supplies the magnified picture through the content view.
 */
#include "src/theme/F2AttributedLabel/F2LoupeView.h"

#include "platform/ui/ImageView.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"

using platform::ui::AffineTransform;
using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

// The size in points and the image names of one loupe shape.
struct F2LoupeLook {
    double width, height;
    const char* top;
    const char* bottom;
    const char* mask;
};

// Any type other than the rectangle gets the round look. The reference stays valid because both
// looks are static.
const F2LoupeLook& f2LoupeLook(int32_t type) {
    static const F2LoupeLook round{127, 127, "loupe-hi.png", "loupe-lo.png", "loupe-mask.png"};
    static const F2LoupeLook rectangle{145, 59, "magnifier-ranged-hi.png", "magnifier-ranged-lo.png",
                                       "magnifier-ranged-mask.png"};
    return type == F2LoupeViewTypeRectangle ? rectangle : round;
}

std::shared_ptr<platform::ui::Image> f2LoupeImage(const char* name) {
    const auto bundle = R2Ezo::bundle();
    return bundle ? bundle->imageNamed(name) : nullptr;
}

constexpr double kF2LoupeAnimationDuration = 0.1;
// Above zero, so that the shrunk transform can still be inverted.
constexpr double kF2LoupeSmallest = 0.01;

}  // namespace

std::shared_ptr<F2LoupeView> F2LoupeView::roundLoupeView() { return create(F2LoupeViewTypeRound); }
std::shared_ptr<F2LoupeView> F2LoupeView::rectangleLoupeView() { return create(F2LoupeViewTypeRectangle); }

// Later subviews lie on top, so the order here gives backing, content, then frame image. The
// constructor only makes these views, so a loupe built without this call shows none of them.
std::shared_ptr<F2LoupeView> F2LoupeView::create(int32_t type) {
    auto loupe = std::make_shared<F2LoupeView>(type);
    loupe->addSubview(loupe->m_bottomView);
    loupe->addSubview(loupe->m_contentView);
    loupe->addSubview(loupe->m_topView);
    return loupe;
}

F2LoupeView::F2LoupeView(int32_t type) : m_type(type) {
    const F2LoupeLook& look = f2LoupeLook(type);
    const Rect b{0, 0, look.width, look.height};
    setFrame(b);
    // Scaling happens about the anchor point, so the bottom middle stays put while the loupe grows
    // or shrinks.
    layer()->setAnchorPoint({0.5, 1.0});
    const auto flexibleSize = AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight;
    m_bottomView = platform::ui::ImageView::create(b);
    m_bottomView->setImage(f2LoupeImage(look.bottom));
    m_bottomView->setAutoresizingMask(flexibleSize);
    m_topView = platform::ui::ImageView::create(b);
    m_topView->setImage(f2LoupeImage(look.top));
    m_topView->setAutoresizingMask(flexibleSize);
    if (type == F2LoupeViewTypeRectangle) {
        // Inside the 145 by 59 frame this leaves 7 points on the left and right, 5 above and 20
        // below.
        m_contentView = platform::ui::ImageView::create(Rect{7, 5, 131, 34});
        m_contentView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                           AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin |
                                           flexibleSize);
    } else {
        m_contentView = platform::ui::ImageView::create(b);
        m_contentView->setAutoresizingMask(flexibleSize);
    }
    // The mask works in the content view's own coordinates, hence its bounds and not its frame.
    m_maskView = platform::ui::ImageView::create(m_contentView->bounds());
    m_maskView->setImage(f2LoupeImage(look.mask));
    // Only the mask view's layer is used. The view is never added as a subview, so the member is
    // what holds it and layoutSubviews has to size it.
    m_contentView->layer()->setMask(m_maskView->layer());
}

void F2LoupeView::layoutSubviews() { m_maskView->setFrame(m_contentView->bounds()); }

void F2LoupeView::showInView(const std::shared_ptr<platform::ui::View>& view, bool animated) {
    if (!view) return;
    if (superview() == view) {
        // Shown already, unless it is on its way out: then it grows back and stays.
        if (!m_hiding) return;
    } else {
        // The flag must be read before the next line clears it, since finishHiding gives it back
        // to the host.
        m_shouldHideSuperview = view->isHidden();
        view->setHidden(false);
        view->addSubview(sharedAs<F2LoupeView>());
        // The small, nearly transparent state from which the animation starts; without animation
        // it is overwritten below at once.
        setTransform(AffineTransform::scale(kF2LoupeSmallest, kF2LoupeSmallest));
        setAlpha(kF2LoupeSmallest);
    }
    // Raised before any animation starts, so the completion of an earlier hide no longer matches
    // and leaves the loupe in place.
    ++m_showGeneration;
    m_hiding = false;
    if (!animated) {
        setTransform(AffineTransform::identity());
        setAlpha(1);
        return;
    }
    // The animation holds the loupe weakly and so does not prolong its life.
    const std::weak_ptr<F2LoupeView> weakSelf = sharedAs<F2LoupeView>();
    View::animate(kF2LoupeAnimationDuration, 0, platform::ui::ViewAnimationOptions::CurveEaseOut, [weakSelf] {
        if (auto self = weakSelf.lock()) {
            self->setTransform(AffineTransform::identity());
            self->setAlpha(1);
        }
    });
}

void F2LoupeView::hideAnimated(bool animated) {
    // A second hide during the shrinking is ignored, even one without animation; the running one
    // finishes the job.
    if (!superview() || m_hiding) return;
    if (!animated) {
        finishHiding();
        return;
    }
    const std::weak_ptr<F2LoupeView> weakSelf = sharedAs<F2LoupeView>();
    // If a hide starts at generation 1 and a show raises it to 2, the hide's completion compares 2
    // with 1 and does nothing. A hide begun after that captures 2 and can finish.
    const uint64_t generation = m_showGeneration;
    m_hiding = true;
    View::animate(
        kF2LoupeAnimationDuration, 0, platform::ui::ViewAnimationOptions::CurveEaseOut,
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                self->setTransform(AffineTransform::scale(kF2LoupeSmallest, kF2LoupeSmallest));
                self->setAlpha(kF2LoupeSmallest);
            }
        },
        [weakSelf, generation](bool) {
            auto self = weakSelf.lock();
            if (self && self->m_showGeneration == generation) self->finishHiding();
        });
}

// The last step of both kinds of hide. The host is fetched before the loupe is removed, because
// afterwards superview() no longer leads to it. A loupe already taken out of its host has no flag
// to give back.
void F2LoupeView::finishHiding() {
    m_hiding = false;
    const auto host = superview();
    if (!host) return;
    host->setHidden(m_shouldHideSuperview);
    removeFromSuperview();
}
