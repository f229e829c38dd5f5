#pragma once

#include <memory>

#include "platform/foundation/KeyValueObserving.h"
#include "src/chat/ui/chatroom/users/F2ZQUserPresenceButton.h"

class F2ChatUserListProtocol;
namespace platform::ui {
class Button;
class ScrollView;
class View;
}  // namespace platform::ui

// Drops the participant overlay over a room view: the bubbles of the list model, rebuilt at
// every change of its count; the room's "details" button shows while the overlay is closed and
// the room has participants, the "hide" button while it is open. Bubble taps reach the delegate.
// Main thread.
class F2ChatUserOverlayController : public F2ZQUserPresenceButtonDelegate,
                                    public std::enable_shared_from_this<F2ChatUserOverlayController> {
public:
    static constexpr double kFlashDelay = 0.001;

    static std::shared_ptr<F2ChatUserOverlayController> create(
        std::shared_ptr<F2ChatUserListProtocol> model, std::shared_ptr<platform::ui::View> listView,
        std::shared_ptr<platform::ui::View> overlayView, std::shared_ptr<platform::ui::ScrollView> scrollView,
        std::shared_ptr<platform::ui::View> parentView, std::shared_ptr<platform::ui::Button> detailsButton,
        std::shared_ptr<platform::ui::Button> hideButton);
    F2ChatUserOverlayController(std::shared_ptr<F2ChatUserListProtocol> model, std::shared_ptr<platform::ui::View> listView,
                                std::shared_ptr<platform::ui::View> overlayView, std::shared_ptr<platform::ui::ScrollView> scrollView,
                                std::shared_ptr<platform::ui::View> parentView, std::shared_ptr<platform::ui::Button> detailsButton,
                                std::shared_ptr<platform::ui::Button> hideButton);
    ~F2ChatUserOverlayController() override;
    F2ChatUserOverlayController(const F2ChatUserOverlayController&) = delete;
    F2ChatUserOverlayController& operator=(const F2ChatUserOverlayController&) = delete;

    void clearAndPopulateUserListView();
    void show();
    void hide();
    bool showing() const { return showing_; }
    void setDelegate(const std::shared_ptr<F2ZQUserPresenceButtonDelegate>& delegate) { delegate_ = delegate; }
    void zqUserPresenceButtonTapped(F2ZQUserPresenceButton& button) override;

private:
    void observeCount();
    void countChanged();

    std::shared_ptr<F2ChatUserListProtocol> model_;
    std::shared_ptr<platform::ui::View> listView_;
    std::shared_ptr<platform::ui::View> overlayView_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<platform::ui::View> parentView_;
    std::shared_ptr<platform::ui::Button> detailsButton_;
    std::shared_ptr<platform::ui::Button> hideButton_;
    std::weak_ptr<F2ZQUserPresenceButtonDelegate> delegate_;
    platform::KeyValueObservation countObservation_;
    bool showing_ = false;
};
