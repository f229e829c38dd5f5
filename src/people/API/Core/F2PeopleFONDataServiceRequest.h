#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/people/API/Core/F2PeopleCoreServiceRequest.h"

// A person's FON record, by FON id or by user id ("GetFonInfo").
class F2PeopleFONDataServiceRequest final : public F2PeopleCoreServiceRequest {
public:
    static std::shared_ptr<F2PeopleFONDataServiceRequest> create();
    F2PeopleFONDataServiceRequest() : F2PeopleCoreServiceRequest("GetFonInfo") {}

    void prepareServiceRequestForNameId(std::int32_t nameId, const std::string& deviceId);
    void prepareServiceRequestForUuid(std::uint32_t uuid, const std::string& deviceId);
    std::string className() const override { return "F2PeopleFONDataServiceRequest"; }
};
