#pragma once

#include "src/datagrid/datagrid/F2ExtendedGridViewData.h"

// What the analyst grids add to a grid model (fixed rows under the header, sections opened by
// group rows): the sortable grid's interface, shared with the other monitor-service grids.
using F2ANRGridViewData = F2ExtendedGridViewData;
