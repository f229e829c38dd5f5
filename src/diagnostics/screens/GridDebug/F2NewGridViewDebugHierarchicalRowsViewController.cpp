/*
 * Gives the shared grid screen a fresh tree of nested rows as its data source.
 */
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugHierarchicalRowsViewController.h"

#include "src/diagnostics/screens/GridDebug/F2HierarchicalData.h"

std::shared_ptr<G2GridDataSource> F2NewGridViewDebugHierarchicalRowsViewController::makeData() const {
    return std::make_shared<F2HierarchicalData>();
}
