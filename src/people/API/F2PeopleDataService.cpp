#include "src/people/API/F2PeopleDataService.h"

#include <json/value.h>

#include <vector>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/people/API/F2PeopleKxdpQuery.h"
#include "src/people/API/F2PeopleSearchQuery.h"
#include "src/people/Model/F2PeopleJsonReads.h"
#include "src/people/Model/F2Person.h"

namespace R = F2PeopleJsonReads;

namespace {

using Delegate = std::shared_ptr<F2PeopleDataServiceDelegate>;

// The refusal a reply states in a non-null "ErrorInfo", if any.
std::optional<platform::Error> responseError(const platform::Value& reply) {
    const auto* info = reply.isDictionary() ? reply.find("ErrorInfo") : nullptr;
    if (!info || info->isNull()) return std::nullopt;
    return platform::Error(F2PeopleDataService::kErrorDomain, R::int32(*info, "ErrorCode"),
                           platform::Value::dictionary({{F2PeopleDataService::kErrorDomain, R::string(*info, "ErrorMessage")}}));
}

platform::Error transportError(Tarvo::Sender::Error kind) {
    return platform::Error(F2PeopleDataService::kErrorDomain, static_cast<int>(kind));
}

// A search entry: "Uuid" and "PersonId" are decimal texts; a user id below 2 is none, and one that
// is not a whole 32-bit number is none too rather than another user's.
std::shared_ptr<KXAMessagePerson> personFromJson(const platform::Value& entry) {
    MSG::cPersonage personage;
    if (const auto uuid = R::decimal(R::string(entry, "Uuid"), 2, 0xFFFFFFFFLL))
        personage.uuid = static_cast<std::uint32_t>(*uuid);
    personage.name = R::string(entry, "Name");
    if (const auto id = R::decimal(R::string(entry, "PersonId"), 1, INT64_MAX)) personage.SetPeopleId(*id);
    personage.firm = R::string(entry, "Organization");
    personage.jobTitle = R::string(entry, "Title");
    return KXAMessagePerson::initWithPersonage(personage);
}

// Sends one request; the outcome reaches `deliver` on the main queue, in reply order, holding
// the delegate until then.
void send(const std::shared_ptr<Tarvo::Sender>& sender, const std::string& body,
          std::function<void(const platform::Value& reply)> onReply,
          std::function<void(Tarvo::Sender::Error)> onFailure) {
    if (!sender) {
        platform::dispatch::Queue::main()->async([onFailure] { onFailure(Tarvo::Sender::ConnectionError); });
        return;
    }
    auto request = sender->createWithCallback(
        F2PeopleDataService::kAppId, body,
        [onReply](const Json::Value& reply) {
            auto value = std::make_shared<platform::Value>(platform::JsonSerialization::fromJsonCpp(reply));
            platform::dispatch::Queue::main()->async([onReply, value] { onReply(*value); });
        },
        [onFailure](Tarvo::Sender::Error kind) {
            platform::dispatch::Queue::main()->async([onFailure, kind] { onFailure(kind); });
        });
    request->send();
}

}  // namespace

std::shared_ptr<F2PeopleDataService> F2PeopleDataService::create(const std::weak_ptr<F2PeopleDataServiceDelegate>& delegate,
                                                                 std::shared_ptr<Tarvo::Sender> sender, std::string deviceId) {
    std::shared_ptr<F2PeopleDataService> service(new F2PeopleDataService(std::move(sender), std::move(deviceId)));
    service->setDelegate(delegate);
    return service;
}

void F2PeopleDataService::findPeopleForQuery(const F2PeopleSearchQuery& query, int offset) {
    const auto page = static_cast<std::uint32_t>(offset < 0 ? 0 : offset);
    Delegate delegate = delegate_.lock();
    send(
        sender_, query.requestStringForOffset(page, deviceId_),
        [delegate, query, offset](const platform::Value& reply) {
            if (!delegate) return;
            if (const auto error = responseError(reply)) {
                delegate->failedToFindPeople(query, offset, *error);
                return;
            }
            const auto& value = reply.isDictionary() ? reply["Value"] : platform::Value::null();
            const auto total = static_cast<int>(std::min<std::uint32_t>(R::uint32(value, "Total"), INT32_MAX));
            std::vector<std::shared_ptr<KXAMessagePerson>> people;
            if (const auto* list = R::array(value, "listOfData"))
                for (const auto& entry : list->asArray())
                    if (entry.isDictionary()) people.push_back(personFromJson(entry));
            delegate->didFindPeople(people, total, query, offset);
        },
        [delegate, query, offset](Tarvo::Sender::Error kind) {
            if (delegate) delegate->failedToFindPeople(query, offset, transportError(kind));
        });
}

void F2PeopleDataService::getKxdpDataForQuery(const F2PeopleKxdpQuery& query) {
    Delegate delegate = delegate_.lock();
    send(
        sender_, query.requestStringForDeviceId(deviceId_),
        [delegate, query](const platform::Value& reply) {
            if (!delegate) return;
            if (const auto error = responseError(reply)) {
                delegate->failedToGetKxdpData(query, *error);
                return;
            }
            const auto* profile = R::object(reply, query.replyMember());
            delegate->didGetKxdpData(F2Person::fromJson(profile ? *profile : platform::Value::null()), query);
        },
        [delegate, query](Tarvo::Sender::Error kind) {
            if (delegate) delegate->failedToGetKxdpData(query, transportError(kind));
        });
}
