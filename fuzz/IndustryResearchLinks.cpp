// Fuzz target for industry-research links: the first byte picks the "QJ" command grammar (the rest
// is a command text, also with "QJ " put in front), the widget data of the two home widgets as
// synced (the rest is its JSON dictionary), or the link archive kept in widget data (the rest is
// the archive text). Each gives a link or none; an archived link written again reads back with the
// same fields.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/JsonSerialization.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/Utils/F2QJLinkParser.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineGridWidget.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineWidget.h"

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
    if (data[0] & 2) {
        const auto dictionary = platform::JsonSerialization::tryParse(text);
        if (!dictionary) return 0;
        const auto widget = F2WidgetData::initWithDictionary(*dictionary);
        const auto grid = F2QJNewsHeadlineGridWidget::savedLinkFromWidgetData(widget);
        const auto banner = F2QJNewsHeadlineWidget::savedLinkFromWidgetData(widget);
        // One key, one class: never both.
        if (grid && banner) std::abort();
        if (grid && !F2QJNewsHeadlineGridWidget::isQJWidgetData(widget)) std::abort();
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
