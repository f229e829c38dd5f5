// Fuzz target for the mail commands' text (typed on the command line, followed from links, carried
// by pushes): splitting into tokens, the tail, the special tokens and the name of a picked
// suggestion may not throw or crash; no token is empty or holds white space.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/mail/app/F2MessageCommandTokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace T = F2MessageCommandTokens;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto tokens = T::tokens(text);
    for (const auto& token : tokens) {
        if (token.empty()) std::abort();
        for (const char c : token) {
            if (std::isspace(static_cast<unsigned char>(c))) std::abort();
        }
    }
    const std::string tail = T::join(tokens, 1);
    if (!tail.empty() && (tail.front() == ' ' || tail.back() == ' ')) std::abort();
    (void)T::valueForSpecialToken("TAG:", tokens);
    (void)T::hasToken(tokens, "UNREAD");
    if (!tokens.empty()) {
        (void)T::nameFromAutoCompleteKeyword(text, tokens[0]);
        (void)T::equalsIgnoringCase(tokens[0], "MSG1");
    }
    return 0;
}
