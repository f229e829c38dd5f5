/*
 * Runs scripted chat partners on one worker thread that sleeps until the earliest queued job is
 * due. Observers set on the chat service queue the jobs, and the jobs act back on that service.
 * The owner and the thread hold the State strongly, observers and jobs weakly, so a late callback
 * finds it gone or stopping. Its mutex is released while a job runs, because jobs queue further
 * work.
 */
#include "testing/gateway/chat/ChatActors.h"

#include <algorithm>

#include "testing/gateway/chat/ChatServices.h"

namespace testgateway {

struct ChatActors::State : std::enable_shared_from_this<ChatActors::State> {
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::function<void()> work;
    };

    std::weak_ptr<ChatServices> services;
    Timing timing;
    std::mutex mutex;  // guards jobs, stopping and nextReply
    std::condition_variable wake;
    std::vector<Job> jobs;
    bool stopping = false;
    std::size_t nextReply = 0;

    void after(std::chrono::milliseconds delay, std::function<void()> work) {
        {
            std::lock_guard guard(mutex);
            // An observer copied by the service can still arrive while the destructor runs; its
            // work is dropped here, so nothing joins the cleared queue.
            if (stopping) return;
            jobs.push_back({Clock::now() + delay, std::move(work)});
        }
        // The runner must pick the earliest due time again: while it waits for a job 20 s away, a
        // new one due in 1 s has to cut that wait short.
        wake.notify_all();
    }

    void run() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (jobs.empty()) {
                wake.wait(lock);
                continue;
            }
            const auto next =
                std::min_element(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.due < b.due; });
            const Clock::time_point due = next->due;  // the vector may grow while waiting
            if (due > Clock::now()) {
                wake.wait_until(lock, due);
                continue;
            }
            auto work = std::move(next->work);
            jobs.erase(next);
            // Work runs unlocked because it takes this mutex itself, through after() or for
            // nextReply, and would otherwise block its own thread.
            lock.unlock();
            work();
            lock.lock();
        }
    }

    void onText(const std::string& roomId, int author) {
        const auto s = services.lock();
        // Ann's reply comes back here through the observer that post calls; without the author
        // test she would answer herself endlessly.
        if (!s || author == ChatServices::kAnn || !s->isMember(roomId, ChatServices::kAnn)) return;
        std::weak_ptr<State> weak = shared_from_this();
        after(timing.annTyping, [weak, roomId] {
            const auto self = weak.lock();
            if (!self) return;
            if (auto s = self->services.lock()) s->typing(roomId, ChatServices::kAnn, true);
        });
        after(timing.annReply, [weak, roomId] {
            const auto self = weak.lock();
            if (!self) return;
            std::string reply;
            {
                std::lock_guard guard(self->mutex);
                // The turn is shared by all rooms; with five replies, the sixth answer is the
                // first one again.
                reply = annReplies()[self->nextReply++ % annReplies().size()];
            }
            if (auto s = self->services.lock()) {
                s->typing(roomId, ChatServices::kAnn, false);
                s->post(roomId, ChatServices::kAnn, reply);
            }
        });
    }

    void onSignOn(int uuid) {
        if (uuid == ChatServices::kBob) return;
        std::weak_ptr<State> weak = shared_from_this();
        after(timing.bobInvite, [weak, uuid] {
            const auto self = weak.lock();
            const auto s = self ? self->services.lock() : nullptr;
            // Tested after the delay, since the user may have signed off meanwhile. Of two
            // sign-ons close together, the second job finds the chat made by the first.
            if (!s || !s->isSignedOn(uuid) || s->hasOpenChatFrom(ChatServices::kBob, uuid)) return;
            s->inviteToNewChat(ChatServices::kBob, uuid, "Hi, do you have a minute for a quick question?");
        });
    }

    void scheduleCara() {
        std::weak_ptr<State> weak = shared_from_this();
        after(timing.caraEvery, [weak] {
            const auto self = weak.lock();
            if (!self) return;
            if (auto s = self->services.lock()) {
                bool anyone = false;
                for (const int member : {ChatServices::kDemo, ChatServices::kDana})
                    anyone = anyone || (s->isSignedOn(member) && s->isMember("PCHAT-RATES", member));
                if (anyone) s->post("PCHAT-RATES", ChatServices::kCara, "Cara here: bonds steady, watching the auction.");
            }
            // Queues the next round whether or not anyone was there, with the delay counted from
            // the end of this one.
            self->scheduleCara();
        });
    }
};

const std::vector<std::string>& ChatActors::annReplies() {
    static const std::vector<std::string> replies = {"Sounds good.", "Let me check and come back to you.",
                                                     "Agreed, the curve looks rich.", "Thanks!", "On it."};
    return replies;
}

std::unique_ptr<ChatActors> ChatActors::start(std::shared_ptr<ChatServices> services, Timing timing) {
    return std::make_unique<ChatActors>(std::move(services), timing);
}

ChatActors::ChatActors(std::shared_ptr<ChatServices> services, Timing timing) : state_(std::make_shared<State>()) {
    state_->services = services;
    state_->timing = timing;
    std::weak_ptr<State> weak = state_;
    services->setTextObserver([weak](const std::string& roomId, int author, const std::string&) {
        if (const auto state = weak.lock()) state->onText(roomId, author);
    });
    services->setSignOnObserver([weak](int uuid) {
        if (const auto state = weak.lock()) state->onSignOn(uuid);
    });
    state_->scheduleCara();
    // Started last, when the state is filled. Jobs queued before this are not missed, because run
    // looks at the queue before it waits.
    thread_ = std::thread([state = state_] { state->run(); });
}

ChatActors::~ChatActors() {
    if (auto s = state_->services.lock()) {
        s->setTextObserver(nullptr);
        s->setSignOnObserver(nullptr);
    }
    {
        std::lock_guard guard(state_->mutex);
        state_->stopping = true;
        state_->jobs.clear();
    }
    state_->wake.notify_all();
    // Waits for a job in progress, so the destructor must not run on the actors' own thread.
    thread_.join();
}

}  // namespace testgateway
