#pragma once

#include <memory>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2ZQSessionModel;
namespace platform::ui {
class Label;
}

// The pad's detail pane of the chat while no room is selected.
class F2ZQEmptyChatRoomViewController : public F2ViewController {
public:
    static constexpr const char* kNoChatText = "No chat selected";
    static constexpr float kActionItemPadding = 10;

    static std::shared_ptr<F2ZQEmptyChatRoomViewController> initWithZqSession(const std::shared_ptr<F2ZQSessionModel>& session,
                                                                             const std::shared_ptr<F2UserContext>& userContext);
    F2ZQEmptyChatRoomViewController(std::shared_ptr<F2ZQSessionModel> session, const std::shared_ptr<F2UserContext>& userContext);

    const std::shared_ptr<platform::ui::Label>& noChatLabel() const { return noChatLabel_; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // The navigation controller's action bar shows under the empty pane in the room colour.
    void paintActionBar();

    std::shared_ptr<F2ZQSessionModel> session_;
    std::shared_ptr<platform::ui::Label> noChatLabel_;
};
