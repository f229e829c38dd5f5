#include "src/people/API/Core/F2PeopleFONDataServiceRequest.h"

#include "src/people/API/Core/F2PeopleCoreService.h"

std::shared_ptr<F2PeopleFONDataServiceRequest> F2PeopleFONDataServiceRequest::create() { return std::make_shared<F2PeopleFONDataServiceRequest>(); }

void F2PeopleFONDataServiceRequest::prepareServiceRequestForNameId(std::int32_t nameId, const std::string& deviceId) { setRequestDictionary(F2PeopleCoreService::fonInfoBody("nameid", nameId, deviceId)); }

void F2PeopleFONDataServiceRequest::prepareServiceRequestForUuid(std::uint32_t uuid, const std::string& deviceId) { setRequestDictionary(F2PeopleCoreService::fonInfoBody("uuid", uuid, deviceId)); }
