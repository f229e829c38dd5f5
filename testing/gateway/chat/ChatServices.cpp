/*
 * Plays the chat side of the test gateway: a pipe of bar-separated messages, a JSON room service
 * and a JSON history service, which share the same users, rooms and sessions in memory. A request
 * is recorded, may be answered or altered by a script set for its key, and otherwise reads or
 * changes that state under mutex_. Changes reach other members as pushes on the pipe, sent to the
 * newest session of a user. Observers are copied under the lock and called after its release,
 * because they may call back into the service. Private helpers that touch the state expect the
 * caller to hold mutex_.
 */
#include "testing/gateway/chat/ChatServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <thread>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

// Defined here and merely declared elsewhere, so other code cannot create one and has to build the
// service through install, while make_shared can still reach the constructor.
struct ChatServices::Passkey {};

namespace {

// Builds the lookup keys for rooms and logins, which makes both case-insensitive: "pchat-fx" finds
// PCHAT-FX. Bytes outside a to z stay as they are.
std::string chatUpper(std::string text) {
    for (auto& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Reads the '|' fields of a request body.
class ChatFields {
public:
    explicit ChatFields(const std::string& body) : body_(body) {}
    bool more() const { return at_ < body_.size(); }
    // Returns the text up to the next bar and steps past it; the last field may go without a bar.
    // "5|abc" gives "5" and then "abc", and a third call throws, which the pipe turns into a bad
    // request.
    std::string plain() {
        if (!more()) throw std::runtime_error("missing field");
        const auto bar = body_.find('|', at_);
        const std::string field = body_.substr(at_, bar == std::string::npos ? std::string::npos : bar - at_);
        at_ = bar == std::string::npos ? body_.size() : bar + 1;
        return field;
    }
    long long number() {
        const std::string field = plain();
        std::size_t used = 0;
        // stoll itself throws on a field without a leading number or out of range; those
        // exceptions derive from std::exception, as the callers' handlers expect.
        const long long value = std::stoll(field, &used);
        if (used == 0) throw std::runtime_error("not a number");
        return value;
    }
    // Reads a byte length and then that many bytes, so the text may itself contain bars:
    // "5|a|b|c|" gives "a|b|c".
    std::string counted() {
        const long long length = number();
        // The length is compared with what is left rather than added to the position, so a huge
        // value cannot overflow. The sign is tested first because the cast would turn a negative
        // length into a large one.
        if (length < 0 || static_cast<std::size_t>(length) > body_.size() - at_) throw std::runtime_error("bad length");
        std::string text = body_.substr(at_, static_cast<std::size_t>(length));
        at_ += static_cast<std::size_t>(length);
        // The closing bar is skipped when present and not demanded, so a body may end right after
        // its last text.
        if (at_ < body_.size() && body_[at_] == '|') ++at_;
        return text;
    }

private:
    // A reference, not a copy: the body must outlive the reader, as answerPipe's parameter does.
    const std::string& body_;
    std::size_t at_ = 0;
};

std::string chatWrite(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // An empty indentation makes jsoncpp write the value on one line without layout blanks.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// A JSON text as a value; false when it is none.
bool chatParse(const std::string& text, Json::Value& value) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The null argument discards the parser's error text; callers learn just whether it worked.
    return reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
}

// Ignores the parse result, so it suits text that chatWrite has produced, such as userJson's, and
// not input from a client.
Json::Value chatParsed(const std::string& text) {
    Json::Value value;
    chatParse(text, value);
    return value;
}

// Takes seconds, not the milliseconds that events carry, and writes UTC with a fixed zero
// fraction: 0 gives "1970-01-01T00:00:00.000+00:00".
std::string chatDate(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.000+00:00", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

// Wall-clock time, which can step back; postLocked therefore corrects the order of events itself.
long long chatNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The room service's error shape, an object with a message. The history service answers with a
// plain string under the same key instead.
std::string chatError(const std::string& message) {
    Json::Value root;
    root["errorResponse"]["message"] = message;
    return chatWrite(root);
}

// The opaque paging token: the room and the position, as hex.
std::string chatToken(const std::string& roomId, std::size_t end) {
    static const char* digits = "0123456789abcdef";
    // For room PCHAT-FX at position 2 the plain form is "PCHAT-FX#2" and the token
    // "p50434841542d46582332". The upper-case id makes tokens equal however the room was spelled.
    const std::string plain = chatUpper(roomId) + "#" + std::to_string(end);
    std::string out = "p";
    // Unsigned, so that a byte above 127 shifts to an index from 0 to 15 and not to a negative
    // one.
    for (unsigned char c : plain) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reverses chatToken. The outputs count only when it returns true, as roomId is already set when
// the number turns out unreadable.
bool chatReadToken(const std::string& token, std::string& roomId, std::size_t& end) {
    // One letter plus two digits for each byte gives an odd length, so an even one cannot come
    // from chatToken.
    if (token.size() < 3 || token[0] != 'p' || token.size() % 2 == 0) return false;
    std::string plain;
    for (std::size_t i = 1; i + 1 < token.size(); i += 2) {
        const auto hex = [](char c) { return c >= 'a' ? c - 'a' + 10 : c - '0'; };
        plain += static_cast<char>(hex(token[i]) * 16 + hex(token[i + 1]));
    }
    // Searched from the end, because a room id may contain the separator while the position after
    // it cannot.
    const auto hash = plain.rfind('#');
    if (hash == std::string::npos) return false;
    roomId = plain.substr(0, hash);
    try {
        end = static_cast<std::size_t>(std::stoull(plain.substr(hash + 1)));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

// Writes what ChatFields::counted reads: "abc" becomes "3|abc|" and an empty text "0||". The
// length is in bytes, so a multi-byte character counts more than once.
std::string ChatServices::counted(const std::string& text) {
    return std::to_string(text.size()) + "|" + text + "|";
}

// Works through the input once, so the ampersand of an entity it has just written is not escaped
// again. Escaping must come before counted, since it lengthens the text.
std::string ChatServices::escapeMarkup(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

// Writes a header in one of two forms, the counted fields in fixed order, then the optional name
// and value pairs. Without version or options, sender 7, Ann Lee, room R, code M and text Hi give
// "3|7|3|Ann|3|Lee|1|R|1|M|2|Hi|".
std::string ChatServices::textPush(const PushText& push) {
    std::string out = push.versioned ? "1108|" + std::to_string(push.sender) + "|1|" + std::to_string(push.flags) + "|"
                                     : "3|" + std::to_string(push.sender) + "|";
    out += counted(push.firstName) + counted(push.lastName) + counted(push.roomId) + counted(push.code);
    if (push.withText) out += counted(push.text);
    if (push.timestamp) out += "timestamp|" + counted(*push.timestamp);
    if (push.dstuuid) out += "dstuuid|" + counted(*push.dstuuid);
    if (push.name) out += "name|" + counted(*push.name);
    return out;
}

std::string ChatServices::joinPush(int uuid, const std::string& roomId, const std::string& name) {
    return "28|" + std::to_string(uuid) + "|" + counted(roomId) + "name|" + counted(name);
}

std::string ChatServices::leavePush(int uuid, const std::string& roomId) {
    return "29|" + std::to_string(uuid) + "|" + counted(roomId);
}

// answerPipe writes the same bytes out by hand for a resumed session, so the two have to change
// together.
std::string ChatServices::stalePush() {
    return "1004|";
}

// The room id goes in bare, without a length, so it must not contain a bar: room R gives
// "1107|0|0||0||R|".
std::string ChatServices::nonCopyablePush(const std::string& roomId) {
    return "1107|0|" + counted("") + counted("") + roomId + "|";
}

// Counts are nested: the items "ab" and "c" become the nine bytes "2|ab|1|c|", and the whole is
// then counted again, giving "1104|0|1|Data|9|2|ab|1|c||".
std::string ChatServices::batchPush(const std::vector<std::string>& items) {
    std::string data;
    for (const auto& item : items) data += counted(item);
    return "1104|0|1|Data|" + counted(data);
}

std::shared_ptr<ChatServices> ChatServices::install(TestGateway& gateway) {
    auto service = std::make_shared<ChatServices>(Passkey{}, gateway);
    // An empty optional passes through as no reply at all, which is how a silent script leaves a
    // request unanswered. The handlers hold copies of this lambda, as it ends with install.
    const auto wrap = [](std::optional<std::string> body) -> std::optional<Reply> {
        if (!body) return std::nullopt;
        return Reply::ofText(*body);
    };
    gateway.setServiceHandler(kPipeApplicationId, service, [wrap](ChatServices& self, const GatewayFrame& request,
                                                                  const SessionInfo& session) {
        return wrap(self.answerPipe(request.bodyText(), session));
    });
    gateway.setServiceHandler(kRoomApplicationId, service, [wrap](ChatServices& self, const GatewayFrame& request,
                                                                  const SessionInfo& session) {
        return wrap(self.answerRoom(request.bodyText(), session));
    });
    gateway.setServiceHandler(kHistoryApplicationId, service, [wrap](ChatServices& self, const GatewayFrame& request,
                                                                     const SessionInfo& session) {
        return wrap(self.answerHistory(request.bodyText(), session));
    });
    return service;
}

// Ann, Bob and Cara get no login name, so no session can map to them by login; they act through
// calls such as post and inviteToNewChat.
ChatServices::ChatServices(const Passkey&, TestGateway& gateway) : gateway_(gateway) {
    addChatUser(kDemo, "Demo User", "Demo Firm", "DEMO");
    addChatUser(kDana, "Dana Park", "Demo Firm", "DEMO2");
    addChatUser(kAnn, "Ann Lee", "Lee Capital");
    addChatUser(kBob, "Bob Stone", "Stone Brothers");
    addChatUser(kCara, "Cara Diaz", "Diaz Markets");
    // Has to follow addChatUser, which marks everyone invitable. From here on, requests to add Bob
    // to a room find him unavailable.
    users_[kBob].invitable = false;
    seed();
}

ChatServices::~ChatServices() = default;

// An existing uuid is overwritten and becomes invitable again. Login names are stored upper-cased,
// and one given earlier for the same uuid keeps working.
void ChatServices::addChatUser(int uuid, const std::string& name, const std::string& firm, const std::string& loginUser) {
    std::lock_guard guard(mutex_);
    users_[uuid] = ChatUser{uuid, name, firm, true};
    if (!loginUser.empty()) uuidOfLogin_[chatUpper(loginUser)] = uuid;
}

// The key is the message id in decimal for the pipe, such as "1300", or the JSON operation without
// its "Request" ending. A script serves repeated requests until it is replaced or cleared.
void ChatServices::setScript(const std::string& key, Script script) {
    std::lock_guard guard(mutex_);
    scripts_[key] = std::move(script);
}

void ChatServices::clearScripts() {
    std::lock_guard guard(mutex_);
    scripts_.clear();
}

// Changes just the answer to message 2200, which gains "-100|"; the user's sign-on in this service
// stays untouched.
void ChatServices::setHeartbeatSignOut(bool signOut) {
    std::lock_guard guard(mutex_);
    heartbeatSignOut_ = signOut;
}

// Returns a copy, so the caller can read it while requests arrive. An entry has the form "101/1300
// " plus the body, with 323 for rooms and 319 for history; a pipe body without a readable message
// id is not recorded.
std::vector<std::string> ChatServices::bodies() const {
    std::lock_guard guard(mutex_);
    return bodies_;
}

// Callers of the observer work on a copy, so the old one may still be running, or about to run,
// after this returns. What it captures must allow for that.
void ChatServices::setTextObserver(TextObserver observer) {
    std::lock_guard guard(mutex_);
    textObserver_ = std::move(observer);
}

void ChatServices::setSignOnObserver(SignOnObserver observer) {
    std::lock_guard guard(mutex_);
    signOnObserver_ = std::move(observer);
}

// The result points into rooms_, so hold mutex_ for as long as it is used, not just for the
// lookup.
ChatServices::Room* ChatServices::findRoom(const std::string& id) {
    const auto it = rooms_.find(chatUpper(id));
    return it == rooms_.end() ? nullptr : &it->second;
}

const ChatServices::Room* ChatServices::findRoom(const std::string& id) const {
    const auto it = rooms_.find(chatUpper(id));
    return it == rooms_.end() ? nullptr : &it->second;
}

// Follows the sign-on message 2600 and the sign-off 1200, not the connection: a user can be signed
// on with no open session.
bool ChatServices::isSignedOn(int uuid) const {
    std::lock_guard guard(mutex_);
    return signedOn_.count(uuid) != 0;
}

// Acts as if the user had signed on at another place: the present sessions get no more pushes, and
// their next message other than a sign-on is answered with -56. The user still counts as signed
// on.
void ChatServices::signOnElsewhere(int uuid) {
    std::lock_guard guard(mutex_);
    for (const auto& [index, user] : chatUserOfSession_)
        if (user == uuid) supersededSessions_.insert(index);
}

bool ChatServices::isMember(const std::string& roomId, int uuid) const {
    std::lock_guard guard(mutex_);
    const Room* room = findRoom(roomId);
    return room && room->members.count(uuid) != 0;
}

std::vector<std::string> ChatServices::roomsOf(int uuid) const {
    std::lock_guard guard(mutex_);
    std::vector<std::string> ids;
    // Collects the rooms' own ids rather than the upper-cased map keys.
    for (const auto& [key, room] : rooms_)
        if (room.members.count(uuid)) ids.push_back(room.id);
    return ids;
}

// An invitation counts as open once both are members. The seeded CHAT-BOB-INVITE has the demo user
// as invitee alone, so it does not count until it is accepted.
bool ChatServices::hasOpenChatFrom(int fromUuid, int toUuid) const {
    std::lock_guard guard(mutex_);
    for (const auto& [key, room] : rooms_)
        if (!room.persistent && room.starter == fromUuid && room.members.count(toUuid) && room.members.count(fromUuid))
            return true;
    return false;
}

// Zero stands for an unknown room as well as for one without events.
std::size_t ChatServices::eventCount(const std::string& roomId) const {
    std::lock_guard guard(mutex_);
    const Room* room = findRoom(roomId);
    return room ? room->events.size() : 0;
}

// Goes back from the newest event and passes over entries, departures and other kinds. Empty when
// the room is unknown or holds no text.
std::string ChatServices::lastText(const std::string& roomId) const {
    std::lock_guard guard(mutex_);
    const Room* room = findRoom(roomId);
    if (!room) return {};
    for (auto it = room->events.rbegin(); it != room->events.rend(); ++it)
        if (it->kind == 6) return it->text;
    return {};
}

// A session seen before keeps its user; otherwise the login name decides. Returns 0 when neither
// is known, which the pipe and room handlers turn into an error. Nothing is remembered here:
// answerPipe registers the session.
int ChatServices::chatUserOf(const SessionInfo& session) {
    const auto known = chatUserOfSession_.find(session.index);
    if (known != chatUserOfSession_.end()) return known->second;
    const auto login = uuidOfLogin_.find(chatUpper(session.user));
    return login == uuidOfLogin_.end() ? 0 : login->second;
}

// Takes the highest session index of the user that is not superseded, and gives an empty list when
// that session is closed. With sessions 3 and 5, a closed 5 means no push, even if 3 is open.
std::vector<int> ChatServices::newestSessionsOf(int uuid) const {
    int newest = -1;
    for (const auto& [index, user] : chatUserOfSession_)
        if (user == uuid && !supersededSessions_.count(index)) newest = std::max(newest, index);
    if (newest < 0) return {};
    for (const auto& session : gateway_.sessions())
        if (session.index == newest && session.open) return {newest};
    return {};
}

// Call with mutex_ held. The loop runs at most once, as the list has no more than one session.
void ChatServices::pushTo(int uuid, const std::string& payload) {
    // A user without an open session gets nothing, as the service does.
    for (const int session : newestSessionsOf(uuid))
        gateway_.sendPush(kPipeApplicationId, 0, std::vector<std::uint8_t>(payload.begin(), payload.end()), 2, 0,
                          session);
}

std::string ChatServices::textPushOf(const Room& room, int author, const std::string& code, const std::string& text,
                                     long long timeMs, int recipient) const {
    PushText push;
    push.sender = author;
    const auto user = users_.find(author);
    const std::string name = user == users_.end() ? "User " + std::to_string(author) : user->second.name;
    // The name is split at its first blank: "Dana Park" gives Dana and Park. Without a blank,
    // substr takes the whole name as first name and the last name stays empty. An unknown author
    // 42 becomes "User" and "42".
    const auto blank = name.find(' ');
    push.firstName = name.substr(0, blank);
    push.lastName = blank == std::string::npos ? std::string() : name.substr(blank + 1);
    push.roomId = room.id;
    push.code = code;
    // Escaped just for the push; the event keeps the raw text, which the history returns.
    push.text = escapeMarkup(text);
    push.flags = room.copyable ? 0 : 1;
    push.timestamp = std::to_string(timeMs);
    // Zero means no particular recipient, and the dstuuid pair is then left out.
    if (recipient != 0) push.dstuuid = std::to_string(recipient);
    return textPush(push);
}

// Stores the text and pushes it to the members, the author among them, apart from senderSession.
// Pass -1 when no session sent it: that matches none, since session indexes found here are not
// negative.
void ChatServices::postLocked(Room& room, int author, const std::string& text, int senderSession) {
    Event event;
    event.kind = 6;
    event.author = author;
    event.timeMs = chatNowMs();
    // Keeps times in a room strictly rising, even for two texts in one millisecond or a clock set
    // back: after an event at 5000, a clock reading of 4990 gives 5001.
    if (!room.events.empty()) event.timeMs = std::max(event.timeMs, room.events.back().timeMs + 1);
    event.text = text;
    room.events.push_back(event);
    for (const int member : room.members) {
        // Built anew for each member, because the payload names its recipient.
        const std::string payload = textPushOf(room, author, "M", text, event.timeMs, member);
        for (const int session : newestSessionsOf(member)) {
            // This session learns of its text through the reply to its request; a push would show
            // it twice.
            if (session == senderSession) continue;
            gateway_.sendPush(kPipeApplicationId, 0, std::vector<std::uint8_t>(payload.begin(), payload.end()), 2, 0,
                              session);
        }
    }
}

// An unknown room is ignored and the observer not called. The observer receives the room's own
// spelling of the id, not the caller's.
void ChatServices::post(const std::string& roomId, int authorUuid, const std::string& text) {
    TextObserver observer;
    std::string id;
    {
        std::lock_guard guard(mutex_);
        Room* room = findRoom(roomId);
        if (!room) return;
        postLocked(*room, authorUuid, text, -1);
        observer = textObserver_;
        id = room->id;
    }
    // Called without the lock, since ChatActors::onText asks isMember, which takes it.
    if (observer) observer(id, authorUuid, text);
}

// Pushes a passing state and stores no event, so it appears neither in the history nor in
// eventCount.
void ChatServices::typing(const std::string& roomId, int authorUuid, bool started) {
    std::lock_guard guard(mutex_);
    Room* room = findRoom(roomId);
    if (!room) return;
    const auto user = users_.find(authorUuid);
    PushText push;
    push.sender = authorUuid;
    push.firstName = user == users_.end() ? "User" : user->second.name.substr(0, user->second.name.find(' '));
    push.lastName = user == users_.end() || user->second.name.find(' ') == std::string::npos
                        ? std::string()
                        : user->second.name.substr(user->second.name.find(' ') + 1);
    push.roomId = room->id;
    // The letter and the full name form one field: "YAnn Lee" when typing starts, "ZAnn Lee" when
    // it stops.
    push.code = std::string(started ? "Y" : "Z") + (user == users_.end() ? std::string() : user->second.name);
    push.withText = false;
    const std::string payload = textPush(push);
    for (const int member : room->members)
        if (member != authorUuid) pushTo(member, payload);
}

std::string ChatServices::inviteToNewChat(int fromUuid, int toUuid, const std::string& text) {
    std::lock_guard guard(mutex_);
    Room room;
    room.id = "CHAT-" + std::to_string(fromUuid) + "-" + std::to_string(nextRoom_++);
    room.starter = fromUuid;
    // The invited user is a member at once, and invitee is set as well, so restore lists the room
    // with its invitation until message 1500, 1501 or 1600 clears it.
    room.members = {fromUuid, toUuid};
    Event event;
    event.kind = 6;
    event.author = fromUuid;
    event.timeMs = chatNowMs();
    event.text = text;
    room.events.push_back(event);
    room.invitedBy = fromUuid;
    room.invitee = toUuid;
    room.invitationText = text;
    room.invitationTime = event.timeMs / 1000;
    const std::string payload = textPushOf(room, fromUuid, "J", text, event.timeMs);
    // Id and payload are taken before the move below, which leaves room without usable contents.
    const std::string id = room.id;
    rooms_[chatUpper(id)] = std::move(room);
    // Pushed after the room is stored, and under the same lock, so an immediate answer from the
    // client finds it.
    pushTo(toUuid, payload);
    return id;
}

// Gives the scripted answer, one of two markers, or nothing when the request is to be handled
// normally. The marker silent means send no reply; truncate means build the real reply and cut it.
std::optional<std::string> ChatServices::scripted(const std::string& key, int messageId, bool json) {
    std::optional<Script> script;
    {
        std::lock_guard guard(mutex_);
        const auto it = scripts_.find(key);
        // Copied so that the delay below can sleep without the lock, leaving other requests free
        // to run.
        if (it != scripts_.end()) script = it->second;
    }
    if (!script) return std::nullopt;
    if (script->delaySeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(script->delaySeconds));
    if (script->silent) return std::string("\x01silent");
    std::string body;
    // The first setting that applies wins: body, not JSON, status, wrong message id. With a wrong
    // id, request 1300 is answered "0|1301|". A script with a delay alone falls through to the
    // normal answer after its sleep.
    if (script->body) body = *script->body;
    else if (script->notJson) body = "this is no JSON";
    else if (script->status && json) body = chatError(script->text);
    else if (script->status) body = std::to_string(*script->status) + "|" + script->text + "|";
    else if (script->wrongMessageId) body = "0|" + std::to_string(messageId + 1) + "|";
    else if (!script->truncate) return std::nullopt;
    if (script->truncate) {
        // No body was scripted, so there is nothing to cut here; the caller has to produce the
        // real reply first.
        if (body.empty()) return std::string("\x01truncate");
        body = body.substr(0, body.size() / 2);
    }
    return body;
}

bool ChatServices::truncates(const std::string& key) const {
    std::lock_guard guard(mutex_);
    const auto it = scripts_.find(key);
    return it != scripts_.end() && it->second.truncate;
}

// Reads the message id, records the body, lets a script answer, then settles which user and
// session it is before acting on the id. Effects on rooms happen under one lock, and observers
// follow after it.
std::optional<std::string> ChatServices::answerPipe(const std::string& body, const SessionInfo& session) {
    ChatFields fields(body);
    int messageId = 0;
    try {
        messageId = static_cast<int>(fields.number());
    } catch (const std::exception&) {
        return std::string("-3|Bad request|");
    }
    const std::string key = std::to_string(messageId);
    {
        std::lock_guard guard(mutex_);
        bodies_.push_back("101/" + key + " " + body);
    }
    if (auto answer = scripted(key, messageId, false)) {
        if (*answer == "\x01silent") return std::nullopt;
        if (*answer != "\x01truncate") return answer;
    }
    // Looked up before the lock below, because truncates takes mutex_ itself.
    const bool truncate = truncates(key);
    const std::string ok = "0|" + key + "|";
    std::string reply;
    TextObserver textObserver;
    SignOnObserver signOnObserver;
    std::string postedRoom;
    std::string postedText;
    int uuid = 0;
    {
        std::lock_guard guard(mutex_);
        uuid = chatUserOf(session);
        if (uuid == 0) return std::string("-1|No chat user for this login|");
        // Sign-on comes before the superseded test, so a session that was pushed out can sign on
        // again.
        if (messageId == 2600) {
            // A second sign-on of the same chat user ends the older session.
            for (const auto& [index, user] : chatUserOfSession_)
                if (user == uuid && index != session.index) supersededSessions_.insert(index);
            chatUserOfSession_[session.index] = uuid;
            // A session signing on again loses its own mark; with the mark left, it would get no
            // pushes and a -56 on its next message.
            supersededSessions_.erase(session.index);
            signedOn_.insert(uuid);
            const auto& user = users_[uuid];
            reply = ok + std::to_string(uuid) + "|" + counted(user.name);
            signOnObserver = signOnObserver_;
        } else if (supersededSessions_.count(session.index)) {
            // The loss is reported once. With mark and session entry gone, the following message
            // is treated like one on a new connection.
            supersededSessions_.erase(session.index);
            chatUserOfSession_.erase(session.index);
            return std::string("-56|Signed on elsewhere|");
        } else if (!chatUserOfSession_.count(session.index)) {
            // A new connection may go on without a sign-on as long as the user has not signed off
            // with 1200.
            if (!signedOn_.count(uuid)) return std::string("-1|Not signed on|");
            // The same chat user on a new connection: its rooms may have changed meanwhile.
            chatUserOfSession_[session.index] = uuid;
            // Sent before the reply to the current request, so the client hears that its rooms may
            // be out of date. The bytes are those of stalePush.
            gateway_.sendPush(kPipeApplicationId, 0, std::vector<std::uint8_t>{'1', '0', '0', '4', '|'}, 2, 0,
                              session.index);
        }
        // The sign-on has filled the reply already; the empty branch keeps it from reaching the
        // unknown message answer.
        if (!reply.empty()) {
        } else if (messageId == 1200) {
            // Ends the sign-on but leaves room memberships alone, so the rooms are there at the
            // next one.
            signedOn_.erase(uuid);
            chatUserOfSession_.erase(session.index);
            reply = ok;
        } else if (messageId == 2200) {
            reply = heartbeatSignOut_ ? ok + "-100|" : ok;
        } else {
            // Catches what ChatFields throws on missing or malformed fields. The branches read
            // their fields before they change a room, so a bad request leaves the rooms as they
            // were.
            try {
                if (messageId == 1300) {
                    // The value is not used but has to be read to reach the room id; the same
                    // holds for the two plain fields after it.
                    fields.number();
                    const std::string roomId = fields.counted();
                    fields.plain();
                    fields.plain();
                    std::string text = fields.counted();
                    const std::string tag = "<_LANG 12>";
                    // A search limited to position 0 tests for a prefix. The tag is cut off here,
                    // so that storage, pushes and the observer get the bare text.
                    if (text.rfind(tag, 0) == 0) text = text.substr(tag.size());
                    Room* room = findRoom(roomId);
                    // Non-members get the same answer as for a room that does not exist. A text
                    // containing #refuse or #blocked triggers a scripted failure and is neither
                    // stored nor pushed.
                    if (!room || !room->members.count(uuid)) reply = "-102|Room does not exist|";
                    else if (text.find("#refuse") != std::string::npos) reply = "17|Message rejected|";
                    else if (text.find("#blocked") != std::string::npos) reply = "-16|Message blocked|";
                    else {
                        postLocked(*room, uuid, text, session.index);
                        reply = ok;
                        // Copied now and called after the lock is released; it stays empty when
                        // the text was not accepted.
                        textObserver = textObserver_;
                        postedRoom = room->id;
                        postedText = text;
                    }
                } else if (messageId == 1500 || messageId == 1501 || messageId == 1600 || messageId == 3200) {
                    const std::string roomId = fields.counted();
                    Room* room = findRoom(roomId);
                    // An invitee who is not yet a member passes too, since otherwise an invitation
                    // could be neither accepted nor declined.
                    if (!room || (!room->members.count(uuid) && room->invitee != uuid)) {
                        reply = "-102|Room does not exist|";
                    } else if (messageId == 3200) {
                        reply = ok;
                    } else {
                        // Any of 1500, 1501 and 1600 uses the invitation up. For CHAT-BOB-INVITE,
                        // 1500 makes the demo user a member beside Bob, while 1501 leaves Bob
                        // alone in the room.
                        if (room->invitee == uuid) {
                            room->invitee = 0;
                            // An accepted invitation makes the user one of the room's members.
                            if (messageId == 1500) room->members.insert(uuid);
                        }
                        // Persistent rooms keep their members when someone leaves the view; a
                        // transient room loses the user, and those who remain are told. Erasing
                        // first keeps the push from the one who left.
                        if (messageId != 1500 && !room->persistent) {
                            room->members.erase(uuid);
                            const std::string leave = leavePush(uuid, room->id);
                            for (const int member : room->members) pushTo(member, leave);
                        }
                        reply = ok;
                    }
                } else if (messageId == 3700) {
                    // Two numbers ahead of the invitee are read just to move on.
                    fields.number();
                    fields.number();
                    const int invitee = static_cast<int>(fields.number());
                    const std::string roomId = fields.counted();
                    Room* room = findRoom(roomId);
                    const auto user = users_.find(invitee);
                    if (!room) reply = "-102|Room does not exist|";
                    else if (user == users_.end() || !user->second.invitable) reply = "3|User is not available|";
                    else {
                        room->members.insert(invitee);
                        // The newcomer gets a text push with code G, the others a join push;
                        // pushTo does nothing for those without an open session.
                        pushTo(invitee, textPushOf(*room, uuid, "G", "", chatNowMs()));
                        const std::string join = joinPush(invitee, room->id, user->second.name);
                        for (const int member : room->members)
                            if (member != invitee) pushTo(member, join);
                        reply = ok;
                    }
                } else if (messageId == 3800) {
                    // Collected apart from the reply, because the number of rooms comes before the
                    // rooms and is known after the loop.
                    std::string rooms;
                    int count = 0;
                    for (const auto& [id, room] : rooms_) {
                        if (!room.persistent || !room.members.count(uuid)) continue;
                        ++count;
                        rooms += "0|" + counted(room.id) + counted(room.title) + "0|0|" +
                                 std::to_string(room.copyable ? 0 : 1) + "|" + std::to_string(room.members.size()) + "|";
                        for (const int member : room.members)
                            rooms += std::to_string(member) + "|" + counted(users_[member].name) + "1|0|";
                    }
                    reply = ok + "1|" + std::to_string(count) + "|" + rooms;
                } else {
                    reply = "-3|Unknown message id|";
                }
            } catch (const std::exception&) {
                reply = "-3|Bad request|";
            }
        }
    }
    // Run after the lock is released, as observers may call the service. The sign-on observer is
    // set in the 2600 branch alone, so it does not fire for a resumed session.
    if (signOnObserver && messageId == 2600) signOnObserver(uuid);
    if (textObserver) textObserver(postedRoom, uuid, postedText);
    // Cuts the finished reply; the changes, pushes and observer calls of the request have taken
    // place in full.
    if (truncate) reply = reply.substr(0, reply.size() / 2);
    return reply;
}

// Returns JSON text, which callers parse back to put it inside a larger value. An unknown uuid 42
// is named "User 42", and customerName is left out without a firm.
std::string ChatServices::userJson(int uuid, bool inRoom) const {
    Json::Value user;
    user["uuid"] = Json::Int64(uuid);
    user["isInRoom"] = inRoom;
    const auto it = users_.find(uuid);
    user["name"] = it == users_.end() ? "User " + std::to_string(uuid) : it->second.name;
    if (it != users_.end() && !it->second.firm.empty()) user["customerName"] = it->second.firm;
    return chatWrite(user);
}

std::string ChatServices::restore(int uuid) const {
    // Made an object from the start, so a user without rooms gets an empty object and not null.
    Json::Value session(Json::objectValue);
    Json::Value persistent(Json::arrayValue);
    Json::Value transient(Json::arrayValue);
    const auto parsed = chatParsed;
    for (const auto& [key, room] : rooms_) {
        if (room.persistent) {
            // A recorded status is enough to list a persistent room and also overrides the default
            // status. PCHAT-OLD thus shows up for the demo user as INVITED although they are no
            // member.
            const auto status = room.statusOf.find(uuid);
            if (!room.members.count(uuid) && status == room.statusOf.end()) continue;
            Json::Value r;
            r["isCopyable"] = room.copyable;
            r["roomName"] = room.title;
            r["roomId"] = room.id;
            r["userStatusInRoom"] = status != room.statusOf.end() ? status->second : std::string("ACCEPTED_IN_ROOM");
            r["summaryColour"]["r"] = Json::Int64(room.copyable ? 40 : 200);
            r["summaryColour"]["g"] = Json::Int64(120);
            r["summaryColour"]["b"] = Json::Int64(room.copyable ? 200 : 60);
            persistent.append(r);
            continue;
        }
        const bool invited = room.invitee == uuid;
        // An open invitation lists the room for a user who has not joined yet.
        if (!room.members.count(uuid) && !invited) continue;
        Json::Value r;
        r["roomId"] = room.id;
        Json::Value users(Json::arrayValue);
        for (const int member : room.members) users.append(parsed(userJson(member, true)));
        if (!users.empty()) r["users"] = users;
        if (invited) {
            r["inviteInfo"]["sender"] = parsed(userJson(room.invitedBy, true));
            r["inviteInfo"]["inviteTime"] = chatDate(room.invitationTime);
            r["inviteInfo"]["text"] = room.invitationText;
        }
        // The sender is the room's starter, the forwardee whoever asks, and the intended recipient
        // is fixed as Cara.
        if (room.forwarded) {
            r["forwardingInfo"]["originallyIntendedRecipient"] = parsed(userJson(kCara, true));
            r["forwardingInfo"]["forwardee"] = parsed(userJson(uuid, true));
            r["forwardingInfo"]["sender"] = parsed(userJson(room.starter, true));
        }
        transient.append(r);
    }
    if (!persistent.empty()) session["persistentChatRooms"] = persistent;
    if (!transient.empty()) session["transientChatRooms"] = transient;
    Json::Value root;
    root["createOrRestoreSessionResponse"] = session;
    return chatWrite(root);
}

// Takes an object with exactly one member, whose name is the operation and whose value is its
// argument. Pushes are gathered while the reply is built and sent before the lock is released.
std::optional<std::string> ChatServices::answerRoom(const std::string& body, const SessionInfo& session) {
    Json::Value root;
    {
        if (!chatParse(body, root) || !root.isObject() || root.size() != 1)
            return chatError("Bad request");
    }
    std::string operation = root.getMemberNames().front();
    const Json::Value argument = root[operation];
    // Strips the ending, so "queryRoomDetailsRequest" becomes "queryRoomDetails", the form that
    // scripts and recorded bodies use. A name that is nothing but "Request" stays whole.
    if (operation.size() > 7 && operation.compare(operation.size() - 7, 7, "Request") == 0)
        operation = operation.substr(0, operation.size() - 7);
    {
        std::lock_guard guard(mutex_);
        bodies_.push_back("323/" + operation + " " + body);
    }
    if (auto answer = scripted(operation, 0, true)) {
        if (*answer == "\x01silent") return std::nullopt;
        if (*answer != "\x01truncate") return answer;
    }
    std::string reply;
    std::vector<std::pair<int, std::string>> pushes;
    {
        std::lock_guard guard(mutex_);
        // The login name is enough here; a session need not have signed on through the pipe first.
        const int uuid = chatUserOf(session);
        if (uuid == 0) return chatError("Not signed on");
        // jsoncpp throws when a value has the wrong type, for example a word where asInt64 needs a
        // number.
        try {
            if (operation == "createOrRestoreSession") {
                reply = restore(uuid);
            } else if (operation == "createTransientChatRoom") {
                Room room;
                room.id = "CHAT-" + std::to_string(uuid) + "-" + std::to_string(nextRoom_++);
                room.starter = uuid;
                room.members.insert(uuid);
                const std::string message = argument["message"].asString();
                Json::Value users(Json::arrayValue);
                users.append(chatParsed(userJson(uuid, true)));
                // Ann and Cara count as online without a sign-on. Inviting Ann and a signed-off
                // Dana adds Ann to the room and lists Dana with isInRoom false.
                for (const auto& invitee : argument["uuids"]) {
                    const int other = static_cast<int>(invitee.asInt64());
                    const auto user = users_.find(other);
                    // Online invitees join; offline ones come back out of the room.
                    const bool online = user != users_.end() && user->second.invitable &&
                                        (other == kAnn || other == kCara || signedOn_.count(other));
                    if (online) room.members.insert(other);
                    users.append(chatParsed(userJson(other, online)));
                }
                Event event;
                event.author = uuid;
                event.timeMs = chatNowMs();
                event.text = message;
                room.events.push_back(event);
                for (const int member : room.members)
                    if (member != uuid) pushes.emplace_back(member, textPushOf(room, uuid, "J", message, event.timeMs));
                Json::Value out;
                out["createTransientChatRoomResponse"]["chatRoom"]["roomId"] = room.id;
                out["createTransientChatRoomResponse"]["chatRoom"]["users"] = users;
                out["createTransientChatRoomResponse"]["messageTime"] = chatDate(event.timeMs / 1000);
                // Stored after the uuids have been read, so an unreadable one leaves no half-made
                // room behind.
                rooms_[chatUpper(room.id)] = room;
                reply = chatWrite(out);
            } else if (operation == "inviteTransientChatRoomUsers") {
                Room* room = findRoom(argument["chatRoomId"].asString());
                if (!room) {
                    reply = chatError("Unknown room");
                } else {
                    Json::Value users(Json::arrayValue);
                    for (const auto& invitee : argument["uuids"]) {
                        const int other = static_cast<int>(invitee.asInt64());
                        const auto user = users_.find(other);
                        const bool online = user != users_.end() && user->second.invitable &&
                                            (other == kAnn || other == kCara || signedOn_.count(other));
                        // Same test as when a room is created. Here the newcomer is the one who
                        // gets a push; the earlier members are not told.
                        if (online) {
                            room->members.insert(other);
                            pushes.emplace_back(other, textPushOf(*room, uuid, "G", "", chatNowMs()));
                        }
                        users.append(chatParsed(userJson(other, online)));
                    }
                    Json::Value out;
                    // Set to an empty object first, so the response has its key even when no user
                    // is listed.
                    out["inviteTransientChatRoomUsersResponse"] = Json::Value(Json::objectValue);
                    if (!users.empty()) out["inviteTransientChatRoomUsersResponse"]["users"] = users;
                    reply = chatWrite(out);
                }
            } else if (operation == "queryRoomDetails") {
                // The argument is the room id itself, not an object holding it.
                const Room* room = findRoom(argument.asString());
                if (!room) {
                    reply = chatError("Unknown room");
                } else {
                    Json::Value users(Json::arrayValue);
                    for (const int member : room->members) users.append(chatParsed(userJson(member, true)));
                    Json::Value out;
                    out["queryRoomDetailsResponse"] = Json::Value(Json::objectValue);
                    if (!users.empty()) out["queryRoomDetailsResponse"]["users"] = users;
                    reply = chatWrite(out);
                }
            } else if (operation == "notifyStartedTyping" || operation == "notifyStoppedTyping") {
                const Room* room = findRoom(argument["roomId"].asString());
                if (!room) {
                    reply = chatError("Unknown room");
                } else {
                    const auto& user = users_[uuid];
                    PushText push;
                    push.sender = uuid;
                    push.firstName = user.name.substr(0, user.name.find(' '));
                    push.lastName = user.name.find(' ') == std::string::npos ? "" : user.name.substr(user.name.find(' ') + 1);
                    push.roomId = room->id;
                    // Same code field as in typing(), but the name is that of the user who sent
                    // the request.
                    push.code = std::string(operation == "notifyStartedTyping" ? "Y" : "Z") + user.name;
                    push.withText = false;
                    for (const int member : room->members)
                        if (member != uuid) pushes.emplace_back(member, textPush(push));
                    reply = R"({"successResponse":{}})";
                }
            } else {
                reply = chatError("Unknown operation " + operation);
            }
        } catch (const std::exception&) {
            reply = chatError("Bad request");
        }
        // Within the lock because pushTo reads the session tables.
        for (const auto& [member, payload] : pushes) pushTo(member, payload);
    }
    // After the locked block, as truncates takes mutex_ itself.
    if (truncates(operation)) reply = reply.substr(0, reply.size() / 2);
    return reply;
}

// Pages run backwards from the newest event, and a token carries the exclusive end of the next
// older page. With a page size of 5, twelve events give indexes 7 to 11, then 2 to 6, then 0 to 1,
// then an empty page.
std::string ChatServices::historyPage(const Room& room, const std::string& token) const {
    std::size_t end = room.events.size();
    if (!token.empty()) {
        std::string tokenRoom;
        // Reading the token sets end. A position past the last event is refused as well, because
        // the loop below would index beyond the vector.
        if (!chatReadToken(token, tokenRoom, end) || tokenRoom != chatUpper(room.id) || end > room.events.size())
            return chatError("The token names another room");
    }
    // Compared before subtracting, since an unsigned difference below zero would wrap to a huge
    // index.
    const std::size_t begin = end > static_cast<std::size_t>(kHistoryPageSize) ? end - kHistoryPageSize : 0;
    Json::Value events(Json::arrayValue);
    const auto basic = [&](const Event& e) {
        Json::Value b;
        const auto user = users_.find(e.author);
        b["authorName"] = user == users_.end() ? "User " + std::to_string(e.author) : user->second.name;
        b["eventTime"] = Json::Int64(e.timeMs);
        b["authorUuid"] = Json::Int64(e.author);
        return b;
    };
    const auto nameOf = [&](int uuid) {
        const auto user = users_.find(uuid);
        return user == users_.end() ? "User " + std::to_string(uuid) : user->second.name;
    };
    // i stays one above the index, so the loop can reach event 0 without an unsigned counter
    // passing below zero.
    for (std::size_t i = end; i > begin; --i) {  // newest first
        const Event& e = room.events[i - 1];
        Json::Value event;
        // Kinds 1 to 5 get their own JSON shape, and any other value is written as a text. The
        // names used are the current ones in users_, not names saved with the event.
        switch (e.kind) {
            case 1: event["leave"] = basic(e); break;
            case 2:
                event["inviteUser"]["commonData"] = basic(e);
                event["inviteUser"]["text"] = e.text;
                event["inviteUser"]["invitees"].append(nameOf(e.other));
                break;
            case 3:
                event["removeUser"]["commonData"] = basic(e);
                event["removeUser"]["removeeUuid"] = Json::Int64(e.other);
                event["removeUser"]["removeeName"] = nameOf(e.other);
                break;
            case 4: event["enter"] = basic(e); break;
            case 5:
                event["newsAttachment"]["commonData"] = basic(e);
                event["newsAttachment"]["uploader"] = nameOf(e.author);
                event["newsAttachment"]["suid"] = e.suid;
                event["newsAttachment"]["headline"] = e.text;
                break;
            default:
                event["text"]["commonData"] = basic(e);
                event["text"]["text"] = e.text;
        }
        events.append(event);
    }
    Json::Value page;
    if (!events.empty()) page["chatHistoryEvents"] = events;
    long long start = 0;
    long long finish = 0;
    // The range runs from the oldest to the newest event on the page, although the events are
    // listed the other way round.
    if (begin < end) {
        start = room.events[begin].timeMs / 1000;
        finish = room.events[end - 1].timeMs / 1000;
    } else {
        // The empty last page: equal times, at the room's first event.
        start = finish = room.events.empty() ? 0 : room.events.front().timeMs / 1000;
    }
    page["range"]["startTime"] = chatDate(start);
    page["range"]["endTime"] = chatDate(finish);
    // Present on every successful page. A client sees the end when a token for position 0 brings a
    // page without events.
    page["metadata"] = chatToken(room.id, begin);
    Json::Value root;
    root["chatHistoryResponse"] = page;
    return chatWrite(root);
}

// Finds the room by id or by its two members, then leaves the paging to historyPage. It changes no
// room and sends no push.
std::optional<std::string> ChatServices::answerHistory(const std::string& body, const SessionInfo& session) {
    Json::Value root;
    {
        if (!chatParse(body, root) || !root.isObject() || root.size() != 1)
            return R"({"errorResponse":"Bad request"})";
    }
    std::string operation = root.getMemberNames().front();
    const Json::Value argument = root[operation];
    if (operation.size() > 7 && operation.compare(operation.size() - 7, 7, "Request") == 0)
        operation = operation.substr(0, operation.size() - 7);
    {
        std::lock_guard guard(mutex_);
        bodies_.push_back("319/" + operation + " " + body);
    }
    if (auto answer = scripted(operation, 0, true)) {
        if (*answer == "\x01silent") return std::nullopt;
        if (*answer != "\x01truncate") return answer;
    }
    // Read before the lock is taken, because truncates locks mutex_ itself.
    const bool cut = truncates(operation);
    std::lock_guard guard(mutex_);
    const int uuid = chatUserOf(session);
    const Room* room = nullptr;
    if (argument.isMember("roomId")) {
        room = findRoom(argument["roomId"].asString());
    } else if (operation == "oneOnOneTransientChatHistory") {
        const int other = static_cast<int>(argument["otherUuid"].asInt64());
        // Needs exactly these two members: a chat of Ann, the demo user and Dana does not match a
        // request for Ann alone. If several rooms fit, the last in map order is used.
        for (const auto& [key, candidate] : rooms_)
            if (!candidate.persistent && candidate.members == std::set<int>{uuid, other}) room = &candidate;
    }
    if (!room || (!room->members.count(uuid) && room->invitee != uuid))
        return R"({"errorResponse":"Unknown room"})";
    std::string page = historyPage(*room, argument.get("responseMetadata", "").asString());
    if (page.find("errorResponse") != std::string::npos) return R"({"errorResponse":"The token names another room"})";
    if (cut) page = page.substr(0, page.size() / 2);
    return page;
}

// Fills the rooms for the constructor, before the service is shared, and so works without the
// lock. Times are relative to now, which keeps the data recent in every run.
void ChatServices::seed() {
    const long long now = chatNowMs();
    const long long day = 24LL * 3600 * 1000;
    const auto add = [this](const std::string& id, const std::string& title, bool persistent, std::set<int> members) {
        Room room;
        room.id = id;
        room.title = title;
        room.persistent = persistent;
        room.members = std::move(members);
        rooms_[chatUpper(id)] = room;
        // Points at the stored copy, not the local room, so events added through it are kept.
        return &rooms_[chatUpper(id)];
    };
    const std::vector<std::string> lines = {
        "Morning all, rates open quiet.",       "Two-year is a tick richer.",       "Seeing size in the fives.",
        "Anyone have the auction calendar?",    "Curve steeper after the data.",    "Swaps spreads tighter again.",
        "Watching the ten-year at the highs.",  "Client asking for a switch quote.", "Liquidity thin into the close.",
        "Thanks, that helps."};
    const std::vector<int> speakers = {kAnn, kBob, kCara, kDemo};

    Room* rates = add("PCHAT-RATES", "Rates Desk", true, {kDemo, kAnn, kBob, kCara, kDana});
    for (int i = 0; i < 40; ++i) {
        Event e;
        e.author = speakers[static_cast<std::size_t>(i) % speakers.size()];
        // Forty texts over three days are 108 minutes apart. Speakers repeat after four and lines
        // after ten, so text 4 is Ann again, with the fifth line.
        e.timeMs = now - 3 * day + static_cast<long long>(i) * (3 * day / 40);
        e.text = lines[static_cast<std::size_t>(i) % lines.size()];
        rates->events.push_back(e);
    }
    // One of each other kind, in the middle of the three days.
    const long long mid = now - day - day / 2;
    // The values are kind, author, time, text, other user and story id. With these six events the
    // room holds 46.
    rates->events.insert(rates->events.begin() + 20,
                         {Event{4, kCara, mid, "", 0, ""}, Event{2, kAnn, mid + 1000, "Join the desk chat", kDana, ""},
                          Event{5, kBob, mid + 2000, "Treasury yields climb after payrolls", 0, "STORY-4711"},
                          Event{3, kAnn, mid + 3000, "", kBob, ""}, Event{1, kBob, mid + 4000, "", 0, ""},
                          Event{4, kBob, mid + 5000, "", 0, ""}});

    Room* fx = add("PCHAT-FX", "FX Morning Call", true, {kDemo, kAnn, kCara, kDana});
    // Marks the room in message 3800's list and sets the flag in its text pushes.
    fx->copyable = false;
    for (int i = 0; i < 12; ++i) {
        Event e;
        e.author = i % 2 ? kCara : kAnn;
        e.timeMs = now - day + static_cast<long long>(i) * 600000;
        e.text = i % 2 ? "Euro bid on the open." : "Yen weaker overnight.";
        fx->events.push_back(e);
    }

    Room* archive = add("PCHAT-ARCHIVE", "Archive", true, {kDemo, kAnn, kDana});
    // Room for all the events at once, so the vector does not move them while it grows.
    archive->events.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        Event e;
        e.author = i % 3 == 0 ? kAnn : (i % 3 == 1 ? kDemo : kDana);
        // Sixty days over 10000 notes give one about every 8.6 minutes, enough to exercise long
        // paging.
        e.timeMs = now - 60 * day + static_cast<long long>(i) * (60 * day / 10000);
        e.text = "Archive note " + std::to_string(i + 1);
        archive->events.push_back(e);
    }

    Room* old = add("PCHAT-OLD", "Old Desk", true, {kAnn});
    // A status without membership: restore shows the room to the demo user, while roomsOf and
    // message 3800 leave it out.
    old->statusOf[kDemo] = "INVITED";

    Room* ann = add("CHAT-ANN-DEMO", "", false, {kDemo, kAnn});
    ann->starter = kAnn;
    for (int i = 0; i < 4; ++i) {
        Event e;
        e.author = i % 2 ? kDemo : kAnn;
        e.timeMs = now - 2 * 3600 * 1000 + static_cast<long long>(i) * 60000;
        e.text = i % 2 ? "Sure, send it over." : "Did you see the new issue?";
        ann->events.push_back(e);
    }
    // Has no events, so its history is a page without them, with both range times at zero seconds.
    Room* annDana = add("CHAT-ANN-DANA", "", false, {kDana, kAnn});
    annDana->starter = kAnn;

    Room* bob = add("CHAT-BOB-INVITE", "", false, {kBob});
    bob->starter = kBob;
    bob->invitedBy = kBob;
    bob->invitee = kDemo;
    bob->invitationText = "Got a minute for the switch?";
    // In seconds, unlike event times, and the same moment as the event below: ten minutes ago.
    bob->invitationTime = now / 1000 - 600;
    bob->events.push_back(Event{6, kBob, now - 600000, bob->invitationText, 0, ""});

    Room* forwarded = add("CHAT-FWD-CARA", "", false, {kDemo, kCara});
    forwarded->starter = kCara;
    // Makes restore add the forwarding details to this room.
    forwarded->forwarded = true;
}

}  // namespace testgateway
