/*
 * Fades a box with a spinner and a text in and out over a host view, optionally with a dimming
 * layer beneath it. modalLoadingViewFromNib loads the layout, connects the parts and calls awake()
 * before the view is handed out. The show methods all end in the longest overload. Shows that take
 * effect and all hides raise m_generation, and a hide takes the box away only if the number is
 * still its own when it finishes. m_hiding lets a show during a fade-out revive the box instead of
 * being ignored as already active.
 */
#include "src/theme/Components/F2ModalLoadingView.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

namespace {

constexpr double kLoadingAnimationDuration = 0.4;

}  // namespace

std::shared_ptr<F2ModalLoadingView> F2ModalLoadingView::modalLoadingViewFromNib() {
    // The class must be registered before the load, so that the layout can build its root as this
    // type; the static makes that happen once.
    static const bool registered = [] {
        platform::ui::LayoutFile::registerViewClass("F2ModalLoadingView", [](const platform::ui::Rect& frame) {
            return std::make_shared<F2ModalLoadingView>(frame);
        });
        return true;
    }();
    (void)registered;
    auto bundle = platform::Bundle::main().bundleNamed("R2Ezo.bundle");
    // Returns null when the bundle, the layout or a root of the right type is missing, so callers
    // must check.
    if (!bundle || !bundle->pathForResource("F2ModalLoadingView.layout.json")) return nullptr;
    auto layout = platform::ui::LayoutFile::load("F2ModalLoadingView", *bundle);
    auto view = std::dynamic_pointer_cast<F2ModalLoadingView>(layout.rootView());
    if (!view) return nullptr;
    view->m_loadingView = layout.outlet("loadingView");
    view->m_loadingLabel = std::dynamic_pointer_cast<platform::ui::Label>(layout.outlet("loadingLabel"));
    view->m_activityView = std::dynamic_pointer_cast<platform::ui::ActivityIndicatorView>(layout.outlet("activityView"));
    // Comes after the outlets are set, because awake() reads the label and the spinner, and it
    // needs an owning shared pointer, which the constructor does not have yet.
    view->awake();
    // The box at full strength has this alpha, not 1; showing fades up to it.
    view->m_loadingAlpha = 0.7;
    view->m_overlayColor = platform::ui::Color::black();
    return view;
}

void F2ModalLoadingView::awake() {
    m_spinnerScale = 1;
    auto label = loadingLabel();
    auto spinner = activityView();
    if (label) {
        if (auto font = UIFontF2Theme::F2avenirHeavy(16)) label->setFont(*font);
        // The gap as laid out, taken before any scaling: a spinner ending at 60 and a label
        // starting at 68 give 8. setSpinnerScale restores it.
        if (spinner) m_activityLabelGap = label->frame().y() - spinner->frame().maxY();
    }
    // Weak, because the view holds the recogniser and the recogniser holds this closure.
    std::weak_ptr<F2ModalLoadingView> weakSelf = std::static_pointer_cast<F2ModalLoadingView>(shared_from_this());
    m_errorTapGestureRecognizer = platform::ui::TapGestureRecognizer::create([weakSelf](platform::ui::GestureRecognizer&) {
        if (auto self = weakSelf.lock()) self->hideLoadingAnimated(true);
    });
}

std::shared_ptr<platform::ui::Label> F2ModalLoadingView::loadingLabel() const { return m_loadingLabel.lock(); }
std::shared_ptr<platform::ui::ActivityIndicatorView> F2ModalLoadingView::activityView() const { return m_activityView.lock(); }

// A dimming layer still on its host counts as active even when the box itself is gone.
bool F2ModalLoadingView::active() const { return superview() != nullptr || (m_backgroundOverlay && m_backgroundOverlay->superview()); }

void F2ModalLoadingView::detachErrorTap() {
    // The flag makes this harmless to call when no tap is attached, as show and hide both do.
    if (m_errorTapAttached && m_errorTapGestureRecognizer) removeGestureRecognizer(m_errorTapGestureRecognizer.get());
    m_errorTapAttached = false;
}

