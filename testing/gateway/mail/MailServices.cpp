/*
 * Answers mail, address-book, membership and folder requests for a test gateway out of in-memory
 * tables and the owner's queues. A request comes in through the handler that install registers,
 * and answer names it, records it, applies a scripted failure if there is one, and passes it on by
 * application and name. The answerers turn the session's user into a person, settle whose mailbox
 * is meant, and read or change queue items through QueueServices. mailMutex_ guards the tables;
 * the person look-ups, nameRecord and newMessageId take no lock and rely on their caller holding
 * it. Contacts, colourings, memberships and tags wait in tables until a backfill request copies
 * them into a queue, while message bodies are kept apart from the queue items that announce them.
 */
#include "testing/gateway/mail/MailServices.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <utility>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

// The inbox folder: every message of an inbox carries it.
constexpr const char* kInboxTag = "00000001";

// User names, e-mail addresses and aliases are compared through this. The cast to unsigned char is
// needed because tolower is undefined for most negative values.
std::string mailLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A request body is an object whose one member names the request: {"search":{...}} gives "search".
// Anything else, including an object with two members, gives an empty name.
std::string onlyMemberName(const Json::Value& body) {
    if (!body.isObject() || body.size() != 1) return {};
    return body.getMemberNames().front();
}

// The names mail answers on application 201.
bool isMailMessagesRequest(const std::string& name) {
    for (const char* known : {"compose", "search", "markRead", "star", "unstar", "tag", "delete", "deleteSuspicious",
                              "fetchMessageContent", "retract"})
        if (name == known) return true;
    return false;
}

}  // namespace

// Replaces the handler as a whole. answer copies it under the lock and calls the copy after
// releasing it, so a handler that is already running is not affected by a change.
void MailServices::setOtherRequests(OtherRequests other) {
    std::lock_guard lock(mailMutex_);
    otherRequests_ = std::move(other);
}

// The Passkey argument lets make_shared call the constructor while construction stays with code
// that can make a Passkey, as install does.
MailServices::MailServices(const Passkey&, std::shared_ptr<QueueServices> queues) : queues_(std::move(queues)) {}

// One object serves four applications, so they share people, contacts and message tables. The
// handler remembers its application id because a name alone is ambiguous: "delete" removes
// messages on one application and an address-book entry on another.
std::shared_ptr<MailServices> MailServices::install(TestGateway& gateway, std::shared_ptr<QueueServices> queues) {
    auto services = std::make_shared<MailServices>(Passkey{}, std::move(queues));
    for (const std::int32_t applicationId :
         {kMessagesApplicationId, kDirectoryApplicationId, kMembershipApplicationId, kTagsApplicationId})
        gateway.setServiceHandler(applicationId, services,
                                  [applicationId](MailServices& self, const GatewayFrame& request,
                                                  const SessionInfo& session) -> std::optional<Reply> {
                                      // An empty optional means that the request gets no reply,
                                      // which is different from an error text, and it is handed on
                                      // unchanged.
                                      const auto text = self.answer(session.user, request.bodyText(), applicationId);
                                      if (!text) return std::nullopt;
                                      return Reply::ofText(*text);
                                  });
    return services;
}

// Duplicates are not checked. With two persons of one uuid, personByUuid finds the one added
// first, while a search by name can list both. The order of adding is also the order in which
// lookupName lists people.
void MailServices::addPerson(const Person& person) {
    std::lock_guard lock(mailMutex_);
    people_.push_back(person);
}

// The caller gets a copy, so it can walk the list without the lock and does not see later changes.
std::vector<MailServices::Person> MailServices::directory() const {
    std::lock_guard lock(mailMutex_);
    return people_;
}

// Nothing is sent out here: the new state shows in the next look-up that lists the person. An
// unknown uuid changes nothing, and a presence cycle set for the uuid still takes precedence in
// lookupUser.
void MailServices::setPresence(std::uint32_t uuid, const std::string& presence) {
    std::lock_guard lock(mailMutex_);
    for (auto& p : people_)
        if (p.uuid == uuid) p.presence = presence;
}

// Each time lookupUser lists the person it takes the next state and wraps around:
// {"ONLINE","AWAY"} gives ONLINE, AWAY, ONLINE. A new call starts again at the first state, and an
// empty list ends the cycle. lookupName keeps showing the person's own presence.
void MailServices::setPresenceCycle(std::uint32_t uuid, std::vector<std::string> states) {
    std::lock_guard lock(mailMutex_);
    presenceCycles_[uuid] = {std::move(states), 0};
}

// The script holds for every later request of that name, on whichever application it arrives,
// until it is replaced; Script::Answer restores the normal reply. The text is used by
// Script::Error alone.
void MailServices::script(const std::string& requestName, Script script, const std::string& errorText) {
    std::lock_guard lock(mailMutex_);
    scripts_[requestName] = {script, errorText};
}

// Bodies come back in the order in which they were recorded, including those whose reply was
// scripted to fail. Requests taken by the other handler are not among them, and bodies without a
// single member name are kept under the empty name.
std::vector<std::string> MailServices::bodies(const std::string& requestName) const {
    std::lock_guard lock(mailMutex_);
    const auto it = bodies_.find(requestName);
    return it == bodies_.end() ? std::vector<std::string>{} : it->second;
}

// This is the compose request as it was received and written back to JSON. What a reader fetches
// is built separately and kept in messageContents_, so the messages of deliverReport and the demo
// data are not found here.
std::optional<std::string> MailServices::content(const std::string& messageId) const {
    std::lock_guard lock(mailMutex_);
    const auto it = contents_.find(messageId);
    if (it == contents_.end()) return std::nullopt;
    return it->second;
}

// The caller must hold mailMutex_ for as long as it uses the pointer, since it points into people_
// and addPerson may move the elements. Persons without a user name are passed over; otherwise an
// empty user would match the first of them.
const MailServices::Person* MailServices::personByUser(const std::string& user) const {
    for (const Person& p : people_)
        if (!p.userName.empty() && mailLower(p.userName) == mailLower(user)) return &p;
    return nullptr;
}

// The same rule holds as for personByUser: the lock stays held while the pointer is in use. Of
// several persons with one uuid the first added is returned.
const MailServices::Person* MailServices::personByUuid(std::uint32_t uuid) const {
    for (const Person& p : people_)
        if (p.uuid == uuid) return &p;
    return nullptr;
}

// An empty stored address is passed over, so an empty argument finds nobody.
const MailServices::Person* MailServices::personByEmail(const std::string& email) const {
    for (const Person& p : people_)
        if (!p.email.empty() && mailLower(p.email) == mailLower(email)) return &p;
    return nullptr;
}

// The order of the steps matters: the other handler is asked first, then the body is recorded,
// then a script may replace the reply, and last the request is carried out. A scripted failure
// therefore leaves queues and tables as they were, though the body shows up in bodies.
std::optional<std::string> MailServices::answer(const std::string& user, const std::string& body,
                                                std::int32_t applicationId) {
    const auto parsed = GatewayJson::parse(body);
    const std::string name = parsed ? onlyMemberName(*parsed) : std::string();
    if (applicationId == kMessagesApplicationId && !isMailMessagesRequest(name)) {
        OtherRequests otherRequests;
        {
            std::lock_guard lock(mailMutex_);
            // Copied so that the call below runs without the lock; the handler may then use the
            // locking methods of this class.
            otherRequests = otherRequests_;
        }
        std::optional<std::string> other;
        // A handler that returns true has settled the request, and an empty "other" then means
        // silence. On false the request goes on below as if no handler were set.
        if (otherRequests && otherRequests(user, name, body, other)) return other;
    }
    std::pair<Script, std::string> script{Script::Answer, {}};
    {
        std::lock_guard lock(mailMutex_);
        // This comes before the script is applied, so a test can see that a request arrived even
        // when it is left unanswered.
        bodies_[name].push_back(body);
        if (const auto it = scripts_.find(name); it != scripts_.end()) script = it->second;
    }
    // Silent sends nothing; the other failures do send a reply: an error, an object without the
    // expected member, or an array where an object belongs.
    switch (script.first) {
        case Script::Silent:
            return std::nullopt;
        case Script::Error:
            return GatewayJson::error(script.second);
        case Script::WithoutKey:
            return std::string("{}");
        case Script::NotAnObject:
            return std::string("[]");
        case Script::Answer:
            break;
    }
    // Tag requests leave here whatever their name, so names such as "erase" cannot meet the mail
    // or directory branches below.
    if (applicationId == kTagsApplicationId) return answerTags(user, name, (*parsed)[name]);
    if (applicationId == kMessagesApplicationId &&
        (name == "markRead" || name == "star" || name == "unstar" || name == "tag" || name == "delete" ||
         name == "deleteSuspicious"))
        return answerMessageEdit(user, name, (*parsed)[name]);
    if (applicationId == kMessagesApplicationId && (name == "fetchMessageContent" || name == "retract"))
        return answerMessageContent(user, name, (*parsed)[name]);
    if (name == "compose") return answerCompose(user, (*parsed)["compose"]);
    // On this application "delete" means an address-book entry. The message branch above tests for
    // its own application id, so it does not take the request.
    if (applicationId == kDirectoryApplicationId && (name == "create" || name == "delete"))
        return answerSpeedDial(name, (*parsed)[name]);
    if (applicationId == kMessagesApplicationId && name == "search") return answerSearch(user, (*parsed)["search"]);
    // The test on the name also protects the access to the parsed body: the name is empty whenever
    // parsing failed. answerDirectory replies with an error to names it does not know.
    if (!name.empty()) return answerDirectory(user, name, (*parsed)[name]);
    return GatewayJson::error("unknown request");
}

