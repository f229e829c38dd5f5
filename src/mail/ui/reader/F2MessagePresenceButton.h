#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/KeyInput.h"

class KXAMessagePerson;

// Sent by a pill when the backspace key is pressed while it has the keyboard focus (the token
// fields of compose and chat select and delete pills with it).
inline constexpr platform::ui::ControlEvents UIControlEventBackspaceTapped = static_cast<platform::ui::ControlEvents>(0x0F000000u);

// A person as a pill: a rounded button with the person's name, shortened to fit 140 points, and a
// presence dot. Names come from outside, so line-reordering characters are shown escaped. Main thread.
class F2MessagePresenceButton : public platform::ui::Button, public platform::ui::KeyInput {
public:
    static constexpr double kMaxTitleWidth = 140;

    static std::shared_ptr<F2MessagePresenceButton> presenceButtonWithTitle(const std::string& title);
    F2MessagePresenceButton();

    static std::string decorateTitleForButton(const std::string& title, const platform::ui::Font& font, bool forceNameTruncation = false);
    // "F. Rest", or the rest alone when that is wider than 140 points; `first`/`rest` as the name
    // expression splits the title at its first run of white space.
    static std::string truncateName(const std::string& first, const std::string& rest, const platform::ui::Font& font);

    // Shortened to fit, then no wider than maxWidth.
    void setTitle(const std::string& title, platform::ui::ControlState state = platform::ui::ControlState::Normal);
    // Shown as given (only escaped), sized to it.
    void setNonTruncatedTitle(const std::string& title);
    platform::ui::Size suggestedSizeWithTitle(const std::string& title) const;
    platform::ui::Size suggestedSizeConstrainedToSize(platform::ui::Size size) const;
    platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
    void setPresence(int presence);
    int presence() const { return presence_; }
    void setInRoom(bool inRoom);
    float maxWidth() const { return maxWidth_; }
    void setMaxWidth(float width) { maxWidth_ = width; }
    const std::shared_ptr<KXAMessagePerson>& person() const { return person_; }
    void setPerson(std::shared_ptr<KXAMessagePerson> person) { person_ = std::move(person); }
    platform::ui::Font titleFont() const;

    bool canBecomeFirstResponder() const override { return true; }
    bool insertText(const std::string&) override { return false; }
    bool deleteBackward() override;
    bool pressReturn() override { return false; }
    bool hasText() const override { return true; }

private:
    float maxWidth_ = std::numeric_limits<float>::max();
    std::shared_ptr<KXAMessagePerson> person_;
    int presence_ = 0;
};
