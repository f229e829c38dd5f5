#include "src/people/API/Ring/Requests/F2RingDataRequest.h"

#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/F2RingTransportError.h"
#include "src/people/Communications/F2TarvoSenderQuery.h"

F2RingDataRequest::F2RingDataRequest(std::shared_ptr<const F2TarvoSenderQuery> query, OnReply onReply, OnFailure onFailure)
    : F2TarvoSenderJsonRequest(std::move(query), F2RingDataService::kAppId), onReply_(std::move(onReply)), onFailure_(std::move(onFailure)) {}

void F2RingDataRequest::handleResponse(const platform::Value& reply) {
    if (const auto error = F2RingDataService::responseError(reply))
        onFailure_(*error);
    else
        onReply_(reply);
}

void F2RingDataRequest::failedWithError(const platform::Error& error) { onFailure_(F2RingTransportError::create(error.code)); }

const char* F2RingDataRequest::transportErrorDomain() const { return F2RingDataService::kErrorDomain; }