// Works in two stages. Under the lock it checks the sender and the token, finds the recipients and
// stores the content for each mailbox; after the lock is released it puts the queue items. The
// content is thus in place before a mailbox shows the message.
std::optional<std::string> MailServices::answerCompose(const std::string& user, const Json::Value& request) {
    // One mailbox that gets the message: the owner and the queue within the owner's mailboxes.
    struct Delivery {
        std::int32_t owner;
        std::string queue;
    };
    std::vector<Delivery> deliveries;
    std::string id;
    Json::Value event(Json::objectValue);
    {
        std::lock_guard lock(mailMutex_);
        const Person* sender = personByUser(user);
        if (!sender) return GatewayJson::error("unknown sender");
        const std::int64_t token = request["duplicateToken"].isInt64() ? request["duplicateToken"].asInt64() : 0;
        // The token is paired with the sender, so two people may use the same number without
        // colliding.
        const auto key = std::make_pair(sender->uuid, token);
        // A repeat of a token by the same sender returns the id of the first message and delivers
        // nothing again. Token 0, which also stands for a missing one, is exempt: two sends
        // without a token make two messages.
        if (const auto it = idsByToken_.find(key); token != 0 && it != idsByToken_.end()) {
            Json::Value reply(Json::objectValue);
            reply["id"] = it->second;
            return GatewayJson::write(reply);
        }
        // newMessageId advances a counter and takes no lock itself, so it has to be called while
        // mailMutex_ is held.
        id = newMessageId();
        if (token != 0) idsByToken_[key] = id;
        contents_[id] = GatewayJson::write(request);

        // Recipients the directory knows, by user id, e-mail, or the sender's address-book alias.
        std::set<std::uint32_t> recipients;
        // Aliases are looked up in the sender's queue and not in contacts_, so a contact counts
        // once it has reached the queue by a backfill or an address-book edit.
        const auto contacts = queues_->items(static_cast<std::int32_t>(sender->uuid), "CONTACTS");
        for (const Json::Value& group : request["recipients"]) {
            // Ids that the directory does not know are dropped without an error; the message still
            // goes to the others.
            for (const Json::Value& uuid : group["uuid"])
                if (uuid.isUInt() && personByUuid(uuid.asUInt())) recipients.insert(uuid.asUInt());
            for (const Json::Value& email : group["email"])
                if (const Person* p = email.isString() ? personByEmail(email.asString()) : nullptr)
                    recipients.insert(p->uuid);
            for (const Json::Value& alias : group["spdlId"]) {
                if (!alias.isString()) continue;
                // The loop does not stop at the first hit, because aliases are compared without
                // regard to case and several contacts may match. "aberg" matches the contact
                // "ABerg" and adds uuid 1001. A matching contact without a uuid adds nobody.
                for (const auto& [itemId, item] : contacts) {
                    const auto record = GatewayJson::parse(item.enrichment);
                    if (!record || !(*record)["alias"].isString()) continue;
                    if (mailLower((*record)["alias"].asString()) != mailLower(alias.asString())) continue;
                    if ((*record)["uuid"].isUInt() && personByUuid((*record)["uuid"].asUInt()))
                        recipients.insert((*record)["uuid"].asUInt());
                }
            }
        }
        // The content the reader fetches, for the sender and every recipient: the body, and the
        // recipients by name as the directory knows them.
        Json::Value content(Json::objectValue);
        content["flags"] = Json::Value(Json::arrayValue);
        if (request["html"].isString()) {
            content["html"] = request["html"].asString();
            content["flags"].append("HTML_STYLE");
        }
        // append turns the absent member into an array, so a message sent without "text" has no
        // "textPages" at all.
        if (request["text"].isString()) content["textPages"].append(request["text"].asString());
        // A message without HTML is marked as long style, also when it has no text.
        if (!request["html"].isString()) content["flags"].append("LONG_STYLE");
        content["recipients"] = Json::Value(Json::arrayValue);
        for (const Json::Value& group : request["recipients"]) {
            // A known person is listed by uuid and name, and an unknown address by the address
            // alone. The flags of the group are copied to each person in it.
            const auto add = [&](const Person* known, const std::string& email) {
                Json::Value person(Json::objectValue);
                if (known) {
                    person["uuid"] = known->uuid;
                    person["firstName"] = known->firstName;
                    person["lastName"] = known->lastName;
                } else {
                    person["email"] = email;
                }
                person["flags"] = group["flags"].isArray() ? group["flags"] : Json::Value(Json::arrayValue);
                content["recipients"].append(person);
            };
            for (const Json::Value& uuid : group["uuid"])
                if (const Person* p = uuid.isUInt() ? personByUuid(uuid.asUInt()) : nullptr) add(p, {});
            for (const Json::Value& email : group["email"])
                if (email.isString()) add(personByEmail(email.asString()), email.asString());
        }
        event["subject"] = request["subject"].isString() ? request["subject"].asString() : "";
        event["timestamp"] = static_cast<Json::UInt64>(std::time(nullptr));
        event["personageUuid"] = sender->uuid;
        event["personageFirstName"] = sender->firstName;
        event["personageLastName"] = sender->lastName;
        // Counts the distinct directory persons found above. Two known recipients and one outside
        // address give 2.
        event["recipientCount"] = static_cast<int>(recipients.size());
        // The sender's copy goes first. Someone who writes to himself gets two queue items, one in
        // each mailbox, under the same id.
        deliveries.push_back({static_cast<std::int32_t>(sender->uuid), "MSG_OUTBOX"});
        for (const std::uint32_t uuid : recipients) deliveries.push_back({static_cast<std::int32_t>(uuid), "MSG_INBOX"});
        for (const Delivery& d : deliveries) {
            content["id"] = id;
            // Keyed by owner and id, so each mailbox has its own copy of the content. A sender who
            // is also a recipient has one entry, since both deliveries share the key.
            messageContents_[{static_cast<std::uint32_t>(d.owner), id}] = content;
        }
    }
    // A delivered message is filed in its recipient's inbox folder, as every message of an inbox
    // is; the sender's copy in the sent mail carries no folder.
    const std::string sent = GatewayJson::write(event);
    // The tags go in after the sender's copy has been written out. Moving this above that line
    // would file the sent copy in the inbox folder as well.
    event["tags"] = Json::Value(Json::arrayValue);
    event["tags"].append(kInboxTag);
    const std::string delivered = GatewayJson::write(event);
    for (const Delivery& d : deliveries)
        queues_->putItem(d.owner, d.queue, id, d.queue == "MSG_INBOX" ? delivered : sent, {}, true);
    Json::Value reply(Json::objectValue);
    reply["id"] = id;
    return GatewayJson::write(reply);
}

// Puts a ready-made message with an attachment into a user's inbox, without a compose request. The
// id of the message is returned, or an empty string when the user is unknown, in which case
// nothing is stored.
std::string MailServices::deliverReport(const std::string& userName, const std::string& subject) {
    std::string id;
    std::int32_t owner = 0;
    Json::Value event(Json::objectValue);
    {
        std::lock_guard lock(mailMutex_);
        const Person* recipient = personByUser(userName);
        if (!recipient) return {};
        owner = static_cast<std::int32_t>(recipient->uuid);
        id = newMessageId();
        // The content the recipient's content request is answered with: a line of text and the
        // report as a downloadable document.
        Json::Value content(Json::objectValue);
        content["id"] = id;
        content["flags"] = Json::Value(Json::arrayValue);
        content["flags"].append("SHORT_STYLE");
        content["textPages"] = Json::Value(Json::arrayValue);
        content["textPages"].append("Your security report is attached.");
        Json::Value attachment(Json::objectValue);
        attachment["mimeType"] = "application/pdf";
        attachment["displayableName"] = "Report.pdf";
        // Both names are derived from the message id, so reports do not share a document: T1000005
        // gives "report-T1000005" and "DOC-REPORT-T1000005".
        attachment["descriptor"] = "report-" + id;
        attachment["documentId"] = "DOC-REPORT-" + id;
        attachment["size"] = 48213;
        content["attachments"] = Json::Value(Json::arrayValue);
        content["attachments"].append(attachment);
        // Stored before the queue item is put, so a client that fetches the message as soon as it
        // appears finds its content.
        messageContents_[{recipient->uuid, id}] = content;
        event["subject"] = subject;
        event["timestamp"] = static_cast<Json::UInt64>(std::time(nullptr));
        event["personageUuid"] = 0;
        event["personageFirstName"] = "Report";
        event["personageLastName"] = "Service";
        event["recipientCount"] = 1;
        event["flags"] = Json::Value(Json::arrayValue);
        event["flags"].append("ATTACHMENT");
        event["tags"] = Json::Value(Json::arrayValue);
        event["tags"].append(kInboxTag);
    }
    // Runs after the lock is released, with the owner and id copied out, because the recipient
    // pointer must not be used any more.
    queues_->putItem(owner, "MSG_INBOX", id, GatewayJson::write(event), {}, true);
    return id;
}

// The short record goes to the "CONTACTS" queue when a backfill asks for it, and the details
// answer lookupContact. An id added twice leaves two short records, but the later details replace
// the earlier ones.
void MailServices::addContact(std::uint32_t owner, const std::string& contactId, const std::string& shortRecord,
                              const std::string& details) {
    std::lock_guard lock(mailMutex_);
    contacts_[owner].emplace_back(contactId, shortRecord);
    details_[{owner, contactId}] = details;
}

