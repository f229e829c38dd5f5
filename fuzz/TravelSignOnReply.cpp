// Fuzz target for the travel sign-on's reply: bytes as the gateway hands them over, parsed (a
// failure is an exception of the reply family), read for the screen and, when it signs on, the
// assertion's form body made, which must carry no reserved character unescaped.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/info/ZAD/F2ZADRequest.h"
#include "src/info/ZAD/F2ZADResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto response = F2ZADResponse::create(F2ZADRequest::create());
    try {
        response->initWithPayload(reinterpret_cast<const char*>(data), size, "TransactionServer");
    } catch (const BackendErrorException&) {
        return 0;
    }
    const auto outcome = F2ZADResponse::outcomeOf(response->root());
    if (outcome.kind == F2ZADResponse::Outcome::Kind::SignOn && outcome.consumerUrl.empty()) std::abort();
    if (outcome.kind == F2ZADResponse::Outcome::Kind::Message && outcome.message.empty()) std::abort();
    const std::string body = F2ZADResponse::samlPostBody(outcome.assertion);
    for (std::size_t i = sizeof "SAMLResponse=" - 1; i < body.size(); ++i) {
        const auto c = static_cast<unsigned char>(body[i]);
        if (c == '%') {
            if (i + 2 >= body.size() || !std::isxdigit(static_cast<unsigned char>(body[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(body[i + 2])))
                std::abort();
            i += 2;
            continue;
        }
        if (std::string("!*'\"();:@&=+$,/?#[] ").find(static_cast<char>(c)) != std::string::npos || c < 0x20 || c >= 0x7F) std::abort();
    }
    return 0;
}
