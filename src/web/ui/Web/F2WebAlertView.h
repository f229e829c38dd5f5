#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/TextFieldDelegate.h"

namespace platform::ui {
class AlertView;
}
class F2WebAlertView;

// Hears the answer of an alert described by a page.
class F2WebAlertDelegate {
public:
    virtual ~F2WebAlertDelegate() = default;
    // "buttonTitle", and "value0" (and "value1" for credentials) when the alert had fields.
    virtual void webAlertViewClickedJson(F2WebAlertView& alert, const platform::Value& answer) = 0;
};

// An alert described entirely by a JSON object of the page: "title", "message",
// "cancelButtonTitle", "otherButtonTitles", and "input" ("style" plain, secure or credentials;
// "field0"/"field1" alignment, placeholder, text, keyboard; "checking" regex, red, disable: the
// first field's text checked against a pattern of F2RegexMatcher, coloured red while it does not
// match, the first button after the cancel button held back). Its own delegate and its fields'
// delegate; alive from show to the tap. Main thread.
class F2WebAlertView final : public platform::ui::AlertViewDelegate, public platform::ui::TextFieldDelegate {
public:
    // Nothing without a receiver or without any button.
    static std::shared_ptr<F2WebAlertView> showAlertForJson(const platform::Value& json, std::weak_ptr<F2WebAlertDelegate> delegate);

    const platform::Value& json() const { return json_; }
    const std::shared_ptr<platform::ui::AlertView>& alertView() const { return alert_; }

    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    void didDismissWithButtonIndex(platform::ui::AlertView& alert, long buttonIndex) override;
    bool alertViewShouldEnableFirstOtherButton(platform::ui::AlertView& alert) override;
    void didEndEditing(platform::ui::TextField& field) override;

private:
    bool checkFirstField();

    platform::Value json_;
    std::weak_ptr<F2WebAlertDelegate> webDelegate_;
    std::shared_ptr<platform::ui::AlertView> alert_;
    bool hasCancel_ = false;
    int fields_ = 0;
    std::shared_ptr<F2WebAlertView> self_;
};