// Kept here until "backfillColors" copies the owner's entries into the "CONTACT_COLORS" queue.
void MailServices::addColoring(std::uint32_t owner, const std::string& id, const std::string& coloring) {
    std::lock_guard lock(mailMutex_);
    colorings_[owner].emplace_back(id, coloring);
}

// The id argument overrides an "id" inside the item, and text that does not parse becomes an
// object with nothing but the id. Content already kept for this owner and id is replaced as a
// whole, which addReaderDemoContents relies on.
void MailServices::addMessageContent(std::uint32_t owner, const std::string& id, const std::string& item) {
    auto json = GatewayJson::parse(item).value_or(Json::Value(Json::objectValue));
    json["id"] = id;
    std::lock_guard lock(mailMutex_);
    messageContents_[{owner, id}] = std::move(json);
}

// Serves both "fetchMessageContent" and "retract", which look up the same stored content. A fetch
// picks the HTML or plain form and may add the queue's events; a retract returns the recipients
// with their new flags and no body.
std::optional<std::string> MailServices::answerMessageContent(const std::string& user, const std::string& name,
                                                              const Json::Value& request) {
    std::uint32_t caller = 0;
    {
        std::lock_guard lock(mailMutex_);
        if (const Person* p = personByUser(user)) caller = p->uuid;
    }
    // The mailbox named in the request wins over the caller's own, which is how a shared mailbox
    // is read.
    const std::uint32_t owner = request["owner"].isUInt() ? request["owner"].asUInt() : caller;
    if (!request["id"].isArray()) return GatewayJson::error("no ids");
    const std::string folder = request["folder"].isString() ? request["folder"].asString() : "";
    const bool retract = name == "retract";
    // A retract needs no folder, since content is found by owner and id alone. A fetch needs it to
    // choose the queue for the events.
    if (!retract && folder != "INBOX" && folder != "OUTBOX") return GatewayJson::error("no such folder");
    const auto asked = [&](const char* key) { return request[key].isString() ? request[key].asString() : ""; };
    // Any non-empty string asks for HTML. "ALWAYS" for the plain form keeps the text pages beside
    // it.
    const bool html = !asked("includeHtmlV2").empty();
    const bool alwaysPlain = asked("includePlainV2") == "ALWAYS";
    const bool withEvents = !retract && request["includeEvents"].isBool() && request["includeEvents"].asBool();
    const auto items = retract ? std::map<std::string, QueueServices::ItemState>{}
                               : queues_->items(static_cast<std::int32_t>(owner), folder == "OUTBOX" ? "MSG_OUTBOX" : "MSG_INBOX");
    Json::Value messages(Json::arrayValue), events(Json::arrayValue);
    for (const Json::Value& id : request["id"]) {
        if (!id.isString()) continue;
        Json::Value item;
        {
            // The lock is taken anew for each id and the item is copied, so the changes below
            // touch the reply and not the stored content.
            std::lock_guard lock(mailMutex_);
            // A retract names the sender's messages; their content is kept under the sender.
            const auto it = messageContents_.find({owner, id.asString()});
            if (it == messageContents_.end()) continue;  // unknown ids are left out
            item = it->second;
        }
        bool htmlStyle = false;
        // as_const picks the lookup that does not insert: on a non-const value, asking for missing
        // "flags" would add a null member to the reply.
        for (const Json::Value& flag : std::as_const(item)["flags"]) htmlStyle = htmlStyle || flag == "HTML_STYLE";
        if (retract) {
            if (item["recipients"].isArray())
                for (Json::Value& recipient : item["recipients"])
                    if (recipient.isObject()) {
                        // The flag is appended further down, and appending to a member that is
                        // neither null nor an array is an error in JsonCpp.
                        if (!recipient["flags"].isArray()) recipient["flags"] = Json::Value(Json::arrayValue);
                        // Only an internal recipient who has not read the message yet loses it.
                        const Json::Value& email = std::as_const(recipient)["email"];
                        // An address marks an outside recipient, who counts as having seen the
                        // message. For the demo message S7999999 this leaves out the outside
                        // address, the flags leave out the one who read and the one who replied,
                        // and just the fourth person gets "RETRACTED".
                        bool seen = email.isString() && !email.asString().empty();
                        for (const Json::Value& flag : std::as_const(recipient)["flags"])
                            seen = seen || flag == "READ" || flag == "REPLIED" || flag == "RETRACTED";
                        if (!seen) recipient["flags"].append("RETRACTED");
                    }
            item.removeMember("html");
            item.removeMember("textPages");
        } else if (html && htmlStyle) {
            // Here HTML was asked for and the message has it, so the text pages would repeat it
            // and are dropped unless they were asked for with "ALWAYS".
            if (!alwaysPlain) item.removeMember("textPages");
        } else {
            // Reached when HTML was not asked for or the message is not marked as HTML; the reply
            // then carries the text pages.
            item.removeMember("html");
        }
        messages.append(item);
        // An event is added when the queue still holds the message and its record parses, so
        // "events" can be shorter than "messages". The two have to be matched by id and not by
        // position.
        if (withEvents)
            if (const auto e = items.find(id.asString()); e != items.end())
                if (auto event = GatewayJson::parse(e->second.enrichment)) {
                    (*event)["id"] = id.asString();
                    events.append(*event);
                }
    }
    Json::Value reply(Json::objectValue);
    reply["messages"]["messages"] = messages;
    if (withEvents) reply["messages"]["events"] = events;
    return GatewayJson::write(reply);
}

// Applies one kind of edit to each listed message and answers with an empty result. Ids that the
// mailbox does not hold are passed over without an error.
std::optional<std::string> MailServices::answerMessageEdit(const std::string& user, const std::string& name,
                                                           const Json::Value& request) {
    std::uint32_t caller = 0;
    {
        std::lock_guard lock(mailMutex_);
        if (const Person* p = personByUser(user)) caller = p->uuid;
    }
    const auto owner = static_cast<std::int32_t>(request["owner"].isUInt() ? request["owner"].asUInt() : caller);
    if (!request["id"].isArray()) return GatewayJson::error("no ids");
    // Flag and tag edits work on the inbox whatever folder the request names; the folder is read
    // for deletions, where it is required.
    std::string queue = "MSG_INBOX";
    if (name == "delete" || name == "deleteSuspicious") {
        const std::string folder = request["folder"].isString() ? request["folder"].asString() : "";
        if (folder == "OUTBOX") queue = "MSG_OUTBOX";
        else if (folder != "INBOX") return GatewayJson::error("no such folder");
    }
    // The edits below start from this one reading of the queue. An id listed twice gets the same
    // edit from the same starting point, so the outcome is that of listing it once.
    const auto items = queues_->items(owner, queue);
    const auto texts = [](const Json::Value& array) {
        std::vector<std::string> out;
        if (array.isArray())
            for (const Json::Value& v : array)
                if (v.isString()) out.push_back(v.asString());
        return out;
    };
    for (const auto& id : texts(request["id"])) {
        const auto it = items.find(id);
        if (it == items.end()) continue;
        if (name == "delete" || name == "deleteSuspicious") {
            queues_->eraseItem(owner, queue, id, true);
            continue;
        }
        auto event = GatewayJson::parse(it->second.enrichment).value_or(Json::Value(Json::objectValue));
        // Rewrites one list of strings in the event. Removals run before additions, so a value in
        // both lists ends up present, and a value that is already there is not added twice. Tags
        // ["00000001","T100"] with T101 added and 00000001 removed become ["T100","T101"].
        const auto edit = [&](const char* member, const std::vector<std::string>& add, const std::vector<std::string>& remove) {
            std::vector<std::string> values = texts(event[member]);
            for (const auto& r : remove) values.erase(std::remove(values.begin(), values.end(), r), values.end());
            for (const auto& a : add)
                if (std::find(values.begin(), values.end(), a) == values.end()) values.push_back(a);
            Json::Value array(Json::arrayValue);
            for (const auto& v : values) array.append(v);
            event[member] = array;
        };
        // Marking is idempotent: a message that already has the flag keeps a single copy of it.
        if (name == "markRead") edit("flags", {"READ"}, {});
        else if (name == "star") edit("flags", {"STARRED"}, {});
        else if (name == "unstar") edit("flags", {}, {"STARRED"});
        else edit("tags", texts(request["add"]), texts(request["remove"]));
        // The item is written back under its id with the contents it had; the edit concerns the
        // event record alone.
        queues_->putItem(owner, queue, id, GatewayJson::write(event), it->second.contents, true);
    }
    Json::Value reply(Json::objectValue);
    reply["empty"] = Json::Value(Json::objectValue);
    return GatewayJson::write(reply);
}