void F2ModalLoadingView::showLoadingInView(const std::shared_ptr<platform::ui::View>& host, const std::string& text, double overlayAlpha,
                                           bool animated, FinishBlock finishBlock) {
    if (active() && m_hiding && host) {
        // Shown again while fading out: the fade no longer takes the box away, and it comes back.
        ++m_generation;
        m_hiding = false;
        // hideLoadingAndShowError may have hidden the spinner, so it is brought back as well as
        // started.
        if (auto spinner = activityView()) {
            spinner->setHidden(false);
            spinner->startAnimating();
        }
        if (auto label = loadingLabel()) label->setText(text);
        setNeedsLayout();
        // Comes back at once; animated plays no part on this path.
        setAlpha(m_loadingAlpha);
        // Only a dimming layer that is already there gets its alpha back; none is created here.
        if (m_backgroundOverlay && overlayAlpha > 0) m_backgroundOverlay->setAlpha(overlayAlpha);
        if (finishBlock) finishBlock();
        return;
    }
    if (active() || !host) {
        if (finishBlock) finishBlock();  // nothing to wait for: the caller still hears back once
        return;
    }
    ++m_generation;
    if (auto spinner = activityView()) {
        spinner->setHidden(false);
        spinner->startAnimating();
    }
    // Zero or a negative alpha means no dimming layer; the short overload passes -1 for that.
    if (overlayAlpha > 0) {
        m_backgroundOverlay = platform::ui::View::create(host->bounds());
        m_backgroundOverlay->setBackgroundColor(m_overlayColor);
        m_backgroundOverlay->setAlpha(0);
        m_backgroundOverlay->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                                 platform::ui::AutoresizingMask::FlexibleHeight);
        // Added before the box, so that it lies beneath it.
        host->addSubview(m_backgroundOverlay);
    }
    setFrame(host->bounds());
    host->addSubview(std::static_pointer_cast<platform::ui::View>(shared_from_this()));
    if (auto label = loadingLabel()) label->setText(text);
    setNeedsLayout();
    detachErrorTap();
    // A copy for the animation, which then fades the layer of this very show even if the member is
    // reset meanwhile.
    auto overlay = m_backgroundOverlay;
    double loadingAlpha = m_loadingAlpha;
    if (!animated) {
        setAlpha(loadingAlpha);
        if (overlay) overlay->setAlpha(overlayAlpha);
        if (finishBlock) finishBlock();
        return;
    }
    // The fade needs a start at 0; the dimming layer was created with that alpha.
    setAlpha(0);
    auto self = std::static_pointer_cast<F2ModalLoadingView>(shared_from_this());
    platform::ui::View::animate(
        kLoadingAnimationDuration, 0, m_animationOptions,
        [self, overlay, loadingAlpha, overlayAlpha] {
            self->setAlpha(loadingAlpha);
            if (overlay) overlay->setAlpha(overlayAlpha);
        },
        [finishBlock = std::move(finishBlock)](bool) {
            if (finishBlock) finishBlock();
        });
}

void F2ModalLoadingView::showLoadingInView(const std::shared_ptr<platform::ui::View>& host, const std::string& text, bool animated) {
    showLoadingInView(host, text, -1, animated, {});
}

void F2ModalLoadingView::showLoadingWithDefaultOverlayInView(const std::shared_ptr<platform::ui::View>& host, const std::string& text,
                                                             bool animated) {
    showLoadingInView(host, text, defaultOverlayAlpha(), animated, {});
}

