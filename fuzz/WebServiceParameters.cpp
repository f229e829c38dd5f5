// Fuzz target for what pages and commands hand the web apps: the "app" service's parameters (pop,
// page and screen objects, counts, stack descriptions), the "WEB" command's tokens, and the
// literals the native side writes back into pages. Nothing may throw or crash, a decoded token
// must be valid UTF-8, and a literal may never hold a raw line break, separator or its own quote.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "src/web/TarvoWeb/TarvoWebAppParameters.h"
#include "src/web/TarvoWeb/TarvoWebScriptText.h"
#include "src/web/Web/F2WebCommandTokens.h"

namespace {

void checkLiteral(const std::string& literal, char quote) {
    if (literal.size() < 2 || literal.front() != quote || literal.back() != quote) std::abort();
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        const auto c = static_cast<unsigned char>(literal[i]);
        if (c < 0x20 || c == 0x7F) std::abort();
        if (c == 0xE2 && i + 2 < literal.size() && static_cast<unsigned char>(literal[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(literal[i + 2]) == 0xA8 || static_cast<unsigned char>(literal[i + 2]) == 0xA9))
            std::abort();
        if (literal[i] == '\\') {
            ++i;  // an escape: the next character is taken as it is
            continue;
        }
        if (literal[i] == quote) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace P = TarvoWebAppParameters;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)P::pop(text);
    (void)P::pageObject(text);
    (void)P::screenObject(text);
    (void)P::leadingInteger(text);
    (void)P::navigationStack(text, "appt");
    (void)P::toolbarIconFromName(text);
    (void)P::barButtonIconFromName(text);

    std::vector<std::string> tokens;
    std::istringstream words(text);
    for (std::string word; words >> word;) tokens.push_back(word);
    const auto parsed = F2WebCommandTokens::parse(tokens);
    for (const auto* value : {&parsed.packageName, &parsed.filename, &parsed.data})
        if (*value && !F2WebCommandTokens::isValidUtf8(**value)) std::abort();

    checkLiteral(TarvoWebScriptText::jsonStringLiteral(text), '"');
    checkLiteral(TarvoWebScriptText::singleQuotedLiteral(text), '\'');
    (void)TarvoWebScriptText::pageDataText(text);
    (void)TarvoWebScriptText::moduleReply(text, true, std::nullopt);
    return 0;
}