// Fills DEMO's inbox, archive and sent mail and the inbox of the desk. Everything is computed from
// the loop index, so each run gives the same messages. Ids fall as the index grows, which gives
// the newest message the largest id.
void MailServices::addDemoMailboxes() {
    constexpr std::uint32_t kDemo = 1000;
    constexpr std::uint32_t kDesk = 2001;
    static const char* const subjects[] = {"Rates outlook",     "Bond auction results", "Earnings preview",
                                           "Merger arbitrage",  "Yield curve update",   "Desk lunch",
                                           "Equity flows",      "Swap spreads",         "Client call notes",
                                           "Research digest"};
    static const struct {
        std::uint32_t uuid;
        const char *first, *last, *firm, *email;
    } senders[] = {{1001, "Anna", "Berg", "Demo Capital", "anna.berg@example.test"},
                   {1002, "Ben", "Carter", "Demo Capital", "ben.carter@example.test"},
                   {1003, "Chloe", "Dubois", "North Bank", "chloe.dubois@example.test"},
                   {1006, "Farid", "Ghani", "Harbour Funds", "farid.ghani@example.test"},
                   {0, "", "", "Broker Ltd", "orders@broker.example"}};
    const std::int64_t base = 1552555800;  // 2019-03-14 09:30 UTC
    // Message i lies i hours before the base time. For i = 3 that is 06:30 UTC, from senders[3],
    // with the subject "Fwd: Merger arbitrage 3" and a recipient count of 1.
    const auto message = [&](int i, const std::vector<std::string>& flags, const std::vector<std::string>& tags) {
        const auto& from = senders[i % 5];
        Json::Value event(Json::objectValue);
        event["timestamp"] = Json::Int64(base - 3600 * i);
        event["subject"] = std::string(i % 7 == 3 ? "Fwd: " : "") + subjects[i % 10] + " " + std::to_string(i);
        event["recipientCount"] = 1 + i % 3;
        Json::Value f(Json::arrayValue), t(Json::arrayValue);
        for (const auto& x : flags) f.append(x);
        for (const auto& x : tags) t.append(x);
        event["flags"] = f;
        event["tags"] = t;
        // The last sender has uuid 0 and no names. These members are left out instead of being
        // sent empty, so such a message shows a firm and an address.
        if (from.uuid) event["personageUuid"] = from.uuid;
        if (*from.first) event["personageFirstName"] = from.first;
        if (*from.last) event["personageLastName"] = from.last;
        event["personageFirmName"] = from.firm;
        event["personageEmail"] = from.email;
        return event;
    };
    // Contents: HTML for even messages (with pages for the plain form), text pages for odd ones;
    // some may not be forwarded, one was retracted by its sender; sent ones list their recipients.
    const auto demoContent = [&](const char* messageId, int i, std::uint32_t owner, bool sent) {
        const std::string subject = subjects[i % 10];
        Json::Value item(Json::objectValue), flags(Json::arrayValue), recipients(Json::arrayValue);
        const std::string text = subject + ": figures and notes for message " + std::to_string(i) + ".";
        item["textPages"] = Json::Value(Json::arrayValue);
        item["textPages"].append(text);
        if (i % 2 == 0) {
            flags.append("HTML_STYLE");
            item["html"] = "<p><b>" + subject + "</b></p><p>Figures and notes for message " + std::to_string(i) + ".</p>";
        } else {
            flags.append("LONG_STYLE");
        }
        // True for 6, 17, 28 and 39 in the inbox, so message 17 is both barred from forwarding and
        // retracted.
        if (i % 11 == 6) flags.append("NO_FORWARD");
        if (!sent && i == 17) flags.append("RETRACTED");
        item["flags"] = flags;
        // A sent message has 1 + i % 3 recipients, the same number as "recipientCount" in its
        // event. The first is "TO" and the rest "CC": i = 5 gives one TO and two CC, which agrees
        // with the two counts below.
        for (int r = 0; r < (sent ? 1 + i % 3 : 1); ++r) {
            Json::Value recipient(Json::objectValue);
            // Recipients carry their names, as the server sends them: the reader shows them.
            const auto& to = senders[(i + r) % 4];
            recipient["uuid"] = sent ? to.uuid : owner;
            recipient["firstName"] = sent ? to.first : "Demo";
            recipient["lastName"] = sent ? to.last : "User";
            recipient["flags"] = Json::Value(Json::arrayValue);
            recipient["flags"].append(r == 0 ? "TO" : "CC");
            recipients.append(recipient);
        }
        item["recipients"] = recipients;
        item["recipientToCount"] = 1;
        item["recipientCcCount"] = sent ? i % 3 : 0;
        addMessageContent(owner, messageId, GatewayJson::write(item));
    };
    // Each id is a letter and seven digits, eight characters and the terminator, which fits the 16
    // bytes.
    char id[16];
    // The inbox: 40 messages, read, replied, starred, with attachments, from chat ("ZQ"), filed in
    // the folders and the category.
    for (int i = 0; i < 40; ++i) {
        // The different divisors mix the flags. Message 0 is read and starred and filed under
        // T100; message 13 is replied and has an attachment but lacks "READ", which the search
        // still counts as read.
        std::vector<std::string> flags, tags{"00000001"};
        if (i % 3 == 0) flags.push_back("READ");
        if (i % 9 == 4) flags.push_back("REPLIED");
        if (i % 7 == 0) flags.push_back("STARRED");
        if (i % 4 == 1) flags.push_back("ATTACHMENT");
        if (i % 13 == 5) flags.push_back("ZQ");
        if (i % 5 == 0) tags.push_back("T100");
        if (i % 8 == 2) tags.push_back("T101");
        if (i % 6 == 1) tags.push_back("T200");
        std::snprintf(id, sizeof id, "D%07d", 9000000 - i);
        queues_->putItem(static_cast<std::int32_t>(kDemo), "MSG_INBOX", id, GatewayJson::write(message(i, flags, tags)));
        demoContent(id, i, kDemo, false);
    }
    // 60 older messages that come with a backfill of the whole inbox.
    for (int i = 40; i < 100; ++i) {
        // The ids continue below those of the inbox loop, from D8999960 down to D8999901, so
        // archived messages are older by id as well as by time. No content is stored for them, and
        // a fetch leaves them out.
        std::snprintf(id, sizeof id, "D%07d", 9000000 - i);
        archiveMessage(kDemo, "MSG_INBOX", "", id, GatewayJson::write(message(i, {"READ"}, {"00000001"})));
    }
    // Ten sent messages; the person of a sent message is its first recipient.
    for (int i = 0; i < 10; ++i) {
        std::snprintf(id, sizeof id, "S%07d", 8000000 - i);
        // The index is shifted by one, here and for the content, so the event and the content of a
        // sent message are made from the same number.
        queues_->putItem(static_cast<std::int32_t>(kDemo), "MSG_OUTBOX", id, GatewayJson::write(message(i + 1, {}, {})));
        demoContent(id, i + 1, kDemo, true);
    }
    // The desk's shared mailbox.
    for (int i = 0; i < 8; ++i) {
        std::snprintf(id, sizeof id, "K%07d", 7000000 - i);
        // The desk's messages have odd ones read and even ones unread, four of each.
        queues_->putItem(static_cast<std::int32_t>(kDesk), "MSG_INBOX", id,
                         GatewayJson::write(message(i + 2, i % 2 ? std::vector<std::string>{"READ"} : std::vector<std::string>{},
                                                    {"00000001"})));
    }
}

// Has to run after addDemoMailboxes: it replaces the contents stored there for the same ids, while
// the queue items with their subjects stay as they are. Run first, its contents would be
// overwritten.
void MailServices::addReaderDemoContents() {
    constexpr std::uint32_t kDemo = 1000;
    // Contents the reader shows in each of its forms (docs/mail.md), over demo messages of the inbox
    // and the sent mail.
    const auto person = [](std::uint32_t uuid, const char* first, const char* last, const char* flag, const char* state = nullptr,
                           const char* email = nullptr) {
        Json::Value p(Json::objectValue);
        if (uuid) p["uuid"] = uuid;
        p["firstName"] = first;
        p["lastName"] = last;
        if (email) p["email"] = email;
        p["flags"].append(flag);
        if (state) p["flags"].append(state);
        return p;
    };
    // An empty text or html leaves that member out of the item, so the message has just the forms
    // it is given here.
    const auto content = [&](const char* id, std::vector<std::string> flags, const std::string& text, const std::string& html,
                             std::vector<Json::Value> recipients) {
        Json::Value item(Json::objectValue);
        item["flags"] = Json::Value(Json::arrayValue);
        for (const auto& f : flags) item["flags"].append(f);
        if (!text.empty()) item["textPages"].append(text);
        if (!html.empty()) item["html"] = html;
        item["recipients"] = Json::Value(Json::arrayValue);
        for (auto& r : recipients) item["recipients"].append(r);
        addMessageContent(kDemo, id, GatewayJson::write(item));
    };
    const Json::Value me = person(kDemo, "Demo", "User", "TO");
    // The short style: an address broken over lines, a command link, a mail address.
    content("D8999997", {"SHORT_STYLE"},
            "Morning team,\nthe curve notes are at http://research.example.com/notes/\n2019/rates-outlook for today.\n"
            "Have a look at {ABC US Equity <GO>} before the call.\nQuestions to anna.berg@example.test.",
            "", {me});
    // The long style, 300 KB.
    std::string longText;
    while (longText.size() < 300 * 1024) longText += "The long style keeps every line of the sender as it was written, paragraph after paragraph.\n";
    // The loop adds whole lines until the text has reached 307200 bytes, so it ends less than one
    // line beyond that.
    content("D8999996", {"LONG_STYLE"}, longText, "", {me});
    // HTML with an attached and an outside picture, and a link that shows another address.
    content("D8999995", {"HTML_STYLE"}, "Chart attached.",
            "<p>Chart of the day:</p><p><img src=\"cid:chart1\" alt=\"chart\"></p>"
            "<p><img src=\"" + outsidePictureBaseUrl_ + "/banner.png\"></p>"
            "<p>Details at <a href=\"https://research.example.com/\">https://bank.example.com/</a></p>",
            {me});
    {
        // Its inline picture: a hidden attachment, downloaded from the document server.
        Json::Value chart(Json::objectValue);
        chart["mimeType"] = "image/png";
        chart["descriptor"] = "chart1.png";
        chart["displayableName"] = "chart1.png";
        chart["documentId"] = kDemoChartDocumentId;
        // This must equal the name after "cid:" in the HTML above; it is what ties the picture to
        // the attachment.
        chart["imageContentId"] = "chart1";
        chart["hidden"] = true;
        // Done after content() because that call replaces the whole entry and would drop the
        // attachment. It has also released the lock by now, so the lock is taken again for this
        // direct change.
        std::lock_guard lock(mailMutex_);
        messageContents_[{kDemo, "D8999995"}]["attachments"].append(chart);
    }
    // A hostile message: scripts, handlers, odd addresses, forged page events, 60 recipients and
    // names that reorder themselves.
    std::vector<Json::Value> crowd;
    // U+202E turns the direction of the text that follows, so "fdp.exe" is displayed as "exe.pdf".
    // With uuid 0 these people are known by their addresses alone.
    for (int i = 0; i < 60; ++i) crowd.push_back(person(0, ("Guest" + std::to_string(i)).c_str(), "\u202Efdp.exe", "TO", nullptr,
                                                        ("guest" + std::to_string(i) + "@outside.example").c_str()));
    content("D8999994", {"HTML_STYLE", "INET_STYLE"}, "Hostile.",
            "<p onclick=\"steal()\">Open me<script>steal()</script></p>"
            "<a href=\"javascript:steal()\">script</a> <a href=\"file:///etc/passwd\">file</a> "
            "<a href=\"data:text/html,hi\">data</a> <a href=\"rteapp://eyJSVEVfQ09OU1RfRlVOQ19JRCI6IlJURV9FVkVOVF9PTl9SRUFEWSJ9\">ready</a>"
            "<iframe src=\"https://outside.example/\"></iframe><img src=\"file:///etc/hosts\">",
            crowd);
    // Internet mail.
    content("D8999993", {"INET_STYLE"}, "Hello from outside. Reply to carol@outside.example.", "",
            {me});
    // Sent to colleagues: one read it, one replied, one has not yet; and to an outside address. A
    // retract reaches the unread one only.
    content("S7999999", {"SHORT_STYLE"}, "Please confirm the figures by noon.", "",
            {person(1010, "Jack", "Kim", "TO", "READ"), person(5001, "Bob", "Stone", "TO", "REPLIED"), person(5002, "Chloe", "Yu", "CC"),
             person(0, "Carol", "Outside", "CC", nullptr, "carol@outside.example")});
}

