// Fuzz target for industry-research links: the first byte picks the "QJ" command grammar (the rest
// is a command text, also with "QJ " put in front) or the link archive kept in widget data (the
// rest is the archive text). Either gives a link or none; an archived link written again reads
// back with the same fields.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/Utils/F2QJLinkParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        (void)F2QJLinkParser::linkFromCommand(text);
        if (const auto link = F2QJLinkParser::linkFromCommand("QJ " + text)) {
            if (!link->industry) std::abort();  // a matching command always names an industry part
        }
        return 0;
    }
    const auto link = F2QJLink::fromEncodedString(text);
    if (!link) return 0;
    const auto again = F2QJLink::fromEncodedString(link->encodedString());
    if (!again || again->viewId != link->viewId || again->moduleTail != link->moduleTail || again->rowId != link->rowId)
        std::abort();
    if ((again->industry == nullptr) != (link->industry == nullptr)) std::abort();
    return 0;
}
