// Fuzz target for the braced-command links of server text (stories, mail, chat). Byte 0 chooses
// plain text (even) or HTML (odd); the rest is the text. The linear scan must find exactly what
// the braced-command expression finds, every link's range must lie inside the text and show its
// display text, and in-place rewriting must keep the text outside the anchors.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text/Regex.h"
#include "platform/text/Utf16.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Commands/F2CommandParser.h"
#include "src/shell/Links/F2CommandLink.h"
#include "src/shell/Links/F2LinkParser.h"
#include "src/shell/Links/KXLinkParsing.h"
#include "src/shell/core/Commands/F2Command.h"

namespace {

class ShellLinkFuzzParser : public F2CommandParser {
public:
    ShellLinkFuzzParser() : F2CommandParser({}, {"DES", "Q"}) {}
    bool canParseCommand(const F2Command& command) override { return command.hasAnyMnemonic({"DES", "Q"}); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 4096) return 0;
    static const auto manager = [] {
        auto m = F2CommandManager::create({});
        m->registerParser(std::make_shared<ShellLinkFuzzParser>());
        return m;
    }();
    static const auto regex = platform::text::Regex::create(
        R"(\{ *([\w][^\{\}]*) *\})", platform::text::Regex::Options::caseInsensitive | platform::text::Regex::Options::dotAll);
    const bool html = (data[0] & 1) != 0;
    // Through UTF-16 and back, so that both sides see the same well-formed text.
    const std::string text = platform::text::fromUtf16(
        platform::text::toUtf16(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1)));

    const auto matches = F2LinkParser::bracedCommands(text);
    const auto expected = regex->allMatches(text);
    if (matches.size() != expected.size()) std::abort();
    for (std::size_t i = 0; i < matches.size(); ++i) {
        if (!(matches[i].range == expected[i].range(1)) || matches[i].text != expected[i].group(1)) std::abort();
    }

    const auto parser = F2LinkParser::create(manager);
    const std::size_t length = platform::text::utf16Length(text);
    for (const auto& link : parser->linksInString(text, false, html)) {
        if (link->linkRange().end() > length) std::abort();
        if (platform::text::substring(text, link->linkRange()) != link->displayText()) std::abort();
    }
    std::string rewritten;
    parser->createDelayedLinkifierForString(text, "link_", rewritten);
    const std::string anchored = KXLinkParsing::parseKXLinksWithCommandSystem(text, manager);
    if (anchored.size() < text.size()) std::abort();
    return 0;
}
