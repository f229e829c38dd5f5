#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace platform::ui

class F2ChatCellController;

// One row of the chat list: title, last sender and message, time, presence dot, the unread
// bubble, the typing indicator and, for an invitation, "Accept" and "Decline". Laid out in code;
// its controller decides what it says. Main thread only.
class F2ChatCellView : public F2TableViewCell {
public:
    using Color = platform::ui::Color;
    static constexpr double kCellWidth = 320;

    F2ChatCellView(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    void initialize() override;
    void layoutSubviews() override;
    void prepareForReuse() override;
    void setHighlighted(bool highlighted, bool animated = false) override;
    void setSelected(bool selected, bool animated = false) override;

    // The counter's text; the bubble follows its width (13 to 50 points, right edge kept).
    void setCounterText(const std::string& text);
    void setAcceptDeclineMode(bool mode);
    bool acceptDeclineMode() const { return acceptDeclineMode_; }
    void setStatus(int presence);
    void setEmpty(bool empty);
    bool empty() const { return empty_; }
    virtual void setSpdlColor(std::optional<Color> color) { spdlColor_ = std::move(color); }
    const std::optional<Color>& spdlColor() const { return spdlColor_; }
    virtual void setRoomColor(std::optional<Color> color) { roomColor_ = std::move(color); }
    const std::optional<Color>& roomColor() const { return roomColor_; }
    virtual void setDefaultColorScheme();
    virtual void setHighlightedColorScheme();
    void setInactiveColourScheme();
    virtual void setColorsForHighlightedState(bool highlighted);

    std::shared_ptr<F2ChatCellController> controller() const { return controller_.lock(); }
    void setController(const std::shared_ptr<F2ChatCellController>& controller) { controller_ = controller; }
    void clearController() { controller_.reset(); }
    // The controller lets go of this cell if it still shows its row through it; then the cell
    // forgets its controller.
    void clearControllerCellAndController();

    const std::shared_ptr<platform::ui::ImageView>& statusDotImageView() const { return statusDot_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& senderLabel() const { return senderLabel_; }
    const std::shared_ptr<platform::ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<platform::ui::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::ui::Label>& timestampLabel() const { return timestampLabel_; }
    const std::shared_ptr<platform::ui::Button>& acceptButton() const { return acceptButton_; }
    const std::shared_ptr<platform::ui::Button>& declineButton() const { return declineButton_; }
    const std::shared_ptr<platform::ui::View>& countImage() const { return countImage_; }
    const std::shared_ptr<platform::ui::ImageView>& typingIndicator() const { return typingIndicator_; }

protected:
    // The font of the sender, message and typing texts.
    virtual bool smallFontIsAvenir() const { return false; }

    std::shared_ptr<platform::ui::ImageView> statusDot_;
    std::shared_ptr<platform::ui::Label> titleLabel_, senderLabel_, messageLabel_, countLabel_, typingInfo_,
        participantsLabel_, timestampLabel_;
    std::shared_ptr<platform::ui::Button> acceptButton_, declineButton_;
    std::shared_ptr<platform::ui::View> countImage_;
    std::shared_ptr<platform::ui::ImageView> typingIndicator_;
    std::weak_ptr<F2ChatCellController> controller_;
    std::optional<Color> spdlColor_;
    std::optional<Color> roomColor_;
    bool empty_ = false;
    bool acceptDeclineMode_ = false;
};

// A persistent room's row: the title takes the room's colour.
class F2PersistantChatCellView : public F2ChatCellView {
public:
    static constexpr const char* kReuseIdentifier = "F2PersistantChatCellView";
    static std::shared_ptr<F2PersistantChatCellView> create();
    using F2ChatCellView::F2ChatCellView;

    void initialize() override;
    void setDefaultColorScheme() override;
    void setHighlightedColorScheme() override;
    void setSpdlColor(std::optional<Color> color) override;
    void setRoomColor(std::optional<Color> color) override;
    void setColorsForHighlightedState(bool highlighted) override;
    // The room colour, grey when empty, else white; black in the highlighted scheme.
    Color evaluateTitleLabelColor() const;
    bool defaultColorSchemeIsActive() const { return defaultColorSchemeIsActive_; }

protected:
    bool smallFontIsAvenir() const override { return true; }

private:
    bool defaultColorSchemeIsActive_ = true;
};

// An open chat's row (invitations among them).
class F2TransientChatCellView : public F2ChatCellView {
public:
    static constexpr const char* kReuseIdentifier = "F2TransientChatCellView";
    static std::shared_ptr<F2TransientChatCellView> create();
    using F2ChatCellView::F2ChatCellView;

    void initialize() override;
    void setDefaultColorScheme() override;
    void setSpdlColor(std::optional<Color> color) override;
};
