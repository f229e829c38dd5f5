// Fuzz target for the log service's reply reader and the log push payload: a reply either gives
// a status and message that are the payload's own bytes, or fails with the reader's exception.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/diagnostics/sending/DLogPullRequest.h"
#include "src/diagnostics/sending/DLogPullResponse.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string payload(reinterpret_cast<const char*>(data), size);
    static const auto request = DLogPullRequest::create("f.log", 1, "x", "1", "t", "m", "o");
    auto response = DLogPullResponse::create(request);
    try {
        response->initWithPayload(payload.data(), payload.size(), "TrSv");
        if (payload.find('|') == std::string::npos) std::abort();
        if (response->message() != payload.substr(payload.find('|') + 1)) std::abort();
    } catch (const BackendErrorException& e) {
        if (e.errorCode() != -1) std::abort();
    }
    (void)DiagnosticsSender::requesterFromPayload(payload);
    return 0;
}
