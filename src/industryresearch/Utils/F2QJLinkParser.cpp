/*
 * Matches a command against one shared expression and copies its numbered groups into a new link.
 * The head gives industry, region and module; an optional tail in one of two forms, with or
 * without "DL:", gives the view fields. The group numbers in linkFromCommandImpl depend on the
 * order of parentheses in the pattern, so the two must change together.
 */
#include "src/industryresearch/Utils/F2QJLinkParser.h"

#include <exception>
#include <mutex>

#include "platform/text/Regex.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Utils/F2QJLink.h"

namespace {

// Groups 3, 5 and 6 hold industry and region, 7 the module and 8 the whole tail. The "DL:" form
// fills 10 to 18, the other form 19 to 26. Because the tail is optional and only it is tied to the
// end of the text, a tail that fits neither form is ignored and the head still matches.
constexpr const char* kPattern =
    R"(^(QJ) *(([a-zA-Z]{5})|(([a-zA-Z]{4}) *([a-zA-Z]*)?))? *([A-Za-z0-9]*)? *)"
    R"((((DL\:)([^\|]*)\|([^\|]*)\|([^\|]*)\|([^\|]*)\|([^\|]*)\|([^\|]*)\|([^\|]*)\|([^\|]*)\|? *$))"
    R"(|(\|([^\|]*)\|([A-Za-z]?)([A-Za-z0-9]*)\|([^\|]*)\|([^\|]*)\|([A-Za-z]*)([0-9]*)\|? *$))?)";

// Made on first use and kept for the process: it is never destroyed, so that a parse on another
// thread while the process exits still finds it.
const platform::text::Regex& expression() {
    static std::once_flag once;
    static const std::shared_ptr<platform::text::Regex>* compiled = nullptr;
    // If building the expression throws, call_once leaves the flag unset and the next call tries
    // again.
    std::call_once(once, [] {
        auto regex = platform::text::Regex::create(kPattern, platform::text::Regex::Options::caseInsensitive);
        regex->setWorkLimit(F2QJLinkParser::kWorkLimit);
        compiled = new std::shared_ptr<platform::text::Regex>(std::move(regex));
    });
    return **compiled;
}

}  // namespace

std::shared_ptr<F2QJLink> F2QJLinkParser::linkFromCommand(const std::string& text) {
    try {
        return linkFromCommandImpl(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<F2QJLink> F2QJLinkParser::linkFromCommandImpl(const std::string& text) {
    const auto match = expression().firstMatch(text);
    if (!match) return nullptr;
    // A group that took no part in the match and one that matched nothing both become an absent
    // field.
    const auto group = [&match](std::size_t n) -> F2QJLink::Text {
        if (n >= match->numberOfRanges() || match->group(n).empty()) return std::nullopt;
        return match->group(n);
    };

    auto link = F2QJLink::create();
    F2QJLink::Text industryPart, regionPart;
    // Five letters run together are industry plus a one-letter region: "AUTOG" gives "AUTO" and
    // "G". Otherwise "AUTO US" gives "AUTO" and "US" from groups 5 and 6.
    if (const auto five = group(3)) {
        industryPart = five->substr(0, 4);
        regionPart = five->substr(4, 1);
    } else {
        industryPart = group(5);
        regionPart = group(6);
    }
    link->industry = F2QJIndustry::initWithIndustryCode("KQ" + (industryPart ? *industryPart : std::string("(null)")),
                                                        industryPart);
    link->region = F2QJRegion::initWithRegionString(regionPart);
    link->moduleTail = group(7);
    if (!group(8)) return link;

    const bool dl = group(10).has_value();
    // For "|V7|Q8|P2|EUR|X3|" the base is 20: view "V7", periodicity "Q", periods "8", peer "P2",
    // currency "EUR", grid mode "X" and row "3". The "DL:" form has a growth field more, which
    // moves the later groups by one, and puts the row before the grid mode.
    const std::size_t b = dl ? 11 : 20;
    link->viewId = group(b);
    link->periodicity = group(b + 1);
    link->numPeriods = group(b + 2);
    std::size_t m = b + 2;
    if (dl) {
        link->valueTypeGrowth = group(b + 3);
        m = b + 3;
    }
    link->peerId = group(m + 1);
    link->currency = group(m + 2);
    if (dl) {
        link->rowId = group(m + 3);
        link->gridMode = group(m + 4);
    } else {
        link->gridMode = group(m + 3);
        link->rowId = group(m + 4);
    }
    return link;
}
