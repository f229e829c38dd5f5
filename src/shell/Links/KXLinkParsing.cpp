#include "src/shell/Links/KXLinkParsing.h"

#include <set>

#include "platform/text/Strings.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Text/KXNSString.h"
#include "src/shell/core/Commands/F2Command.h"

namespace KXLinkParsing {

namespace {

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t pos = 0;
    bool any = false;
    for (;;) {
        const std::size_t hit = s.find(from, pos);
        if (hit == std::string::npos) break;
        any = true;
        out.append(s, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    if (!any) return;
    out.append(s, pos, std::string::npos);
    s = std::move(out);
}

}  // namespace

std::string parseKXLinksWithCommandSystem(std::string_view text, const std::shared_ptr<F2CommandManager>& commandSystem) {
    std::set<std::string> texts;
    KXNSString::putBracedTextInSet(text, &texts);
    std::string out(text);
    for (const auto& linkText : texts) {
        std::string command = platform::text::toUpper(KXNSString::stringByUnescapingHTMLEntities(linkText));
        replaceAll(command, "<GO>", "");
        command = platform::text::trim(command);
        if (command.empty()) continue;
        if (!commandSystem) return std::string(text);
        if (!commandSystem->canParseCommand(commandSystem->commandWithString(command))) continue;
        // The anchor holds "{", so one pass over the text replaces each occurrence once.
        replaceAll(out, "{" + linkText + "}",
                   "{<a href=\"kxacmd://" + KXNSString::stringByEscapingURL(command) + "\">" + linkText + "</a>}");
    }
    return out;
}

std::string parseKXLinks(std::string_view text) { return parseKXLinksWithCommandSystem(text, nullptr); }

}  // namespace KXLinkParsing
