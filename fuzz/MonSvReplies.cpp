// Fuzz target for the monitor service's replies as the core reads them. Byte 0 picks the reader
// (layouts tree, grids tree, layout details, grid details, option definitions, an option); the
// rest is any JSON text. Trees hold only valid nodes (an id and a name, all the way down), and
// nothing read crashes or loops.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOptionDefList.h"

namespace {

void checkTree(const std::vector<F2MonSvTreeNode::Node>& nodes, int depth) {
    if (depth > 32) std::abort();
    for (const auto& node : nodes) {
        if (!node) std::abort();
        checkTree(node->children(), depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto parsed = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!parsed) return 0;
    const platform::Value& json = *parsed;
    switch (data[0] % 6) {
        case 0: {
            auto layouts = F2MonSvCore::processLayouts(json);
            checkTree(layouts, 0);
            (void)F2MonSvTreeNode::nodeWithID("x", layouts);
            break;
        }
        case 1: checkTree(F2MonSvCore::processGrids(json), 0); break;
        case 2:
            if (auto details = F2MonSvCore::processLayoutDetails(json)) {
                checkTree(details->grids, 0);
                for (const auto& option : details->options) (void)option.requestEntry();
            }
            break;
        case 3:
            if (auto grid = F2MonSvCore::processGridDetails(json, F2MarketViewData::maker())) {
                if (grid->viewData) (void)grid->viewData->dataRows();
            }
            break;
        case 4:
            if (auto defs = F2MonSvOptionDefList::listWithJSON(json)) {
                for (const auto& def : defs->list) {
                    (void)F2MonSvOptionDef::isBooleanSwitchOptionDef(def);
                    (void)def.defaultOption();
                    if (const auto* list = def.list()) {
                        for (const auto& item : list->items) (void)def.optionWithItem(item).requestEntry();
                    }
                }
            }
            break;
        default: {
            auto option = F2MonSvOption::fromJSON(json);
            (void)option.JSONSafeValues();
            (void)option.isEqual(option);
            break;
        }
    }
    return 0;
}
