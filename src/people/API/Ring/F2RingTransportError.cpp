#include "src/people/API/Ring/F2RingTransportError.h"

#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/Communications/F2ServiceError.h"

platform::Error F2RingTransportError::create(std::int64_t kind) { return F2TransportError::make(F2RingDataService::kErrorDomain, kind); }
