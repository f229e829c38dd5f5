#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"

class ColumnModel;
class TableDataModel;

// One server-defined view as a reply delivers it: its name, the version of its parameter list,
// the parameters with the values the server applied, the column models and the tables in the
// server's order. A parameters reply carries no column models and no tables.
//
// The tables and column models are filled completely before the view is handed on and are not
// changed afterwards; the parameters are the receiver's own (see copyWithOwnParameters).
class ViewData {
public:
    static std::shared_ptr<ViewData> create(std::string name, std::int32_t version, ParameterList parameters,
                                            std::vector<std::shared_ptr<ColumnModel>> columnModels,
                                            std::vector<std::shared_ptr<TableDataModel>> tableModels);

    // The same view with a deep copy of the parameters and the same table and column model objects:
    // a reply kept in the response cache may be handed to several receivers, and a receiver edits
    // its parameters before it asks for fresh data.
    std::shared_ptr<ViewData> copyWithOwnParameters() const;

    const std::string& name() const { return name_; }
    std::int32_t version() const { return version_; }
    const ParameterList& parameters() const { return parameters_; }
    const std::vector<std::shared_ptr<ColumnModel>>& columnModels() const { return columnModels_; }
    const std::vector<std::shared_ptr<TableDataModel>>& tableModels() const { return tableModels_; }

    ViewData(const ViewData&) = delete;
    ViewData& operator=(const ViewData&) = delete;
    ~ViewData();

private:
    ViewData() = default;

    std::string name_;
    std::int32_t version_ = 0;
    ParameterList parameters_;
    std::vector<std::shared_ptr<ColumnModel>> columnModels_;
    std::vector<std::shared_ptr<TableDataModel>> tableModels_;
};
