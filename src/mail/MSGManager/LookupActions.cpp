#include "src/mail/MSGManager/LookupActions.h"

#include <json/json.h>

#include "platform/dispatch/Queue.h"
#include "src/mail/MSGManager/JsonRead.h"
#include "src/shell/core/ChatUserStatus.h"

namespace MSG {

std::shared_ptr<PersonageList> personsFromNamesReply(const Json::Value& reply, bool withBadges) {
    using JsonRead::member;
    const Json::Value& names = member(reply, "names");
    if (names.isNull()) return nullptr;
    auto persons = std::make_shared<PersonageList>();
    if (!names.isArray()) return persons;
    for (const Json::Value& element : names) {
        cPersonage p;
        p.uuid = JsonRead::unsigned32(member(element, "uuid"));
        p.name = JsonRead::text(member(element, "firstName")) + " " + JsonRead::text(member(element, "lastName"));
        p.firm = JsonRead::text(member(element, "custName"));
        p.firmId = JsonRead::int32(member(element, "firm"));
        p.presence = ChatUserStatus::fromPersonageStatus(JsonRead::text(member(element, "presence")));
        const Json::Value& badge = member(element, "badgeStatus");
        if (withBadges && badge.isString()) p.SetBadge(badge.asString());
        persons->push_back(std::move(p));
    }
    return persons;
}

LookupAction::LookupAction(std::string text, bool withBadges, LookupCallback callback)
    : text_(std::move(text)), withBadges_(withBadges), callback_(std::move(callback)) {}

LookupAction::~LookupAction() {
    if (request_) request_->cancel();
}

void LookupAction::bind(const std::shared_ptr<Tarvo::Sender>& sender) {
    if (!sender) return;
    std::weak_ptr<LookupAction> weak = shared_from_this();
    request_ = sender->createForAppFrameWithCallback(
        kApplicationId, text_,
        [weak](const Json::Value& reply) {
            if (const auto self = weak.lock()) self->TarvoResponse(reply);
        },
        [weak](Tarvo::Sender::Error error) {
            if (const auto self = weak.lock()) self->TarvoError(error);
        });
}

void LookupAction::Send() {
    if (request_) request_->send();
    else TarvoError(Tarvo::Sender::ConnectionError);
}

void LookupAction::TarvoResponse(const Json::Value& reply) { finish(personsFromNamesReply(reply, withBadges_)); }

void LookupAction::TarvoError(Tarvo::Sender::Error) { finish(nullptr); }

void LookupAction::finish(const std::shared_ptr<PersonageList>& persons) {
    const auto self = shared_from_this();
    LookupCallback callback;
    {
        std::lock_guard lock(callbackMutex_);
        callback = callback_;
    }
    if (callback) callback(persons);
    // Whatever the callback holds is let go on the main thread.
    platform::dispatch::Queue::main()->async([self] {
        LookupCallback dropped;
        std::lock_guard lock(self->callbackMutex_);
        dropped.swap(self->callback_);
    });
}

std::shared_ptr<LookupNameAction> LookupNameAction::Create(const std::shared_ptr<Tarvo::Sender>& sender,
                                                           const std::string& partialName, LookupCallback callback) {
    const std::string text = "{\"lookupName\":{\"partialName\":" + JsonRead::compactString(partialName) +
                             ",\"maxResults\":" + std::to_string(kMaxResults) + "}}";
    auto action = std::make_shared<LookupNameAction>(text, std::move(callback));
    action->bind(sender);
    return action;
}

std::shared_ptr<LookupUserAction> LookupUserAction::Create(const std::shared_ptr<Tarvo::Sender>& sender,
                                                           const std::vector<std::int32_t>& uuids,
                                                           LookupCallback callback) {
    std::string text = "{\"lookupUser\":{";
    if (!uuids.empty()) {
        text += "\"uuid\":[";
        for (std::size_t i = 0; i < uuids.size(); ++i) text += (i ? ", " : "") + std::to_string(uuids[i]);
        text += "]";
    }
    text += "}}";
    auto action = std::make_shared<LookupUserAction>(text, std::move(callback));
    action->bind(sender);
    return action;
}

}  // namespace MSG
