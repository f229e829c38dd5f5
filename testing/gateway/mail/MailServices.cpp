#include "testing/gateway/mail/MailServices.h"

#include <json/json.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/GatewayJson.h"
#include "testing/gateway/QueueServices.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

std::string mailLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string onlyMemberName(const Json::Value& body) {
    if (!body.isObject() || body.size() != 1) return {};
    return body.getMemberNames().front();
}

}  // namespace

MailServices::MailServices(const Passkey&, std::shared_ptr<QueueServices> queues) : queues_(std::move(queues)) {}

std::shared_ptr<MailServices> MailServices::install(TestGateway& gateway, std::shared_ptr<QueueServices> queues) {
    auto services = std::make_shared<MailServices>(Passkey{}, std::move(queues));
    gateway.setServiceHandler(kMessagesApplicationId, services,
                              [](MailServices& self, const GatewayFrame& request,
                                 const SessionInfo& session) -> std::optional<Reply> {
                                  const auto text = self.answer(session.user, request.bodyText());
                                  if (!text) return std::nullopt;
                                  return Reply::ofText(*text);
                              });
    return services;
}

void MailServices::addPerson(const Person& person) {
    std::lock_guard lock(mailMutex_);
    people_.push_back(person);
}

void MailServices::script(const std::string& requestName, Script script, const std::string& errorText) {
    std::lock_guard lock(mailMutex_);
    scripts_[requestName] = {script, errorText};
}

std::vector<std::string> MailServices::bodies(const std::string& requestName) const {
    std::lock_guard lock(mailMutex_);
    const auto it = bodies_.find(requestName);
    return it == bodies_.end() ? std::vector<std::string>{} : it->second;
}

std::optional<std::string> MailServices::content(const std::string& messageId) const {
    std::lock_guard lock(mailMutex_);
    const auto it = contents_.find(messageId);
    if (it == contents_.end()) return std::nullopt;
    return it->second;
}

const MailServices::Person* MailServices::personByUser(const std::string& user) const {
    for (const Person& p : people_)
        if (!p.userName.empty() && mailLower(p.userName) == mailLower(user)) return &p;
    return nullptr;
}

const MailServices::Person* MailServices::personByUuid(std::uint32_t uuid) const {
    for (const Person& p : people_)
        if (p.uuid == uuid) return &p;
    return nullptr;
}

const MailServices::Person* MailServices::personByEmail(const std::string& email) const {
    for (const Person& p : people_)
        if (!p.email.empty() && mailLower(p.email) == mailLower(email)) return &p;
    return nullptr;
}

std::optional<std::string> MailServices::answer(const std::string& user, const std::string& body) {
    const auto parsed = GatewayJson::parse(body);
    const std::string name = parsed ? onlyMemberName(*parsed) : std::string();
    std::pair<Script, std::string> script{Script::Answer, {}};
    {
        std::lock_guard lock(mailMutex_);
        bodies_[name].push_back(body);
        if (const auto it = scripts_.find(name); it != scripts_.end()) script = it->second;
    }
    switch (script.first) {
        case Script::Silent:
            return std::nullopt;
        case Script::Error:
            return GatewayJson::error(script.second);
        case Script::WithoutKey:
            return std::string("{}");
        case Script::Answer:
            break;
    }
    if (name == "compose") return answerCompose(user, (*parsed)["compose"]);
    return GatewayJson::error("unknown request");
}

std::optional<std::string> MailServices::answerCompose(const std::string& user, const Json::Value& request) {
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
        const auto key = std::make_pair(sender->uuid, token);
        if (const auto it = idsByToken_.find(key); token != 0 && it != idsByToken_.end()) {
            Json::Value reply(Json::objectValue);
            reply["id"] = it->second;
            return GatewayJson::write(reply);
        }
        id = "M" + std::to_string(1000000 + nextId_++);
        if (token != 0) idsByToken_[key] = id;
        contents_[id] = GatewayJson::write(request);

        // Recipients the directory knows, by user id, e-mail, or the sender's address-book alias.
        std::set<std::uint32_t> recipients;
        const auto contacts = queues_->items(static_cast<std::int32_t>(sender->uuid), "CONTACTS");
        for (const Json::Value& group : request["recipients"]) {
            for (const Json::Value& uuid : group["uuid"])
                if (uuid.isUInt() && personByUuid(uuid.asUInt())) recipients.insert(uuid.asUInt());
            for (const Json::Value& email : group["email"])
                if (const Person* p = email.isString() ? personByEmail(email.asString()) : nullptr)
                    recipients.insert(p->uuid);
            for (const Json::Value& alias : group["spdlId"]) {
                if (!alias.isString()) continue;
                for (const auto& [itemId, item] : contacts) {
                    const auto record = GatewayJson::parse(item.enrichment);
                    if (!record || !(*record)["alias"].isString()) continue;
                    if (mailLower((*record)["alias"].asString()) != mailLower(alias.asString())) continue;
                    if ((*record)["uuid"].isUInt() && personByUuid((*record)["uuid"].asUInt()))
                        recipients.insert((*record)["uuid"].asUInt());
                }
            }
        }
        event["subject"] = request["subject"].isString() ? request["subject"].asString() : "";
        event["timestamp"] = static_cast<Json::UInt64>(std::time(nullptr));
        event["personageUuid"] = sender->uuid;
        event["personageFirstName"] = sender->firstName;
        event["personageLastName"] = sender->lastName;
        event["recipientCount"] = static_cast<int>(recipients.size());
        deliveries.push_back({static_cast<std::int32_t>(sender->uuid), "MSG_OUTBOX"});
        for (const std::uint32_t uuid : recipients) deliveries.push_back({static_cast<std::int32_t>(uuid), "MSG_INBOX"});
    }
    const std::string enrichment = GatewayJson::write(event);
    for (const Delivery& d : deliveries) queues_->putItem(d.owner, d.queue, id, enrichment, {}, true);
    Json::Value reply(Json::objectValue);
    reply["id"] = id;
    return GatewayJson::write(reply);
}

}  // namespace testgateway