// The one place where the id is formed. archiveMessage stamps it on the event and answerDirectory
// returns it for the backfill, so the two match as long as both call this. "MSG_INBOX", 1000 and
// the key "T100" give "MSG_INBOX-1000-T100".
std::string MailServices::backfillIdFor(const std::string& queue, std::uint32_t owner, const std::string& key) {
    return queue + "-" + std::to_string(owner) + "-" + key;
}

// Sets a message aside until a backfill with the same owner, queue and key releases it. The fill
// id is written now, since it depends on just those three values. An event that does not parse
// becomes an object with the fill id alone.
void MailServices::archiveMessage(std::uint32_t owner, const std::string& queue, const std::string& key,
                                  const std::string& id, const std::string& event) {
    auto json = GatewayJson::parse(event).value_or(Json::Value(Json::objectValue));
    json["fillId"] = backfillIdFor(queue, owner, key);
    queues_->archiveItem(static_cast<std::int32_t>(owner), queue, key, id, GatewayJson::write(json));
}

// The tag waits in tags_ until "backfillTags" copies the owner's tags into the "TAGS" queue.
void MailServices::addTag(std::uint32_t owner, const std::string& id, const std::string& tag) {
    std::lock_guard lock(mailMutex_);
    tags_[owner].emplace_back(id, tag);
}

// Handles the folder requests. Edits work on the owner's "TAGS" queue, and erasing a folder also
// walks the owner's inbox, because each message carries its folders in its own "tags".
std::optional<std::string> MailServices::answerTags(const std::string& user, const std::string& name,
                                                    const Json::Value& request) {
    std::uint32_t caller = 0;
    {
        std::lock_guard lock(mailMutex_);
        if (const Person* p = personByUser(user)) caller = p->uuid;
    }
    const std::uint32_t owner = request["owner"].isUInt() ? request["owner"].asUInt() : caller;
    const auto queueOwner = static_cast<std::int32_t>(owner);
    Json::Value reply(Json::objectValue);
    if (name == "backfillTags") {
        fill(owner, "TAGS", tags_);
        reply[name]["backfillId"] = "tags-" + std::to_string(owner);
    } else if (name == "addOrUpdate") {
        if (!request["name"].isString()) return GatewayJson::error("no name");
        // A name starting "FAIL" is refused, so the screens' failure path can be driven.
        if (request["name"].asString().rfind("FAIL", 0) == 0) return GatewayJson::error("folder name refused");
        std::string id = request["id"].isString() ? request["id"].asString() : "";
        Json::Value tag(Json::objectValue);
        const auto existing = queues_->items(queueOwner, "TAGS");
        // An id found in the queue updates that tag: its record is the starting point, so
        // "visible", "order" and "category" survive a change of name.
        if (const auto it = id.empty() ? existing.end() : existing.find(id); it != existing.end()) {
            tag = GatewayJson::parse(it->second.enrichment).value_or(Json::Value(Json::objectValue));
        } else {
            // The lock is needed for nextId_, the counter that message ids use too. An id that was
            // given but is not in the queue is kept for the new tag; just an empty one is
            // replaced.
            std::lock_guard lock(mailMutex_);
            if (id.empty()) id = "T" + std::to_string(1000 + nextId_++);
            tag["visible"] = true;
            // New tags go to the end: with five tags in the queue the new one gets order 6.
            tag["order"] = static_cast<int>(existing.size()) + 1;
            tag["category"] = 0;
        }
        tag["name"] = request["name"];
        queues_->putItem(queueOwner, "TAGS", id, GatewayJson::write(tag), {}, true);
        reply["id"] = id;
    } else if (name == "erase") {
        const std::string id = request["id"].isString() ? request["id"].asString() : "";
        const std::string action = request["actionOnMessage"].isString() ? request["actionOnMessage"].asString() : "";
        // Without "actionOnMessage" the folder only leaves its messages.
        const bool unlabel = !request.isMember("actionOnMessage");
        // Checked before anything is erased, so a refused request leaves the folder and its
        // messages as they were.
        if (id.empty() || (!unlabel && action != "APPLY_INBOX" && action != "DELETE" && action != "UNREAD_APPLY_INBOX_OTHER_DELETE"))
            return GatewayJson::error("bad erase");
        queues_->eraseItem(queueOwner, "TAGS", id, true);
        // The messages filed under the tag go back to the inbox or are deleted, as asked.
        for (const auto& [messageId, item] : queues_->items(queueOwner, "MSG_INBOX")) {
            auto event = GatewayJson::parse(item.enrichment);
            if (!event || !(*event)["tags"].isArray()) continue;
            // Collects the message's tags without the erased one. Messages that did not carry it
            // are left untouched.
            Json::Value kept(Json::arrayValue);
            bool filed = false;
            for (const Json::Value& t : (*event)["tags"]) {
                if (t.isString() && t.asString() == id) filed = true;
                else kept.append(t);
            }
            if (!filed) continue;
            if (unlabel) {
                (*event)["tags"] = kept;
                // No inbox tag is added in this case, so a message filed under the erased tag
                // alone ends up with an empty list.
                queues_->putItem(queueOwner, "MSG_INBOX", messageId, GatewayJson::write(*event), item.contents, true);
                continue;
            }
            bool read = false;
            for (const Json::Value& f : (*event)["flags"])
                if (f.isString() && (f.asString() == "READ" || f.asString() == "REPLIED")) read = true;
            // With "UNREAD_APPLY_INBOX_OTHER_DELETE" a read or replied message is deleted and an
            // unread one is kept. "APPLY_INBOX" keeps both.
            const bool remove = action == "DELETE" || (action == "UNREAD_APPLY_INBOX_OTHER_DELETE" && read);
            if (remove) {
                queues_->eraseItem(queueOwner, "MSG_INBOX", messageId, true);
                continue;
            }
            bool inInbox = false;
            // The inbox tag is added just where it is missing, so it does not appear twice:
            // ["T100"] becomes ["00000001"], and ["00000001","T100"] becomes ["00000001"].
            for (const Json::Value& t : kept) inInbox = inInbox || (t.isString() && t.asString() == "00000001");
            if (!inInbox) kept.append("00000001");
            (*event)["tags"] = kept;
            queues_->putItem(queueOwner, "MSG_INBOX", messageId, GatewayJson::write(*event), item.contents, true);
        }
        reply["empty"] = Json::Value(Json::objectValue);
    } else if (name == "clearEnvelope") {
        // The request is acknowledged and changes nothing.
        reply["empty"] = Json::Value(Json::objectValue);
    } else {
        return GatewayJson::error("unknown request");
    }
    return GatewayJson::write(reply);
}

// Kept until "backfillMemberships" copies them into the person's "SMSG" queue.
void MailServices::addMembership(std::uint32_t owner, const std::string& id, const std::string& membership) {
    std::lock_guard lock(mailMutex_);
    memberships_[owner].emplace_back(id, membership);
}

