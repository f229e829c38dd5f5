#pragma once

#include <cstdint>

#include "src/settings/ui/KXDeniedView/KXDeniedOverlay.h"

class KXDeniedViewDelegate;

// The overlay of market-data screens. Its state follows the market-data lock status (0 unknown,
// 1 locked, 2 acquired, 3 unlocking); while an unlock runs the spinner replaces the name and taps
// are ignored. From creation it listens to the three "kxNotifyAuth…" notifications.
class KXDeniedView : public KXDeniedOverlay {
public:
    // What market-data screens name their overlay.
    static constexpr const char* kMarketDataLockedDescription = "Market Data Locked";

    // No description: no icon, labels or background colour, only the spinner and the tap.
    static std::shared_ptr<KXDeniedView> create(const std::optional<std::string>& description,
                                                const std::shared_ptr<platform::ui::View>& parent, const platform::ui::Rect& frame);
    // Over the parent's frame.
    static std::shared_ptr<KXDeniedView> create(const std::optional<std::string>& description,
                                                const std::shared_ptr<platform::ui::View>& parent);
    // Over one child of the parent: takes the child's frame, and copies it again when shown.
    static std::shared_ptr<KXDeniedView> create(const std::optional<std::string>& description,
                                                const std::shared_ptr<platform::ui::View>& parent,
                                                const std::shared_ptr<platform::ui::View>& childView);

    using KXDeniedOverlay::KXDeniedOverlay;

    std::shared_ptr<KXDeniedViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXDeniedViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Locked: shown; unlocking: shown with the spinner; unknown or acquired: hidden; anything else
    // changes nothing but the content's visibility. Without `showPrompt` the overlay covers the
    // screen with neither icon nor text.
    void updateWithStatus(std::int32_t status, bool showPrompt, bool animated);
    void startAnimating();
    void stopAnimating();

    void kxNotifyAuthTerminalIsBeingLocked();
    void kxNotifyAuthTerminalLockHadErrors();

protected:
    double centredOffset(double outer, double inner) const override;
    void didTap() override;

private:
    void observeNotifications();

    std::weak_ptr<KXDeniedViewDelegate> m_delegate;
};
