#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testgateway {

class ChatServices;

// The demo's scripted people, on a thread of their own, in real time: Ann answers every text in a
// room she is in (typing after `annTyping`, a reply from a fixed list after `annReply`); Bob invites
// the signed-on user to a new chat `bobInvite` after a sign-on when none of his is open; Cara posts
// in "Rates Desk" every `caraEvery` while a member is signed on. Stops with its destruction.
class ChatActors {
public:
    struct Timing {
        std::chrono::milliseconds annTyping{1000};
        std::chrono::milliseconds annReply{3000};
        std::chrono::milliseconds bobInvite{20000};
        std::chrono::milliseconds caraEvery{45000};
    };
    static std::unique_ptr<ChatActors> start(std::shared_ptr<ChatServices> services, Timing timing);
    static std::unique_ptr<ChatActors> start(std::shared_ptr<ChatServices> services) { return start(std::move(services), Timing{}); }
    ChatActors(std::shared_ptr<ChatServices> services, Timing timing);
    ~ChatActors();
    ChatActors(const ChatActors&) = delete;
    ChatActors& operator=(const ChatActors&) = delete;

    // Ann's answers, in turn.
    static const std::vector<std::string>& annReplies();

private:
    struct State;  // shared with the observers, which may still run while the actors go

    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace testgateway
