#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
class Window;
}

// A short notice (a message moved, data shown from the cache) as a small dark rounded panel in
// the middle of a view: it fades in, stays for a moment and fades out by itself. Nothing is
// queued: two calls in a row show two panels. Main thread.
class F2MessageDialogView : public platform::ui::View {
public:
    enum Duration : unsigned { F2MessageDialogDurationShort = 0, F2MessageDialogDurationLong = 1 };

    static constexpr double kWidth = 216;
    static constexpr double kHorizontalMargin = 30;
    static constexpr double kVerticalMargin = 20;
    static constexpr double kFadeDuration = 0.4;
    static constexpr double kShownAlpha = 0.9;
    static constexpr int kMaximumLines = 6;

    // Seconds shown before fading out: 2.0 for the short kind, 3.5 for the long one, 0 otherwise.
    static double secondsForDuration(unsigned duration);

    // Over the application's window, whatever overlay (alert, action sheet) is key at the time;
    // nothing when there is none.
    static void displayMessage(const std::string& message, unsigned duration, std::function<void()> completion = {});
    // The application's window: the topmost visible one of the normal level (else the key window).
    static std::shared_ptr<platform::ui::Window> applicationWindow();
    static void displayMessage(const std::string& message, unsigned duration, const std::shared_ptr<platform::ui::View>& view,
                               std::function<void()> completion = {});
    // The panel, placed and added (transparent) to `view`; it removes itself after fading out,
    // calling `completion` first.
    static std::shared_ptr<F2MessageDialogView> displayMessageForExplicitDuration(const std::string& message, double seconds,
                                                                              const std::shared_ptr<platform::ui::View>& view,
                                                                              std::function<void()> completion = {});

    static std::shared_ptr<F2MessageDialogView> create(const platform::ui::Rect& frame = {});
    explicit F2MessageDialogView(const platform::ui::Rect& frame);

    std::string message() const;
    void setMessage(const std::string& message);
    const std::shared_ptr<platform::ui::Label>& messageLabel() const { return messageLabel_; }
    // The height the panel needs for its message at its present width.
    double suggestedheight() const;
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<platform::ui::Label> messageLabel_;
};
