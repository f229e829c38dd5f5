#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class ActivityIndicatorView;
class Label;
}  // namespace platform::ui

// A large white spinner over a "Loading..." text, centred in a reference size (normally its
// parent's). Starts hidden; `setAnimating(true)` shows it after the start delay (a load that ends
// before then never shows it). Main thread.
class KXLoadingIndicator : public platform::ui::View {
public:
    static std::shared_ptr<KXLoadingIndicator> create(platform::ui::Size referenceSize);
    // Use `create`: the view is put together once it is shared.
    explicit KXLoadingIndicator(platform::ui::Size referenceSize);
    ~KXLoadingIndicator() override;

    std::string text() const;
    void setText(const std::string& text);
    void newReferenceSize(platform::ui::Size size);
    void startAnimating();
    void setAnimating(bool animating);
    bool animating() const;
    bool hidesWhenStopped() const;
    void setHidesWhenStopped(bool hides);
    double startDelay() const { return startDelay_; }
    void setStartDelay(double seconds) { startDelay_ = seconds; }

    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView() const { return m_activityView; }
    const std::shared_ptr<platform::ui::Label>& textLabel() const { return m_textLabel; }

private:
    void adjustPosition();

    std::shared_ptr<platform::ui::ActivityIndicatorView> m_activityView;
    std::shared_ptr<platform::ui::Label> m_textLabel;
    platform::ui::Size m_referenceSize;
    double startDelay_ = 0;
};
