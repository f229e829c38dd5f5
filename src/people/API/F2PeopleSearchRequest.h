#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/people/API/F2PeopleRequest.h"

class F2PeopleSearchQuery;
class KXAMessagePerson;

// One page of a search by name: the people found (with the total the service reports) or the
// failure go to the delegate it was made with.
class F2PeopleSearchRequest final : public F2PeopleRequest {
public:
    static std::shared_ptr<F2PeopleSearchRequest> initWithQuery(const F2PeopleSearchQuery& query, int offset,
                                                               std::shared_ptr<F2PeopleDataServiceDelegate> delegate,
                                                               std::shared_ptr<Tarvo::Sender> sender, const std::string& deviceId);
    using F2PeopleRequest::F2PeopleRequest;

    void foundPeople(const platform::Value& reply, const F2PeopleSearchQuery& query, int offset);
    void failedWithQuery(const F2PeopleSearchQuery& query, int offset, const platform::Error& error);
    // A search entry: "Uuid" and "PersonId" are decimal texts; a user id below 2 is none, and one
    // that is not a whole 32-bit number is none too rather than another user's.
    static std::shared_ptr<KXAMessagePerson> personFromJson(const platform::Value& entry);
};
