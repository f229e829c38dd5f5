#pragma once

#include "src/settings/ui/KXDeniedView/KXDeniedOverlay.h"

class KXDeniedFunctionViewDelegate;

// The overlay of a function locked for inactivity. Centres its content on whole device pixels.
class KXDeniedFunctionView : public KXDeniedOverlay {
public:
    // What function-locked screens name their overlay.
    static constexpr const char* kFunctionLockedDescription = "Function Locked";

    static std::shared_ptr<KXDeniedFunctionView> create(const std::optional<std::string>& description,
                                                        const std::shared_ptr<platform::ui::View>& parent,
                                                        const platform::ui::Rect& frame);
    static std::shared_ptr<KXDeniedFunctionView> create(const std::optional<std::string>& description,
                                                        const std::shared_ptr<platform::ui::View>& parent);
    static std::shared_ptr<KXDeniedFunctionView> create(const std::optional<std::string>& description,
                                                        const std::shared_ptr<platform::ui::View>& parent,
                                                        const std::shared_ptr<platform::ui::View>& childView);

    using KXDeniedOverlay::KXDeniedOverlay;

    std::shared_ptr<KXDeniedFunctionViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<KXDeniedFunctionViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Hides the content unless the prompt is to be shown, then shows the overlay.
    void display(bool showPrompt, bool animated);

protected:
    double centredOffset(double outer, double inner) const override;
    void didTap() override;

private:
    std::weak_ptr<KXDeniedFunctionViewDelegate> m_delegate;
};
