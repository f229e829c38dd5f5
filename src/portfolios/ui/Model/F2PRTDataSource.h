#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2PRTRowWrapper;
class F2PrtViewStateModel;
class F2TableGrid;
class F2TableGridPRTRow;
class F2TableGridPRTSection;
class Row;
class Security;

// Turns the reply a portfolio's view-state model holds into what the portfolio screens show: grid
// tables, the tree of row wrappers, the heat map's model and the security behind a position row.
// No state; a model without a table gives a grid without columns or sections, an empty list or
// none. Main thread.
class F2PRTDataSource {
public:
    // The all-positions table's column names (compared lower-cased with the columns' names).
    static bool isDisplayableHoldingsColumnName(const std::string& name);

    static std::shared_ptr<F2TableGrid> holdingsTableFromViewState(const F2PrtViewStateModel& model);
    static std::shared_ptr<F2TableGridPRTSection> holdingsSectionFromViewState(const F2PrtViewStateModel& model);
    static std::shared_ptr<F2TableGrid> emptyPrtTableFromViewState(const F2PrtViewStateModel& model);
    static std::shared_ptr<F2TableGrid> prtTableFromViewState(const F2PrtViewStateModel& model);
    static std::shared_ptr<F2TableGrid> prtTableFromViewState(const F2PrtViewStateModel& model, std::int32_t parentRowId);
    static std::vector<std::shared_ptr<F2TableGridPRTRow>> rowsFromViewState(const F2PrtViewStateModel& model,
                                                                             std::int32_t oneDepthLevelBelowRowId);
    static std::int32_t rowIdForRow(const std::shared_ptr<Row>& row, const F2PrtViewStateModel& model);
    static std::int32_t depthForRow(const std::shared_ptr<Row>& row, const F2PrtViewStateModel& model);

    // The root of the tree, or none when the model has no table or every row is left out.
    static std::shared_ptr<F2PRTRowWrapper> prtNodeFromViewState(const F2PrtViewStateModel& model);
    // {"values": [[row id, parent id, name, level, market value, return %], ...]} in pre-order.
    static platform::Value pieModelFromPrtNode(const std::shared_ptr<F2PRTRowWrapper>& node);
    static void addPieEntryFromNode(const std::shared_ptr<F2PRTRowWrapper>& node, platform::Value::Array& entries);

    // The position's security: its first non-empty "security:" link, else the row's primary link.
    static std::shared_ptr<Security> securityForRow(const std::shared_ptr<Row>& row);
};
