/*
 * Supplies the shared grid screen with rows "A1".."A3" to "G1".."G3", four times over, 360 points
 * wide in all.
 */
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugFillAvailableWidthViewController.h"

#include "src/diagnostics/screens/GridDebug/F2SimpleData.h"

std::shared_ptr<G2GridDataSource> F2NewGridViewDebugFillAvailableWidthViewController::makeData() const {
    auto data = std::make_shared<F2SimpleData>();
    data->data = F2SimpleData::lettersTable(3);
    return data;
}
