#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AlertViewDelegate.h"
#include "src/web/ui/RuzU/RuzUModule.h"

// An alert of the "dialogs" module: its own delegate, answering its call once, when a button is
// tapped (negative: failure "negative_button"; positive: success "positive_button", with the
// prompt's "input"; neutral: success "neutral_button"). A prompt's positive button waits for the
// text to match its pattern (F2RegexMatcher).
class RuzUAlertView final : public platform::ui::AlertViewDelegate {
public:
    // Nothing shown, and false, when the arguments name no button.
    static bool show(const std::shared_ptr<RuzUAction>& call, bool prompt);

    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    void didDismissWithButtonIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    bool alertViewShouldEnableFirstOtherButton(platform::ui::AlertView& alert) override;

private:
    std::shared_ptr<RuzUAction> action_;
    std::optional<std::string> regEx_;
    bool prompt_ = false;
    long negative_ = -1, positive_ = -1, neutral_ = -1;
    std::shared_ptr<RuzUAlertView> self_;  // alive from show to the tap
};

class F2ModalLoadingView;

// "dialogs": alerts ("showDialog", "showPrompt"; a "full_screen" prompt is the full-screen text
// entry), the choosers (date, time, calendar, single and multiple choice), toasts and one loading
// overlay over the host view. A dialog without any button shows nothing and fails
// {"cause": "No buttons"}.
class RuzUDialogsModule final : public RuzUModule {
public:
    RuzUDialogsModule();
    ~RuzUDialogsModule() override;
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return loadingView_; }

private:
    void showLoadingIndicator(const std::shared_ptr<RuzUAction>& call);

    std::shared_ptr<F2ModalLoadingView> loadingView_;
};
