#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertViewDelegate.h"

namespace platform::ui {
class AlertView;
}

// A modal alert with one block per button: the alert runs the block of the button the user
// taps, after the alert has left the screen. The object is the alert's delegate and keeps itself
// alive from `show` until the alert is dismissed, so a caller may create an alert, show it and
// forget it. Main thread only, like the alert it wraps.
class F2AlertView : public platform::ui::AlertViewDelegate, public std::enable_shared_from_this<F2AlertView> {
public:
    using Block = std::function<void()>;

    // An alert with the title and message (either may be empty) and no buttons yet.
    static std::shared_ptr<F2AlertView> create(std::string title = {}, std::string message = {});
    static std::shared_ptr<F2AlertView> alertViewWithTitle(std::string title, std::string message);
    // A new alert with the title (and message), one button with the block, shown.
    static std::shared_ptr<F2AlertView> showTitle(std::string title, std::string buttonTitle, Block block);
    static std::shared_ptr<F2AlertView> showTitle(std::string title, std::string message, std::string buttonTitle, Block block);

    F2AlertView();
    ~F2AlertView() override;
    F2AlertView(const F2AlertView&) = delete;
    F2AlertView& operator=(const F2AlertView&) = delete;

    const std::shared_ptr<platform::ui::AlertView>& alert() const { return alert_; }
    // The block of button i at index i; a button added without a block has one that does nothing.
    const std::vector<Block>& blocks() const { return blocks_; }

    std::string title() const;
    void setTitle(std::string title);
    std::string message() const;
    void setMessage(std::string message);

    void addButtonWithTitle(std::string title, Block block);
    // Shows the alert and holds this object until the alert is dismissed.
    void show();
    // Dismisses the alert, animated, as if no button had been tapped: no block runs.
    void dismiss();

    // The alert's delegate call: runs the block of a tapped button (index within the blocks),
    // then lets go of the hold taken by `show`.
    void didDismissWithButtonIndex(platform::ui::AlertView& alert, long buttonIndex) override;

private:
    std::shared_ptr<platform::ui::AlertView> alert_;
    std::vector<Block> blocks_;
    std::shared_ptr<F2AlertView> shownHold_;
};
