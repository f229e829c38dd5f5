/*
 * Parses the log service's reply into a status number and a message. The checks in initWithPayload
 * come before either field is assigned, and until then status reads 0, the same as an accepted
 * upload, so the fields mean something only after a parse that did not throw.
 */
#include "src/diagnostics/sending/DLogPullResponse.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/logging/KXConsole.h"

std::shared_ptr<DLogPullResponse> DLogPullResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<DLogPullResponse>(std::move(request));
}

DLogPullResponse::DLogPullResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

void DLogPullResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");
    const std::string payload(data, length);
    KXLOG_DEBUG(KXConsoleCategory::LOG, "DLogPullResponse: %lu bytes: %s", static_cast<unsigned long>(length),
                payload.c_str());
    // Only the first bar splits the reply: "-1|a|b" gives status -1 and message "a|b".
    const std::size_t bar = payload.find('|');
    if (bar == std::string::npos) throw BackendErrorException(-1, "Invalid response from server");
    // As a stream reads a number: leading white space skipped, anything after the number ignored.
    const std::string head = payload.substr(0, bar);
    const char* begin = head.c_str();
    while (*begin != '\0' && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    char* end = nullptr;
    // strtol reports overflow through errno and never clears it, hence the reset. The INT bounds
    // catch numbers that fit a 64-bit long but not status_, such as 3000000000.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw BackendErrorException(-1, "Invalid response from server");
    status_ = static_cast<std::int32_t>(value);
    message_ = payload.substr(bar + 1);
}
