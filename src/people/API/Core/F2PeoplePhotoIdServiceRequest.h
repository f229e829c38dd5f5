#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/people/API/Core/F2PeopleCoreServiceRequest.h"

// The photo id of a user (request "GetPhotoId", reply "PhotoId").
class F2PeoplePhotoIdServiceRequest final : public F2PeopleCoreServiceRequest {
public:
    static std::shared_ptr<F2PeoplePhotoIdServiceRequest> create();
    F2PeoplePhotoIdServiceRequest() : F2PeopleCoreServiceRequest("PhotoId") {}

    void prepareServiceRequestForUuid(std::uint32_t uuid);
    std::string className() const override { return "F2PeoplePhotoIdServiceRequest"; }
};
