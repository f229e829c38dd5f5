#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/shell/F2ViewController/F2ViewController.h"

class F2ZQSessionModel;

namespace platform::ui {
class Label;
}

// The room pager: shows one or more chat rooms, swiped. A room is named by one text, the room
// type ("PERSISTENT" or "TRANSIENT"), a blank and the room id. The rooms' screens fill the maker;
// until they do, `create` gives a screen that says the room is not available in this build.
class F2ChatRoomSwipeViewController : public F2ViewController {
public:
    static constexpr const char* kNotAvailableText = "Not available in this build";

    using Maker = std::function<std::shared_ptr<F2ChatRoomSwipeViewController>(
        const std::shared_ptr<F2ZQSessionModel>& session, const std::shared_ptr<F2UserContext>& userContext,
        const std::string& initialChatRoom)>;
    // Process-wide: the room screens' module sets it once at start-up; empty gives the stand-in.
    static void setMaker(Maker maker);

    static std::shared_ptr<F2ChatRoomSwipeViewController> create(const std::shared_ptr<F2ZQSessionModel>& session,
                                                                 const std::shared_ptr<F2UserContext>& userContext,
                                                                 const std::string& initialChatRoom);
    // "PERSISTENT PCHAT-1" from a type text and a room id.
    static std::string roomText(const std::string& type, const std::string& roomId) { return type + " " + roomId; }

    F2ChatRoomSwipeViewController(const std::shared_ptr<F2UserContext>& userContext, std::string initialChatRoom);

    // Starts over with another session and room (a landing screen keeps one pager for reuse).
    virtual void prepareForReuse(const std::shared_ptr<F2ZQSessionModel>& session,
                                 const std::shared_ptr<F2UserContext>& userContext, const std::string& initialChatRoom);
    // Shows another room of the pager.
    virtual void changeChatRoom(const std::string& chatRoom);
    const std::string& currentChatRoom() const { return currentChatRoom_; }

    void viewDidLoad() override;

private:
    std::string currentChatRoom_;
    std::shared_ptr<platform::ui::Label> label_;
};
