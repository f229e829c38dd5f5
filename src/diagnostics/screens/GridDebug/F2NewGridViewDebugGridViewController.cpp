/*
 * Builds a grid over the whole view from the data source that the subclass provides.
 */
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugGridViewController.h"

#include "platform/ui/View.h"
#include "src/tables/G2Grid/G2Grid.h"
#include "src/tables/G2Grid/G2GridConfiguration.h"
#include "src/tables/G2Grid/G2GridDataSource.h"

F2NewGridViewDebugGridViewController::F2NewGridViewDebugGridViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                           std::uint32_t stickyColumns)
    : F2ViewController(userContext), m_stickyColumns(stickyColumns) {}

void F2NewGridViewDebugGridViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // makeData is called here and not in the constructor, where a virtual call would not reach the
    // subclass. The result goes into m_data first, which keeps it alive for the grid.
    m_data = makeData();
    auto configuration = std::make_shared<G2GridConfiguration>();
    // Zero leaves the configuration at its own default.
    if (m_stickyColumns > 0) configuration->setNumberOfStickyColumns(m_stickyColumns);
    m_grid = G2Grid::create(view()->bounds(), m_data, configuration, nullptr);
    view()->addSubview(m_grid->gridViewContainer());
}
