/*
 * Runs one page of a name search and turns the reply into person objects for the delegate.
 * initWithQuery only prepares the request; the caller has to start it. A reply then goes to
 * foundPeople, which looks for a refusal before it reads any rows, and a sender error goes to
 * failedWithQuery.
 */
#include "src/people/API/F2PeopleSearchRequest.h"

#include <algorithm>
#include <climits>

#include "platform/foundation/Value.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/people/API/F2PeopleDataServiceDelegate.h"
#include "src/people/API/F2PeopleSearchQuery.h"
#include "src/people/Model/F2PeopleJsonReads.h"

namespace R = F2PeopleJsonReads;

std::shared_ptr<F2PeopleSearchRequest> F2PeopleSearchRequest::initWithQuery(const F2PeopleSearchQuery& query, int offset,
                                                                            std::shared_ptr<F2PeopleDataServiceDelegate> delegate,
                                                                            std::shared_ptr<Tarvo::Sender> sender,
                                                                            const std::string& deviceId) {
    auto request = std::make_shared<F2PeopleSearchRequest>(std::move(sender));
    request->setDelegate(std::move(delegate));
    // A negative offset asks for the first page, but the handlers below keep the caller's own
    // number: for -5 the request starts at row 0 and the delegate hears -5.
    const auto page = static_cast<std::uint32_t>(offset < 0 ? 0 : offset);
    // The handlers hold the request until its answer has been delivered.
    request->prepareWithRequest(
        query.requestStringForOffset(page, deviceId),
        [request, query, offset](const platform::Value& reply) { request->foundPeople(reply, query, offset); },
        [request, query, offset](Tarvo::Sender::Error kind) { request->failedWithQuery(query, offset, transportError(kind)); });
    return request;
}

void F2PeopleSearchRequest::foundPeople(const platform::Value& reply, const F2PeopleSearchQuery& query, int offset) {
    const auto& target = delegate();
    // Without a delegate the reply is dropped before any of it is read.
    if (!target) return;
    if (const auto error = responseErrorFromJson(reply)) {
        target->failedToFindPeople(query, offset, *error);
        return;
    }
    const auto& value = reply.isDictionary() ? reply["Value"] : platform::Value::null();
    // The service's count is unsigned and the delegate takes an int, so a larger count is capped
    // rather than turned negative: 3000000000 becomes 2147483647.
    const auto total = static_cast<int>(std::min<std::uint32_t>(R::uint32(value, "Total"), INT32_MAX));
    std::vector<std::shared_ptr<KXAMessagePerson>> people;
    // Entries that are not dictionaries are skipped, so a page can hold fewer people than the
    // reply has entries. Without a list the delegate still gets a success, with no people.
    if (const auto* list = R::array(value, "listOfData"))
        for (const auto& entry : list->asArray())
            if (entry.isDictionary()) people.push_back(personFromJson(entry));
    target->didFindPeople(people, total, query, offset);
}

void F2PeopleSearchRequest::failedWithQuery(const F2PeopleSearchQuery& query, int offset, const platform::Error& error) {
    if (const auto& target = delegate()) target->failedToFindPeople(query, offset, error);
}

std::shared_ptr<KXAMessagePerson> F2PeopleSearchRequest::personFromJson(const platform::Value& entry) {
    MSG::cPersonage personage;
    // The range is checked on the wide number before the cast. "4294967296" is one above the upper
    // bound and leaves the field untouched, where the cast alone would make it 0.
    if (const auto uuid = R::decimal(R::string(entry, "Uuid"), 2, 0xFFFFFFFFLL)) personage.uuid = static_cast<std::uint32_t>(*uuid);
    personage.name = R::string(entry, "Name");
    // The directory's people id is a signed 64-bit number; a text that is none leaves it unset.
    if (const auto id = R::decimal(R::string(entry, "PersonId"), INT64_MIN, INT64_MAX)) personage.SetPeopleId(*id);
    personage.firm = R::string(entry, "Organization");
    personage.jobTitle = R::string(entry, "Title");
    return KXAMessagePerson::initWithPersonage(personage);
}
