#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"

class KXAMessagePerson;

// One recipient shown in a recipient field: a rounded button with the person's title and
// presence, at most `maxWidth` wide. It can hold the keyboard: a backspace while it does sends
// its backspace actions (the field deletes it), a touch-down the ordinary ones.
class F2MessageRecipientToken : public platform::ui::Button, public platform::ui::KeyInput {
public:
    static std::shared_ptr<F2MessageRecipientToken> tokenWithTitle(const std::string& title);
    F2MessageRecipientToken();

    void setTokenTitle(const std::string& title);
    int presence() const { return presence_; }
    void setPresence(int presence) { presence_ = presence; }
    double maxWidth() const { return maxWidth_; }
    void setMaxWidth(double width);
    const std::shared_ptr<KXAMessagePerson>& person() const { return person_; }
    void setPerson(std::shared_ptr<KXAMessagePerson> person) { person_ = std::move(person); }
    void setBackspaceAction(std::function<void()> action) { backspace_ = std::move(action); }

    bool canBecomeFirstResponder() const override { return true; }
    // Key input while the token is first responder: a backspace deletes the token; text and
    // return are not taken.
    bool insertText(const std::string& text) override { (void)text; return false; }
    bool deleteBackward() override;
    bool pressReturn() override { return false; }
    bool hasText() const override { return false; }

private:
    void fit();
    std::shared_ptr<KXAMessagePerson> person_;
    std::function<void()> backspace_;
    int presence_ = 0;
    double maxWidth_ = 0;
};
