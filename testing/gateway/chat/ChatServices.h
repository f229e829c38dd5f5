#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;
struct SessionInfo;

// The chat service of the test gateway (docs/chat-protocol.md gives the wire and the demo): the
// '|' service with its pushes on application id 101, the JSON room service on 323 and the JSON
// history service on 319. It holds the chat users, the rooms with their events and who is signed
// on in which gateway session; pushes go to each member's newest open session. A test scripts
// answers per message id or operation, and reads the bodies received. Thread-safe.
class ChatServices : public std::enable_shared_from_this<ChatServices> {
public:
    static constexpr std::int32_t kPipeApplicationId = 101;
    static constexpr std::int32_t kRoomApplicationId = 323;
    static constexpr std::int32_t kHistoryApplicationId = 319;
    static constexpr int kHistoryPageSize = 50;

    // The demo people.
    static constexpr int kDemo = 1000;
    static constexpr int kAnn = 1001;
    static constexpr int kBob = 1002;
    static constexpr int kCara = 1003;
    static constexpr int kDana = 1004;

    static std::shared_ptr<ChatServices> install(TestGateway& gateway);

    // A chat user; `loginUser` (any case) when a gateway login signs on as this user.
    void addChatUser(int uuid, const std::string& name, const std::string& firm, const std::string& loginUser = {});

    // What a request of that key (a message id such as "1300", or an operation such as
    // "createOrRestoreSession", "persistentChatHistory") gets instead of its answer.
    struct Script {
        std::optional<int> status;       // '|': this status and `text`; JSON: {"errorResponse":{"message":text}}
        std::string text;
        bool wrongMessageId = false;     // '|': the envelope answers another message id
        bool truncate = false;           // the answer cut in half
        bool notJson = false;            // JSON: a body that is no JSON
        bool silent = false;             // no answer at all
        double delaySeconds = 0;         // real time before the answer
        std::optional<std::string> body; // this body as it is
    };
    void setScript(const std::string& key, Script script);
    void clearScripts();
    // Heartbeats answer with -100 (the service asks the client to sign out) while set.
    void setHeartbeatSignOut(bool signOut);

    // The bodies received, "<application>/<key> <body>", in order.
    std::vector<std::string> bodies() const;

    // What the actors and tests do in the service's name.
    void post(const std::string& roomId, int authorUuid, const std::string& text);
    void typing(const std::string& roomId, int authorUuid, bool started);
    // A new transient room of `fromUuid` with `toUuid` invited by a "J" push with `text`. Its id.
    std::string inviteToNewChat(int fromUuid, int toUuid, const std::string& text);
    bool isSignedOn(int uuid) const;
    // As if `uuid` signed on from another device: every session of theirs fails its next '|'
    // request with -56.
    void signOnElsewhere(int uuid);
    bool isMember(const std::string& roomId, int uuid) const;
    std::vector<std::string> roomsOf(int uuid) const;
    // Open transient rooms that `fromUuid` started and `toUuid` is in.
    bool hasOpenChatFrom(int fromUuid, int toUuid) const;
    std::size_t eventCount(const std::string& roomId) const;
    std::string lastText(const std::string& roomId) const;

    // Observers, called on the gateway's thread after the answer is queued.
    using TextObserver = std::function<void(const std::string& roomId, int authorUuid, const std::string& text)>;
    using SignOnObserver = std::function<void(int uuid)>;
    void setTextObserver(TextObserver observer);
    void setSignOnObserver(SignOnObserver observer);

    // The pushes of the service, for tests (payloads as the wire carries them).
    struct PushText {
        int sender = 0;
        std::string firstName, lastName, roomId, code, text;
        bool versioned = true;
        int flags = 0;
        std::optional<std::string> timestamp, dstuuid, name;
        bool withText = true;
    };
    static std::string textPush(const PushText& push);
    static std::string joinPush(int uuid, const std::string& roomId, const std::string& name);
    static std::string leavePush(int uuid, const std::string& roomId);
    static std::string stalePush();
    static std::string nonCopyablePush(const std::string& roomId);
    static std::string batchPush(const std::vector<std::string>& items);
    // A counted field: "<length>|<bytes>|".
    static std::string counted(const std::string& text);
    // A text as the older markup carries it: "<", ">" and "&" as references.
    static std::string escapeMarkup(const std::string& text);

    struct Passkey;
    ChatServices(const Passkey&, TestGateway& gateway);
    ~ChatServices();

    struct Event {
        int kind = 6;  // 1 leave, 2 invite user, 3 remove user, 4 enter, 5 news attachment, 6 text
        int author = 0;
        long long timeMs = 0;
        std::string text;
        int other = 0;  // removed or invited user
        std::string suid;
    };
    struct Room {
        std::string id;
        std::string title;
        bool persistent = false;
        bool copyable = true;
        int starter = 0;
        std::set<int> members;
        std::map<int, std::string> statusOf;  // persistent: a member's "userStatusInRoom" other than accepted
        std::vector<Event> events;            // oldest first
        int invitedBy = 0;                    // an open invitation of `invitee`
        int invitee = 0;
        std::string invitationText;
        long long invitationTime = 0;
        bool forwarded = false;
    };

private:
    struct ChatUser {
        int uuid = 0;
        std::string name;
        std::string firm;
        bool invitable = true;  // Bob is offline for invitations
    };

    std::optional<std::string> answerPipe(const std::string& body, const SessionInfo& session);
    std::optional<std::string> answerRoom(const std::string& body, const SessionInfo& session);
    std::optional<std::string> answerHistory(const std::string& body, const SessionInfo& session);
    std::optional<std::string> scripted(const std::string& key, int messageId, bool json);
    bool truncates(const std::string& key) const;
    void seed();
    int chatUserOf(const SessionInfo& session);  // locked; 0 when none
    void pushTo(int uuid, const std::string& payload);
    std::vector<int> newestSessionsOf(int uuid) const;  // locked
    Room* findRoom(const std::string& id);             // locked
    const Room* findRoom(const std::string& id) const;  // locked
    // `recipient`, when not 0, goes into "dstuuid".
    std::string textPushOf(const Room& room, int author, const std::string& code, const std::string& text,
                           long long timeMs, int recipient = 0) const;
    void postLocked(Room& room, int author, const std::string& text, int senderSession);
    std::string restore(int uuid) const;
    std::string historyPage(const Room& room, const std::string& token) const;
    std::string userJson(int uuid, bool inRoom) const;

    TestGateway& gateway_;
    mutable std::mutex mutex_;  // guards every field below
    std::map<int, ChatUser> users_;
    std::map<std::string, int> uuidOfLogin_;  // upper-cased login user
    std::map<int, int> chatUserOfSession_;    // gateway session index -> signed-on chat user
    std::set<int> supersededSessions_;        // their next '|' request fails with -56
    std::set<int> signedOn_;                  // chat users signed on (a later session of theirs gets 1004)
    std::map<std::string, Room> rooms_;       // upper-cased id
    std::map<std::string, Script> scripts_;
    std::vector<std::string> bodies_;
    bool heartbeatSignOut_ = false;
    int nextRoom_ = 1;
    TextObserver textObserver_;
    SignOnObserver signOnObserver_;
};

}  // namespace testgateway
