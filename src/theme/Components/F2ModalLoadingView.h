#pragma once

#include <cstdint>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/ViewAnimation.h"
#include "src/theme/Components/F2InputEatingView.h"

namespace platform::ui {
class ActivityIndicatorView;
class Label;
class TapGestureRecognizer;
}

// A spinner with a line of text over the view it covers (and, when asked, a dimming layer), which
// swallows every touch aimed at that view; or an error message in its place, which a tap may
// dismiss. One instance per screen, shown and hidden as often as needed. Each finish callback runs
// exactly once: when the show or hide animation ends, or at once when there is nothing to wait
// for (no animation, or already shown). Main thread only.
class F2ModalLoadingView : public F2InputEatingView {
public:
    using FinishBlock = std::function<void()>;

    // Made from the layout "F2ModalLoadingView" of the framework bundle; null when it is missing.
    static std::shared_ptr<F2ModalLoadingView> modalLoadingViewFromNib();
    static double defaultOverlayAlpha() { return 0.65; }

    using F2InputEatingView::F2InputEatingView;

    // An overlay alpha of 0 or less adds no dimming layer.
    void showLoadingInView(const std::shared_ptr<platform::ui::View>& host, const std::string& text, double overlayAlpha, bool animated,
                           FinishBlock finishBlock);
    void showLoadingInView(const std::shared_ptr<platform::ui::View>& host, const std::string& text, bool animated);
    void showLoadingWithDefaultOverlayInView(const std::shared_ptr<platform::ui::View>& host, const std::string& text, bool animated);
    void hideLoadingAnimated(bool animated, FinishBlock finishBlock = {}, double delay = 0);

    void setText(const std::string& text);
    // The text in place of the spinner; with tap-to-dismiss a tap anywhere hides it.
    void hideLoadingAndShowError(const std::string& text, bool tapToDismiss = false);
    bool active() const;
    void setSpinnerScale(double scale);
    double spinnerScale() const { return m_spinnerScale; }

    const std::shared_ptr<platform::ui::View>& backgroundOverlay() const { return m_backgroundOverlay; }
    // The box that holds the spinner and the label (held by the view's own tree, as the layout
    // made it).
    std::shared_ptr<platform::ui::View> loadingView() const { return m_loadingView.lock(); }
    void setLoadingView(const std::shared_ptr<platform::ui::View>& view) { m_loadingView = view; }
    std::shared_ptr<platform::ui::Label> loadingLabel() const;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityView() const;
    double loadingAlpha() const { return m_loadingAlpha; }
    void setLoadingAlpha(double alpha) { m_loadingAlpha = alpha; }
    const platform::ui::Color& overlayColor() const { return m_overlayColor; }
    void setOverlayColor(platform::ui::Color color) { m_overlayColor = std::move(color); }
    // The curve (and other options) of the show and hide fades; linear unless changed.
    platform::ui::ViewAnimationOptions animationOptions() const { return m_animationOptions; }
    void setAnimationOptions(platform::ui::ViewAnimationOptions options) { m_animationOptions = options; }

    void layoutSubviews() override;

private:
    void awake();
    void detachErrorTap();

    std::weak_ptr<platform::ui::View> m_loadingView;
    std::weak_ptr<platform::ui::Label> m_loadingLabel;
    std::weak_ptr<platform::ui::ActivityIndicatorView> m_activityView;
    std::shared_ptr<platform::ui::View> m_backgroundOverlay;
    std::shared_ptr<platform::ui::TapGestureRecognizer> m_errorTapGestureRecognizer;
    bool m_errorTapAttached = false;
    // Counts shows and hides, so that a hide's fade that a later show overtook leaves the box up.
    std::uint64_t m_generation = 0;
    bool m_hiding = false;  // a hide's fade is under way
    platform::ui::Color m_overlayColor = platform::ui::Color::black();
    double m_loadingAlpha = 0.7;
    double m_activityLabelGap = 0;
    double m_spinnerScale = 1;
    platform::ui::ViewAnimationOptions m_animationOptions = platform::ui::ViewAnimationOptions::CurveLinear;
};