void F2ModalLoadingView::hideLoadingAnimated(bool animated, FinishBlock finishBlock, double delay) {
    // Done first, so that a second tap on an error cannot start another hide during the fade.
    detachErrorTap();
    auto self = std::static_pointer_cast<F2ModalLoadingView>(shared_from_this());
    // Weak: the fade's completion lives on the layers of this view and of its dimming layer, so a
    // strong hold would keep both (and the view's whole tree) alive for as long as the fade is
    // pending, which is forever once the screen goes and the fade's timers with it. A view
    // already gone has nothing left to take off screen but a dimming layer its host still holds;
    // the caller hears back either way.
    std::weak_ptr<F2ModalLoadingView> weakSelf = self;
    std::weak_ptr<platform::ui::View> weakOverlay = m_backgroundOverlay;
    // If this hide takes number 5 and a show raises it to 6, the completion finds 6, leaves the
    // box and only calls back. A second hide outdates the first in the same way, so the latest one
    // does the removing.
    const std::uint64_t generation = ++m_generation;
    m_hiding = true;
    auto finish = [weakSelf, weakOverlay, generation](const FinishBlock& block) {
        if (auto self = weakSelf.lock()) {
            if (self->m_generation != generation) {  // shown again since: the box stays
                if (block) block();
                return;
            }
            self->m_hiding = false;
            if (self->m_backgroundOverlay) self->m_backgroundOverlay->removeFromSuperview();
            self->m_backgroundOverlay.reset();
            self->removeFromSuperview();
        } else if (auto overlay = weakOverlay.lock()) {
            overlay->removeFromSuperview();
        }
        if (block) block();
    };
    if (!animated) {
        // Without animation the removal and the callback happen before the return, and delay is
        // not used.
        finish(finishBlock);
        return;
    }
    auto overlay = m_backgroundOverlay;
    platform::ui::View::animate(
        kLoadingAnimationDuration, delay, m_animationOptions,
        [self, overlay] {
            self->setAlpha(0);
            if (overlay) overlay->setAlpha(0);
        },
        [finish, finishBlock = std::move(finishBlock)](bool) { finish(finishBlock); });
}

void F2ModalLoadingView::setText(const std::string& text) {
    if (auto label = loadingLabel()) label->setText(text);
    // The label's height depends on its text, so a new text needs a layout pass.
    setNeedsLayout();
}

void F2ModalLoadingView::hideLoadingAndShowError(const std::string& text, bool tapToDismiss) {
    // The box stays on screen here: only the spinner goes, and the error takes the place of the
    // text.
    if (auto spinner = activityView()) spinner->setHidden(true);
    setText(text);
    // Detaching first keeps a repeated error from adding the recogniser twice, and ends an earlier
    // tap when tapToDismiss is now false.
    detachErrorTap();
    if (tapToDismiss && m_errorTapGestureRecognizer) {
        addGestureRecognizer(m_errorTapGestureRecognizer);
        m_errorTapAttached = true;
    }
}

void F2ModalLoadingView::setSpinnerScale(double scale) {
    if (scale == m_spinnerScale) return;
    m_spinnerScale = scale;
    auto spinner = activityView();
    auto label = loadingLabel();
    if (!spinner) return;
    spinner->setTransform(platform::ui::AffineTransform::scale(scale, scale));
    if (label) {
        platform::ui::Rect frame = label->frame();
        // Reads the spinner's frame after the transform: if its bottom moves from 60 to 70 and the
        // gap is 8, the label moves from 68 to 78.
        frame.origin.y = spinner->frame().maxY() + m_activityLabelGap;
        label->setFrame(frame);
    }
}

void F2ModalLoadingView::layoutSubviews() {
    F2InputEatingView::layoutSubviews();
    auto label = loadingLabel();
    if (!label) return;
    platform::ui::Rect frame = label->frame();
    // The bottom edge is the fixed point, so longer text grows upwards: a label from 100 to 120
    // that needs 50 points moves to y 70. Another pass with the same text changes nothing.
    double bottom = frame.maxY();
    frame.size.height = UILabelF2Utils::heightThatFitsWidth(*label, frame.width());
    frame.origin.y = bottom - frame.size.height;
    label->setFrame(frame);
}
