// Fuzz target for the consensus merge (the historical service's "fieldData" of the six consensus
// fields): nodes in strictly ascending dates, no negative value, the range covering every node.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/JsonSerialization.h"
#include "src/analysts/F2ANRDataChartModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto fieldData = platform::JsonSerialization::tryParse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fieldData) return 0;
    F2ANRDataChartModel model;
    model.initFromModel(*fieldData);
    const auto& nodes = model.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& node = nodes[i];
        if (i > 0 && !(nodes[i - 1].date.secondsSince1970 < node.date.secondsSince1970)) std::abort();
        if (node.price < 0 || node.targetPrice < 0 || node.recommendation.buyPercentage < 0 || node.recommendation.holdPercentage < 0 ||
            node.recommendation.sellPercentage < 0)
            std::abort();
        if (node.price < model.minValue() || node.targetPrice < model.minValue() || node.price > model.maxValue() ||
            node.targetPrice > model.maxValue())
            std::abort();
    }
    if (nodes.empty() && (model.minValue() != F2ANRDataChartModel::kEmptyMinValue || model.maxValue() != F2ANRDataChartModel::kEmptyMaxValue))
        std::abort();
    return 0;
}
