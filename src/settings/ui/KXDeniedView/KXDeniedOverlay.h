#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class ActivityIndicatorView;
class ImageView;
class Label;
class TapGestureRecognizer;
}  // namespace platform::ui

// What the two locked overlays share: a dark translucent cover over a parent view (or over one
// child of it) with, when it has a description, a padlock, the description in upper case and
// "(Tap to Unlock)" centred; a spinner; a tap recogniser. The overlays only show and report taps;
// the screen that owns one decides when to show and hide it and what a tap does. Hidden means out
// of the view tree: a shown overlay is removed from its parent when hidden and can be shown again.
// Main thread only.
class KXDeniedOverlay : public platform::ui::View {
public:
    static constexpr double kFadeDuration = 0.4;

    explicit KXDeniedOverlay(const platform::ui::Rect& frame);
    ~KXDeniedOverlay() override;

    void showAnimated(bool animated);
    void hideAnimated(bool animated);

    void layoutSubviews() override;

    // For the screens and tests: the parts (null without a description, except the spinner).
    const std::shared_ptr<platform::ui::View>& contentView() const { return m_contentView; }
    const std::shared_ptr<platform::ui::Label>& descriptionLabel() const { return m_descriptionLabel; }
    const std::shared_ptr<platform::ui::Label>& unlockLabel() const { return m_unlockLabel; }
    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return m_iconView; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView() const { return m_activityView; }
    std::shared_ptr<platform::ui::View> parentView() const { return m_parentView.lock(); }
    std::shared_ptr<platform::ui::View> childView() const { return m_childView.lock(); }

protected:
    // Builds the parts; called by the subclasses' `create` once the object is shared.
    void setUp(const std::optional<std::string>& description, const std::shared_ptr<platform::ui::View>& parent,
               const std::shared_ptr<platform::ui::View>& child);
    // The offset that centres `inner` within `outer`; the two overlays round differently.
    virtual double centredOffset(double outer, double inner) const = 0;
    // A recognised tap; the subclass tells its delegate.
    virtual void didTap() = 0;
    bool spinnerRunning() const;
    void setSpinnerRunning(bool running);

    std::weak_ptr<platform::ui::View> m_parentView;
    std::weak_ptr<platform::ui::View> m_childView;
    std::shared_ptr<platform::ui::Label> m_descriptionLabel;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_activityView;
    std::shared_ptr<platform::ui::View> m_contentView;
    std::shared_ptr<platform::ui::Label> m_unlockLabel;
    std::shared_ptr<platform::ui::ImageView> m_iconView;

private:
    std::shared_ptr<platform::ui::TapGestureRecognizer> m_tapRecognizer;
    // Bumped by every show and hide, so that the end of an older fade-out does not remove an
    // overlay that was shown again meanwhile.
    unsigned m_visibilityGeneration = 0;
};
