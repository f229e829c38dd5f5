#include "src/home/autocomplete/AutoCompleteResponse.h"

#include <utility>

#include "src/home/autocomplete/AutoCompleteResponseParse.h"
#include "src/home/autocomplete/AutoCompleteRow.h"

AutoCompleteResponse::AutoCompleteResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

AutoCompleteResponse::~AutoCompleteResponse() = default;

void AutoCompleteResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    rows_.clear();
    AutoCompleteResponseParse parse(*this);
    try {
        parse.initWithPayload(data, length);
    } catch (...) {
        // The rows read before the failure never reach anyone.
        rows_.clear();
        throw;
    }
}
