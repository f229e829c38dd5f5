#include "src/people/API/Ring/F2RingServiceError.h"

#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/Communications/F2ServiceError.h"

platform::Error F2RingServiceError::create(std::int64_t code, const std::string& message) {
    return F2ServiceError::make(F2RingDataService::kErrorDomain, code, message);
}