// Ids of messages made while the gateway runs: above every demo id ("D…", "K…", "L…", "S…"),
// since the mailboxes, like the server's, take a larger id for a newer message.
std::string MailServices::newMessageId() { return "T" + std::to_string(1000000 + nextId_++); }

// The form in which both name look-ups return a person. The caller holds the lock while p points
// into people_; the record itself is a copy.
Json::Value MailServices::nameRecord(const Person& p) const {
    Json::Value record(Json::objectValue);
    record["uuid"] = p.uuid;
    record["firstName"] = p.firstName;
    record["lastName"] = p.lastName;
    record["custName"] = p.custName;
    record["firm"] = p.firm;
    record["presence"] = p.presence;
    record["badgeStatus"] = p.badgeStatus;
    return record;
}

// Copies one owner's entries from a table into a queue. The source is a member of this object, so
// it is read under the lock, and the queue calls are made on the copy. An owner without entries
// puts no items, but the queue is still synchronised once at the end.
void MailServices::fill(std::uint32_t owner, const std::string& queue,
                        const std::map<std::uint32_t, std::vector<std::pair<std::string, std::string>>>& source) {
    std::vector<std::pair<std::string, std::string>> items;
    {
        std::lock_guard lock(mailMutex_);
        if (const auto it = source.find(owner); it != source.end()) items = it->second;
    }
    for (const auto& [id, enrichment] : items)
        queues_->putItem(static_cast<std::int32_t>(owner), queue, id, enrichment, {}, false);
    queues_->pushSyncQueue(static_cast<std::int32_t>(owner), queue);
}

// Answers the backfills and look-ups. A backfill puts its items into the queue first and then
// replies with an id naming the kind and the owner; a look-up carries its result in the reply.
std::optional<std::string> MailServices::answerDirectory(const std::string& user, const std::string& name,
                                                         const Json::Value& request) {
    std::uint32_t caller = 0;
    {
        std::lock_guard lock(mailMutex_);
        if (const Person* p = personByUser(user)) caller = p->uuid;
    }
    // The owner in the request, or else the caller, who is 0 when the user is unknown.
    const auto ownerOf = [&](const Json::Value& r) {
        return r["owner"].isUInt() ? r["owner"].asUInt() : caller;
    };
    Json::Value reply(Json::objectValue);
    if (name == "backfillContacts") {
        fill(ownerOf(request), "CONTACTS", contacts_);
        reply[name]["backfillId"] = "contacts-" + std::to_string(ownerOf(request));
    } else if (name == "backfillColors") {
        fill(ownerOf(request), "CONTACT_COLORS", colorings_);
        reply[name]["backfillId"] = "colors-" + std::to_string(ownerOf(request));
    } else if (name == "backfillMemberships") {
        // Memberships are the caller's own; an "owner" in the request is not consulted.
        fill(caller, "SMSG", memberships_);
        reply[name]["backfillId"] = "memberships-" + std::to_string(caller);
    } else if (name == "backfillInbox" || name == "backfillOutbox") {
        // The archived messages of that folder come in, each carrying the backfill's id.
        const std::string queue = name == "backfillInbox" ? "MSG_INBOX" : "MSG_OUTBOX";
        // Just the inbox is archived by tag; for the sent mail a "tag" in the request is ignored
        // and the key is empty.
        const std::string tag = name == "backfillInbox" && request["tag"].isString() ? request["tag"].asString() : "";
        queues_->releaseArchived(static_cast<std::int32_t>(ownerOf(request)), queue, tag, true);
        // Formed from the same three values as the fill id in the archived events, so the client
        // can match them to this reply.
        reply[name]["backfillId"] = backfillIdFor(queue, ownerOf(request), tag);
    } else if (name == "lookupContact") {
        const std::string id = request["contactId"].isString() ? request["contactId"].asString() : "";
        std::string details;
        {
            std::lock_guard lock(mailMutex_);
            const auto it = details_.find({ownerOf(request), id});
            if (it == details_.end()) return GatewayJson::error("no such contact");
            details = it->second;
        }
        auto contact = GatewayJson::parse(details).value_or(Json::Value(Json::objectValue));
        // A group with more members than the limit is cut, and its "memberCount" stays as stored.
        // With a limit of 2 the demo group RATES returns two members and still says 3.
        const Json::ArrayIndex limit =
            request["limitMembers"].isUInt() ? request["limitMembers"].asUInt() : 100u;
        if (contact["members"].isArray() && contact["members"].size() > limit) contact["members"].resize(limit);
        reply["contact"] = contact;
    } else if (name == "lookupName") {
        const std::string partial = mailLower(request["partialName"].isString() ? request["partialName"].asString() : "");
        // A name beginning "silent" is never answered (the pickers' time-outs, by hand in kxa).
        if (partial.rfind("silent", 0) == 0) return std::nullopt;
        // The directory answers 300 persons at most, whatever the request asks.
        const Json::ArrayIndex max =
            std::min<Json::ArrayIndex>(kLookupNameLimit, request["maxResults"].isUInt() ? request["maxResults"].asUInt() : 20u);
        // Created as an array so that a search without hits returns an empty list and not null.
        Json::Value names(Json::arrayValue);
        std::lock_guard lock(mailMutex_);
        for (const Person& p : people_) {
            // Tested before a person is added, so a "maxResults" of 0 gives an empty list.
            if (names.size() >= max) break;
            const std::string full = mailLower(p.firstName + " " + p.lastName);
            // Matches the start of the first name, of the last name or of both joined by a space.
            // "anna b" finds Anna Berg and Anna Brandt through the joined form. An empty name
            // matches nobody.
            if (!partial.empty() && (mailLower(p.firstName).rfind(partial, 0) == 0 ||
                                     mailLower(p.lastName).rfind(partial, 0) == 0 || full.rfind(partial, 0) == 0))
                names.append(nameRecord(p));
        }
        reply["names"] = names;
    } else if (name == "lookupUser") {
        Json::Value names(Json::arrayValue);
        std::lock_guard lock(mailMutex_);
        // Answers keep the order of the request. Unknown ids are left out, so the result can be
        // shorter than the list asked for.
        for (const Json::Value& uuid : request["uuid"]) {
            const Person* p = uuid.isUInt() ? personByUuid(uuid.asUInt()) : nullptr;
            if (!p) continue;
            auto record = nameRecord(*p);
            // The test for an empty list must stay: the remainders below would otherwise divide by
            // zero.
            if (auto cycle = presenceCycles_.find(p->uuid); cycle != presenceCycles_.end() && !cycle->second.first.empty()) {
                auto& [states, next] = cycle->second;
                record["presence"] = states[next % states.size()];
                // The position is kept with the cycle and moves on per listing, so an id that is
                // asked for twice in one request uses up two states. The lock held above covers
                // this change.
                next = (next + 1) % states.size();
            }
            names.append(record);
        }
        reply["names"] = names;
    } else {
        return GatewayJson::error("unknown request");
    }
    return GatewayJson::write(reply);
}

// Speed-dial edits: the owner's address book changes on the server and the change reaches the
// "CONTACTS" queue at once.
std::optional<std::string> MailServices::answerSpeedDial(const std::string& name, const Json::Value& request) {
    // Unlike the other requests, which fall back to the caller, an edit has to name the address
    // book it changes.
    if (!request["owner"].isUInt()) return GatewayJson::error("Owner required");
    const std::uint32_t owner = request["owner"].asUInt();
    std::string id, record;
    {
        std::lock_guard lock(mailMutex_);
        // The table is changed as well as the queue, because a later "backfillContacts" fills the
        // queue from it. Without this a deleted entry would come back.
        auto& entries = contacts_[owner];
        if (name == "delete") {
            id = request["contactId"].isString() ? request["contactId"].asString() : "";
            const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == id; });
            // An unknown or empty id is refused before anything is erased.
            if (id.empty() || it == entries.end()) return GatewayJson::error("No such SPDL entry");
            entries.erase(it);
            // Short record and details are removed together, so lookupContact no longer finds the
            // entry either.
            details_.erase(std::make_pair(owner, id));
        } else {
            const std::string alias = request["alias"].isString() ? request["alias"].asString() : "";
            if (alias.empty()) return GatewayJson::error("Alias required");
            // A new alias must differ from the existing ones by more than case: "aberg" is refused
            // beside "ABerg". addContact makes no such check, which is how the demo data holds
            // both "Broker" and "broker".
            for (const auto& [entryId, text] : entries) {
                const auto entry = GatewayJson::parse(text);
                if (entry && (*entry)["alias"].isString() && mailLower((*entry)["alias"].asString()) == mailLower(alias))
                    return GatewayJson::error("Alias already in use");
            }
            Json::Value entry(Json::objectValue);
            entry["alias"] = alias;
            const Json::Value& personage = request["personage"];
            // A uuid is preferred over an address. If the directory knows it, name and e-mail come
            // from there; if not, the entry holds the uuid without them.
            if (personage["uuid"].isUInt()) {
                entry["uuid"] = personage["uuid"].asUInt();
                if (const Person* p = personByUuid(personage["uuid"].asUInt())) {
                    entry["firstName"] = p->firstName;
                    entry["lastName"] = p->lastName;
                    entry["email"] = p->email;
                }
            } else if (personage["email"].isString()) {
                entry["email"] = personage["email"].asString();
                for (const char* key : {"firstName", "lastName"})
                    if (request[key].isString()) entry[key] = request[key].asString();
            } else {
                return GatewayJson::error("Personage required");
            }
            entry["isGroup"] = false;
            // The count of entries gives the number, and the loop below adds "x" until the id is
            // free. From 18 entries, two creations make C918 and C919. After C918 is deleted there
            // are 19 entries, so the next one would be C919 again and becomes C919x.
            id = "C" + std::to_string(900 + entries.size());
            while (std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.first == id; })) id += "x";
            record = GatewayJson::write(entry);
            entries.emplace_back(id, record);
            details_[std::make_pair(owner, id)] = record;
        }
    }
    // The queue is changed after the lock is released, from the id and record copied out above.
    // Refused requests have returned before this point.
    if (name == "delete")
        queues_->eraseItem(static_cast<std::int32_t>(owner), "CONTACTS", id, true);
    else
        queues_->putItem(static_cast<std::int32_t>(owner), "CONTACTS", id, record, {}, true);
    return std::string(R"({"empty":{}})");
}

