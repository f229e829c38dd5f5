#include "src/people/API/Core/F2PeoplePhotoIdServiceRequest.h"

#include "src/people/API/Core/F2PeopleCoreService.h"

std::shared_ptr<F2PeoplePhotoIdServiceRequest> F2PeoplePhotoIdServiceRequest::create() { return std::make_shared<F2PeoplePhotoIdServiceRequest>(); }

void F2PeoplePhotoIdServiceRequest::prepareServiceRequestForUuid(std::uint32_t uuid) { setRequestDictionary(F2PeopleCoreService::photoIdBody(uuid)); }
