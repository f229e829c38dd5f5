#include "src/people/API/Core/F2PeopleImageServiceRequest.h"

#include "src/people/API/Core/F2PeopleCoreService.h"

std::shared_ptr<F2PeopleImageServiceRequest> F2PeopleImageServiceRequest::create() { return std::make_shared<F2PeopleImageServiceRequest>(); }

void F2PeopleImageServiceRequest::prepareServiceRequestForPhotoId(std::uint32_t photoId, const std::string& deviceId) { setRequestDictionary(F2PeopleCoreService::imageBody(photoId, deviceId)); }