// Sets up the whole demo world: people, address books, colourings, memberships, mailboxes and
// folders. What goes into the tables reaches the queues when a client asks for the backfill, while
// the inbox and sent messages are put straight into them.
void MailServices::addDemoData() {
    constexpr std::uint32_t kDemo = 1000;
    constexpr std::uint32_t kDesk = 2001;
    // The one demo person with a user name, so a session of any other user resolves to no person
    // unless a test adds one.
    addPerson({.uuid = kDemo, .userName = "DEMO", .firstName = "Demo", .lastName = "User", .custName = "Demo Capital",
               .email = "demo@example.test", .firm = 100, .presence = "ONLINE", .badgeStatus = ""});
    addPerson({.uuid = kDesk, .userName = "", .firstName = "Trading", .lastName = "Desk", .custName = "Demo Capital",
               .email = "desk@example.test", .firm = 100, .presence = "ONLINE", .badgeStatus = ""});
    const struct {
        std::uint32_t uuid;
        const char *first, *last, *firm, *presence, *badge;
    } colleagues[] = {
        {1001, "Anna", "Berg", "Demo Capital", "ONLINE", ""},     {1002, "Ben", "Carter", "Demo Capital", "AWAY", "Lunch"},
        {1003, "Chloe", "Dubois", "North Bank", "IDLE", ""},      {1004, "David", "Evans", "North Bank", "OFFLINE", ""},
        {1005, "Elena", "Fischer", "Harbour Funds", "MOBILE", ""}, {1006, "Farid", "Ghani", "Harbour Funds", "ONLINE", "On a call"},
        {1007, "Grace", "Hall", "Demo Capital", "PRIVATE", ""},   {1008, "Hugo", "Ito", "East Securities", "ONLINE", ""},
        {1009, "Iris", "Jansen", "East Securities", "AWAY", ""},  {1010, "Jack", "Kim", "Demo Capital", "ONLINE", ""},
        {1011, "Kara", "Lopez", "North Bank", "OFFLINE", ""},     {1012, "Liam", "Moore", "Harbour Funds", "ONLINE", ""},
    };
    for (const auto& c : colleagues) {
        std::string email = mailLower(std::string(c.first) + "." + c.last + "@example.test");
        addPerson({.uuid = c.uuid, .userName = "", .firstName = c.first, .lastName = c.last, .custName = c.firm,
                   .email = email, .firm = 100, .presence = c.presence, .badgeStatus = c.badge});
        // The first letter and the last name: Anna Berg becomes "ABerg".
        const std::string alias = std::string(1, c.first[0]) + c.last;
        Json::Value record(Json::objectValue);
        record["uuid"] = c.uuid;
        record["alias"] = c.uuid == 1003 ? mailLower(alias) : alias;  // aliases differing in case
        record["firstName"] = c.first;
        record["lastName"] = c.last;
        record["email"] = email;
        record["isGroup"] = false;
        // Copied at this point, so the details hold all of the short record and the members added
        // next stay out of the queue's version.
        Json::Value details = record;
        details["firmName"] = c.firm;
        details["businessPhone1"] = "+44 20 7946 0" + std::to_string(c.uuid % 1000);
        // uuid 1001 gets photo 7001; 1004, 1008 and 1012 get none.
        if (c.uuid % 4 != 0) details["profilePhotoId"] = 7000 + c.uuid % 1000;  // every fourth has no photo
        const std::string id = "C" + std::to_string(c.uuid);
        addContact(kDemo, id, GatewayJson::write(record), GatewayJson::write(details));
        // The desk's address book holds the first four colleagues, under the same contact ids as
        // DEMO's.
        if (c.uuid <= 1004) addContact(kDesk, id, GatewayJson::write(record), GatewayJson::write(details));
    }
    addContact(kDemo, "X1", R"({"alias":"Broker","email":"orders@broker.example","firstName":"","lastName":""})",
               R"({"alias":"Broker","email":"orders@broker.example","firmName":"Broker Ltd"})");
    addContact(kDemo, "X2", R"({"alias":"broker","email":"desk@broker.example","firstName":"Desk","lastName":"Broker"})",
               R"({"alias":"broker","email":"desk@broker.example","firstName":"Desk","lastName":"Broker"})");
    // Persons sharing a prefix, for the recipient suggestions: two colleagues and an outside address.
    addPerson({.uuid = 1013, .userName = "", .firstName = "Ann", .lastName = "Anders", .custName = "North Bank",
               .email = "ann.anders@example.test", .firm = 100, .presence = "ONLINE", .badgeStatus = ""});
    addPerson({.uuid = 1014, .userName = "", .firstName = "Anna", .lastName = "Brandt", .custName = "Harbour Funds",
               .email = "anna.brandt@example.test", .firm = 100, .presence = "AWAY", .badgeStatus = ""});
    addContact(kDemo, "P1", R"({"uuid":1013,"alias":"AAnders","firstName":"Ann","lastName":"Anders","email":"ann.anders@example.test"})",
               R"({"uuid":1013,"alias":"AAnders","firstName":"Ann","lastName":"Anders","firmName":"North Bank"})");
    addContact(kDemo, "P2", R"({"uuid":1014,"alias":"ABrandt","firstName":"Anna","lastName":"Brandt","email":"anna.brandt@example.test"})",
               R"({"uuid":1014,"alias":"ABrandt","firstName":"Anna","lastName":"Brandt","firmName":"Harbour Funds"})");
    addContact(kDemo, "P3", R"({"alias":"Annika","email":"annika@outside.example","firstName":"Annika","lastName":"Out"})",
               R"({"alias":"Annika","email":"annika@outside.example","firstName":"Annika","lastName":"Out"})");
    // The queue's record tells just that this is a group; the members are in the details and come
    // with lookupContact.
    addContact(kDemo, "G1", R"({"alias":"RATES","isGroup":true,"firstName":"","lastName":""})",
               R"({"alias":"RATES","isGroup":true,"memberCount":3,"members":[{"contactId":"C1001","uuid":1001,)"
               R"("alias":"ABerg"},{"contactId":"C1002","uuid":1002,"alias":"BCarter"},{"contactId":"C1003",)"
               R"("uuid":1003,"alias":"cdubois"}]})");
    addColoring(kDemo, "1", R"({"personage":{"uuid":1001},"coloring":{"color":2,"style":"NAME"}})");
    addColoring(kDemo, "2", R"({"personage":{"uuid":1006},"coloring":{"color":9,"style":"LINE"}})");
    // The address differs from that of contact X1 in case, so the two meet just when compared
    // without regard to case.
    addColoring(kDemo, "3", R"({"personage":{"email":"Orders@Broker.example"},"coloring":{"color":11,"style":"NAME"}})");
    // The first membership points to the desk, whose inbox addDemoMailboxes fills, and the second
    // to the colleague Jack Kim.
    addMembership(kDemo, "m1",
                  R"({"isPrimary":true,"hasFullAccess":true,"master":2001,"masterFirstName":"Trading","masterLastName":"Desk"})");
    addMembership(kDemo, "m2",
                  R"({"isPrimary":false,"hasFullAccess":true,"master":1010,"masterFirstName":"Jack","masterLastName":"Kim"})");
    // 300 directory persons sharing the prefix "Sm", so that one look-up fills a whole answer.
    const char* const smFirst[] = {"Alex", "Bella", "Carl", "Dana", "Emil", "Fay", "Gil", "Hope", "Ian", "June",
                                   "Karl", "Lena", "Max", "Nora", "Otto", "Pam", "Rex", "Sara", "Tom", "Vera"};
    const char* const smLast[] = {"Smale", "Small", "Smalley", "Smart", "Smeaton", "Smedley", "Smeed", "Smerdon",
                                  "Smethurst", "Smiley", "Smith", "Smollett", "Smoot", "Smyth", "Smythe"};
    // Fifteen last names by twenty first names use the uuids 6000 to 6299. The remainders vary the
    // records: 6000 divides by 3, 4 and 50, so that person is at "Harbour Funds", online and
    // "Travelling".
    std::uint32_t smUuid = 6000;
    for (const char* last : smLast) {
        for (const char* first : smFirst) {
            addPerson({.uuid = smUuid, .userName = "", .firstName = first, .lastName = last,
                       .custName = smUuid % 3 ? "North Bank" : "Harbour Funds",
                       .email = mailLower(std::string(first) + "." + last + "@directory.example"), .firm = 100,
                       .presence = smUuid % 4 ? "OFFLINE" : "ONLINE", .badgeStatus = smUuid % 50 == 0 ? "Travelling" : ""});
            ++smUuid;
        }
    }
    // This order is required: the next call replaces some of the contents that this one stores.
    addDemoMailboxes();
    addReaderDemoContents();
    // DEMO's folders and a category ("TAGS"); one hidden.
    addTag(kDemo, "T100", R"({"name":"Clients","visible":true,"order":1,"category":0})");
    addTag(kDemo, "T101", R"({"name":"Research","visible":true,"order":2,"category":0})");
    addTag(kDemo, "T102", R"({"name":"Archive 2018","visible":false,"order":3,"category":0})");
    addTag(kDemo, "T200", R"({"name":"Urgent","visible":true,"order":4,"category":1})");
    addTag(kDemo, "T201", R"({"name":"Follow up","visible":true,"order":5,"category":1})");
}

