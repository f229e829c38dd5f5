#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Error.h"

class KXAMessagePerson;
class F2PeopleKxdpQuery;
class F2PeopleSearchQuery;
struct F2Person;

// Answers of the profile directory, all optional, on the main thread.
class F2PeopleDataServiceDelegate {
public:
    virtual ~F2PeopleDataServiceDelegate() = default;

    virtual void didFindPeople(const std::vector<std::shared_ptr<KXAMessagePerson>>& /*people*/, int /*total*/,
                               const F2PeopleSearchQuery& /*query*/, int /*offset*/) {}
    virtual void failedToFindPeople(const F2PeopleSearchQuery& /*query*/, int /*offset*/,
                                    const platform::Error& /*error*/) {}
    virtual void didGetKxdpData(const F2Person& /*person*/, const F2PeopleKxdpQuery& /*query*/) {}
    virtual void failedToGetKxdpData(const F2PeopleKxdpQuery& /*query*/, const platform::Error& /*error*/) {}
};
