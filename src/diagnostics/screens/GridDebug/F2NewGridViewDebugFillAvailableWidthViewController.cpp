#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugFillAvailableWidthViewController.h"

#include "src/diagnostics/screens/GridDebug/F2SimpleData.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridConfiguration.h"

F2NewGridViewDebugFillAvailableWidthViewController::F2NewGridViewDebugFillAvailableWidthViewController(
    const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

void F2NewGridViewDebugFillAvailableWidthViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_data = std::make_shared<F2SimpleData>();
    m_data->data = F2SimpleData::lettersTable(3);
    m_grid = G2Grid::create(view()->bounds(), m_data, std::make_shared<G2GridConfiguration>(), nullptr);
    view()->addSubview(m_grid->gridViewContainer());
}