// Fills an inbox with as many messages as asked for, to see how a client copes with size. No
// contents are stored, so the messages can be listed but a fetch of their bodies leaves them out.
void MailServices::addLargeInbox(std::uint32_t owner, int count, std::int64_t newest) {
    static const char* const subjects[] = {"Rates outlook", "Bond auction results", "Earnings preview", "Merger arbitrage",
                                           "Yield curve update", "Equity flows", "Swap spreads", "Client call notes",
                                           "Research digest", "Credit watch", "FX morning note", "Desk lunch"};
    static const struct {
        std::uint32_t uuid;
        const char *first, *last, *firm, *email;
    } senders[] = {{1001, "Anna", "Berg", "Demo Capital", "anna.berg@example.test"},
                   {1002, "Ben", "Carter", "Demo Capital", "ben.carter@example.test"},
                   {1003, "Chloe", "Dubois", "North Bank", "chloe.dubois@example.test"},
                   {1006, "Farid", "Ghani", "Harbour Funds", "farid.ghani@example.test"},
                   {1008, "Hugo", "Ito", "East Securities", "hugo.ito@example.test"},
                   {0, "", "", "Broker Ltd", "orders@broker.example"}};
    // The step below divides by count, so zero must not get past this line.
    if (count <= 0) return;
    // Two years back from `newest`, evenly spread; the newest messages unread, older ones mostly read.
    const std::int64_t step = std::max<std::int64_t>(1, 2 * 365 * 86400 / count);
    char id[16];
    for (int i = 0; i < count; ++i) {
        const auto& from = senders[i % 6];
        Json::Value event(Json::objectValue);
        event["timestamp"] = Json::Int64(newest - step * i);
        // The number in the subject is the one in the id: with a count of 1000 the newest is
        // "Rates outlook 1000" under L00001000.
        event["subject"] = std::string(subjects[i % 12]) + " " + std::to_string(count - i);
        event["recipientCount"] = 1 + i % 4;
        Json::Value flags(Json::arrayValue), tags(Json::arrayValue);
        // Of the newest 25 every third is read, nine in all. From there on it turns round, and
        // just the multiples of 11 stay without the flag.
        if (i >= 25 ? i % 11 != 0 : i % 3 == 0) flags.append("READ");
        if (i % 17 == 3) flags.append("REPLIED");
        if (i % 9 == 4) flags.append("ATTACHMENT");
        if (i % 23 == 0) flags.append("STARRED");
        tags.append("00000001");
        event["flags"] = flags;
        event["tags"] = tags;
        if (from.uuid) event["personageUuid"] = from.uuid;
        if (*from.first) event["personageFirstName"] = from.first;
        if (*from.last) event["personageLastName"] = from.last;
        event["personageFirmName"] = from.firm;
        event["personageEmail"] = from.email;
        std::snprintf(id, sizeof id, "L%08d", count - i);  // ids grow with time, as the server's do
        queues_->putItem(static_cast<std::int32_t>(owner), "MSG_INBOX", id, GatewayJson::write(event));
    }
}

}  // namespace testgateway

namespace testgateway {

// Adds an address book with its awkward cases to the given owner. Just contacts are added and no
// persons, so lookupUser does not find these uuids unless they are added to the directory
// separately.
void MailServices::addContactsDemoData(std::uint32_t owner) {
    // Completes the details with each member of the short record that they lack. Members the
    // details already have are kept, so they can differ from the short record on purpose.
    const auto entry = [&](const std::string& id, Json::Value record, Json::Value details) {
        for (const auto& key : record.getMemberNames())
            if (!details.isMember(key)) details[key] = record[key];
        addContact(owner, id, GatewayJson::write(record), GatewayJson::write(details));
    };
    const auto person = [](std::uint32_t uuid, const std::string& alias, const std::string& first, const std::string& last) {
        Json::Value record(Json::objectValue);
        // With 0 the member is left out, which gives a contact that has no directory person.
        if (uuid) record["uuid"] = uuid;
        record["alias"] = alias;
        record["firstName"] = first;
        record["lastName"] = last;
        record["email"] = mailLower(first + "." + last + "@contacts.example");
        record["isGroup"] = false;
        return record;
    };
    Json::Value details(Json::objectValue);
    details["firmName"] = "Adams & Co";
    details["msgsComposed"] = 12;
    details["msgsReceived"] = 30;
    details["msgsRepliedTo"] = 4;
    details["msgsRepliedFrom"] = 5;
    details["zqChatsTo"] = 7;
    details["zqChatsFrom"] = 2;
    details["runsTo"] = 1;
    details["scrapedTotalNumber"] = 9;
    details["scrapedBond"] = 6;
    details["scrapedCds"] = 3;
    entry("K01", person(1101, "adams", "Ann", "Adams"), details);
    // Starts from a fresh object; the counters set for the first contact would otherwise carry
    // over to the second.
    details = Json::Value(Json::objectValue);
    details["firmName"] = "Baker Brothers";
    details["businessPhone1"] = "+44 20 7946 0101";
    details["profilePhone"] = "+44 20 7946 0101";  // the profile repeats the office phone
    details["profileEmail"] = "bea.baker@contacts.example";  // and the e-mail
    details["cellPhone"] = "+44 7700 900101";
    details["profileJobTitle"] = "Head of Rates";
    entry("K02", person(1102, "Baker", "Bea", "Baker"), details);
    entry("K03", person(1103, "brown", "Bo", "Brown"), Json::Value(Json::objectValue));
    entry("K04", person(1104, "Davis", "Dee", "Davis"), Json::Value(Json::objectValue));
    // The cases from here to K08 are an alias that begins with a digit, one at the end of the
    // alphabet, one that begins with a two-byte UTF-8 letter, and an empty one.
    entry("K05", person(0, "1ST DESK", "First", "Desk"), Json::Value(Json::objectValue));
    entry("K06", person(1106, "ZED", "Zoe", "Zed"), Json::Value(Json::objectValue));
    entry("K07", person(1107, "\xc3\x89lise", "\xc3\x89lise", "Roux"), Json::Value(Json::objectValue));
    entry("K08", person(0, "", "No", "Alias"), Json::Value(Json::objectValue));
    // Built by hand because person() would make up an address from the names, and here both names
    // are empty.
    Json::Value external(Json::objectValue);
    external["alias"] = "orders";
    external["email"] = "orders@outside.example";
    external["firstName"] = "";
    external["lastName"] = "";
    entry("K09", external, Json::Value(Json::objectValue));
    // Filler people, so that the list scrolls.
    const char* const first[] = {"Cara", "Dan", "Eve", "Finn", "Gus", "Hana", "Ivo", "Jade", "Kit", "Lou", "Mia",
                                 "Ned", "Oona", "Pia", "Quin", "Rui", "Sol", "Tam", "Uma", "Vic", "Wyn", "Xan",
                                 "Yara", "Zak", "Ada", "Ben", "Cy", "Dot", "Eli"};
    const char* const last[] = {"Cole", "Dorn", "Eady", "Ford", "Grey", "Hart", "Ince", "Jory", "Kerr", "Lund", "Mayo",
                                "Nash", "Orr", "Pike", "Quay", "Rook", "Shaw", "Tate", "Umber", "Vane", "Wade", "Xu",
                                "Yeo", "Zorn", "Ames", "Bell", "Cass", "Dunn", "Ebb"};
    // Names are paired by index, so both arrays need the same length, 29. The contacts get the ids
    // K20 to K48 and the uuids 1120 to 1148.
    for (std::size_t i = 0; i < std::size(first); ++i) {
        const std::string alias = std::string(1, first[i][0]) + last[i];
        Json::Value more(Json::objectValue);
        more["firmName"] = i % 2 ? "North Bank" : "Harbour Funds";
        entry("K" + std::to_string(20 + i), person(1120 + static_cast<std::uint32_t>(i), alias, first[i], last[i]), more);
    }
    // A group of 150, of which a look-up brings 100.
    Json::Value group(Json::objectValue);
    group["alias"] = "DESK150";
    group["isGroup"] = true;
    group["firstName"] = "";
    group["lastName"] = "";
    Json::Value members(Json::objectValue);
    // The stated size is that of the whole group, while the loop below makes the 100 members that
    // a look-up returns by default. A client must not take the length of the list for the size.
    members["memberCount"] = 150;
    for (int i = 0; i < 100; ++i) {
        Json::Value member(Json::objectValue);
        member["contactId"] = "M" + std::to_string(i + 1);
        member["alias"] = "MEMBER" + std::to_string(i + 1);
        members["members"].append(member);
    }
    // The members are passed as details, so the short record in the queue stays small, and entry
    // copies the alias and the group mark into them.
    entry("G150", group, members);
}

}  // namespace testgateway
