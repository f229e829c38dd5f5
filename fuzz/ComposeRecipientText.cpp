// Fuzz target for the compose texts that take typed, pasted or stored text: the recipient
// address check, a typed user id, the cleaning of subjects and names, and the command links of a
// rich body. No input may crash; an accepted address never holds a control character; a cleaned
// text keeps its length and holds none; removing the link tags gives the body back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/mail/compose/F2MessageComposeText.h"

namespace {
std::string withoutTags(std::string text) {
    for (const std::string tag : {R"(<a spellcheck="false" href="#" data-destination="kx:rte:bind">)", "</a>"})
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag, at)) text.erase(at, tag.size());
    return text;
}

bool hasControl(const std::string& text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (F2MessageComposeText::isValidAddress(text) && hasControl(text)) std::abort();
    (void)F2MessageComposeText::isKestrolanAddress(text);
    const auto uuid = F2MessageComposeText::getUUIDFromCommandLine(text);
    if (uuid != 0u && !F2MessageComposeText::looksLikeUserId(text)) std::abort();
    const auto cleaned = F2MessageComposeText::headerText(text);
    if (cleaned.size() != text.size() || hasControl(cleaned)) std::abort();
    if (withoutTags(F2MessageComposeText::replaceCommandWithKXATypeLink(text)) != withoutTags(text)) std::abort();
    return 0;
}
