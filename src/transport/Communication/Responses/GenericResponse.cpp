#include "src/transport/Communication/Responses/GenericResponse.h"

#include <climits>
#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"

std::shared_ptr<GenericResponse> GenericResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<GenericResponse>(std::move(request));
}

GenericResponse::GenericResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

GenericResponse::~GenericResponse() = default;

void GenericResponse::initWithPayload(const char* data, std::size_t length, const std::string& /*serverType*/) {
    if (data == nullptr || length == 0) throw BackendErrorException(-1, "No response from server");
    if (length > static_cast<std::size_t>(INT_MAX)) throw BackendErrorException(-1, "Reply too long");
    ByteArrayTokenizer tokenizer(data, static_cast<int>(length));
    const int status = tokenizer.nextInt();
    if (status == 0) return;
    // A failure whose message field is missing is still the server's failure: its code is kept,
    // with an empty message, rather than turned into a local parsing failure.
    std::string message;
    if (tokenizer.hasMoreTokens()) message = *tokenizer.nextString();
    throw BackendErrorException(status, message);
}
