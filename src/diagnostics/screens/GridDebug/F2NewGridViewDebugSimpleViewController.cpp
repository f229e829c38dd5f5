/*
 * Supplies the shared grid screen with the flat table "A1" to "G8", its seven rows repeated four
 * times.
 */
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugSimpleViewController.h"

#include "src/diagnostics/screens/GridDebug/F2SimpleData.h"

std::shared_ptr<G2GridDataSource> F2NewGridViewDebugSimpleViewController::makeData() const {
    auto data = std::make_shared<F2SimpleData>();
    data->data = F2SimpleData::lettersTable(8);
    return data;
}
