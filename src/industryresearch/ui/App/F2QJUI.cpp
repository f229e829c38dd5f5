/*
 * Asks the data grid for its module background on each call.
 */
#include "src/industryresearch/ui/App/F2QJUI.h"

#include "src/datagrid/datagrid/F2DataGrid.h"

platform::ui::Color F2QJUI::colorModuleBackground() { return F2DataGrid::colorModuleBackground(); }
