/*
 * Builds a view from its parts and copies it so that the two views share everything heavy but not
 * their parameters.
 */
#include "src/dataservices/ViewLib/ViewData.h"

#include <utility>

#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"
#include "src/foundation/kxcpplib/viewlib/TableDataModel.h"

std::shared_ptr<ViewData> ViewData::create(std::string name, std::int32_t version, ParameterList parameters,
                                           std::vector<std::shared_ptr<ColumnModel>> columnModels,
                                           std::vector<std::shared_ptr<TableDataModel>> tableModels) {
    // std::make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<ViewData> view(new ViewData());
    view->name_ = std::move(name);
    view->version_ = version;
    view->parameters_ = std::move(parameters);
    view->columnModels_ = std::move(columnModels);
    view->tableModels_ = std::move(tableModels);
    return view;
}

std::shared_ptr<ViewData> ViewData::copyWithOwnParameters() const {
    // Copying the two vectors copies their pointers, while f2DeepCopy makes new parameters, so
    // editing the copy's parameters leaves this view as it was.
    return create(name_, version_, f2DeepCopy(parameters_), columnModels_, tableModels_);
}

ViewData::~ViewData() = default;
