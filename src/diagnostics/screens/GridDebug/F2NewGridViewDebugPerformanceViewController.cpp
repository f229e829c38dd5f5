/*
 * Shows a grid view directly, without the G2Grid wrapper, with one object computing both its cells
 * and its sizes.
 */
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugPerformanceViewController.h"

#include "platform/ui/View.h"
#include "src/diagnostics/screens/GridDebug/F2NewGridViewDebugCell.h"
#include "src/diagnostics/screens/GridDebug/F2PerformanceTestData.h"
#include "src/tables/G2Grid/G2GridView.h"

F2NewGridViewDebugPerformanceViewController::F2NewGridViewDebugPerformanceViewController(
    const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {}

void F2NewGridViewDebugPerformanceViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_data = std::make_shared<F2PerformanceTestData>();
    m_gridView = G2GridView::create(view()->bounds());
    // The same object is data source and delegate, and m_data keeps it alive with the screen.
    m_gridView->setDataSource(m_data);
    m_gridView->setDelegate(m_data);
    // The identifier must be the one the data source dequeues with, and the factory must make the
    // cell class it casts to.
    m_gridView->registerClass([](const std::string&) { return F2NewGridViewDebugCell::create(); },
                              F2PerformanceTestData::kCellIdentifier);
    view()->addSubview(m_gridView);
}
