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

    static std::shared_ptr<F2ZQEmptyChatRoomViewController> initWithZqSession(const std::shared_ptr<F2ZQSessionModel>& session,
                                                                             const std::shared_ptr<F2UserContext>& userContext);
    F2ZQEmptyChatRoomViewController(std::shared_ptr<F2ZQSessionModel> session, const std::shared_ptr<F2UserContext>& userContext);

    const std::shared_ptr<platform::ui::Label>& noChatLabel() const { return noChatLabel_; }
    void viewDidLoad() override;

private:
    std::shared_ptr<F2ZQSessionModel> session_;
    std::shared_ptr<platform::ui::Label> noChatLabel_;
};
