#pragma once

// Analyst grids made from monitor-service grid replies: rows with a name, an active flag, a score
// and a date, group rows by path, fixed rows by a "fixed" property.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Value.h"
#include "src/analysts/ui/F2ANRMarketViewData.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"

namespace analysts_grid_test {

struct Row {
    std::string name;
    bool active = true;
    std::string score = "null";  // the number of column 2
    int date = 0;
    std::string path = "[-1]";
    bool fixed = false;
};

// Columns "ANALYST", "RECOMMENDATION" (its "active" property), <third>, "Date".
inline std::shared_ptr<F2ANRMarketViewData> grid(const std::vector<Row>& rows, const std::string& second = "Recommendation") {
    std::string list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const std::string fixed = r.fixed ? R"(,"p":{"i":[{"y":"fixed","n":1}]})" : "";
        const std::string active = r.active ? "" : R"(,"p":{"i":[{"y":"active","n":null}]})";
        list += std::string(i ? "," : "") + R"({"path":)" + r.path + R"(,"cells":[{"t":")" + r.name + "\"" + fixed + R"(},{"t":"Buy")" +
                active + R"(},{"t":"s","n":)" + r.score + R"(},{"t":"d","n":)" + std::to_string(r.date) + "}]}";
    }
    const std::string json =
        R"({"viewDataResponse":{"viewData":{"sections":[)"
        R"({"columns":[{"type":"TITLE"},{"type":"TITLE"},{"type":"TITLE"},{"type":"TITLE"}],"rows":[{"cells":[{"t":"ANALYST"},{"t":")" +
        second + R"("},{"t":"SCORE"},{"t":"Date"}]}]},)"
        R"({"columns":[{"type":"HEADER","widestCell":0},{"type":"TEXT","widestCell":0},{"type":"DEFAULT","widestCell":0},{"type":"DEFAULT","widestCell":0}],"rows":[)" +
        list + "]}]}}}";
    return F2ANRMarketViewData::create(F2MarketViewData::create(std::make_shared<const platform::Value>(platform::JsonSerialization::parse(json))));
}

inline std::string names(F2ANRMarketViewData& data) {
    std::string out;
    for (int r = 0; r < data.dataRows(); ++r) out += data.dataForDataCellAtRow(r, 0)->stringValue.value_or("?");
    return out;
}

}  // namespace analysts_grid_test
