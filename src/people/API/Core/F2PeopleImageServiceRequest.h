#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/people/API/Core/F2PeopleCoreServiceRequest.h"

// A photo by its id (request "ImageId", reply "Image").
class F2PeopleImageServiceRequest final : public F2PeopleCoreServiceRequest {
public:
    static std::shared_ptr<F2PeopleImageServiceRequest> create();
    F2PeopleImageServiceRequest() : F2PeopleCoreServiceRequest("Image") {}

    void prepareServiceRequestForPhotoId(std::uint32_t photoId, const std::string& deviceId);
    std::string className() const override { return "F2PeopleImageServiceRequest"; }
};
