#include "src/transport/Communication/Responses/FON/FonPrivilegeResponse.h"

#include <string>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<FonPrivilegeResponse> FonPrivilegeResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<FonPrivilegeResponse>(std::move(request));
}

FonPrivilegeResponse::FonPrivilegeResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

FonPrivilegeResponse::~FonPrivilegeResponse() = default;

void FonPrivilegeResponse::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");
    // The reply is the directory's yes or no ("1" or "0"), nothing personal: logged whole.
    KXLOG_DEBUG(KXConsoleCategory::LOG, "FonPrivilegeResponse::initWithPayload(): length: %d, payload: %*s",
                static_cast<long long>(length), static_cast<long long>(length), std::string(data, length));
    mPrivileged = data[0] == '1';
}
