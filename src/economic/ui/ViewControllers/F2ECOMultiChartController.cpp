/*
 * Holds one chart controller, created with an empty frame and kept for this object's whole life.
 * Each update turns the four series of the release into a fresh chart tree and hands it to that
 * controller.
 */
#include "src/economic/ui/ViewControllers/F2ECOMultiChartController.h"

#include "src/chart/charts/MultiChart.h"
#include "src/chart/ui/F2WidgetViewQuartz.h"
#include "src/chart/ui/F2MultiChartControllerQuartz.h"
#include "src/economic/Model/Chart/F2ECOChartBuilder.h"
#include "src/economic/Model/Chart/F2ECOChartData.h"

F2ECOMultiChartController::F2ECOMultiChartController() : controller_(F2MultiChartControllerQuartz::create(platform::ui::Rect{})) {}

F2ECOMultiChartController::~F2ECOMultiChartController() = default;

std::shared_ptr<platform::ui::View> F2ECOMultiChartController::chartView() const { return controller_->quartzView(); }

void F2ECOMultiChartController::updateChartWithData(const std::shared_ptr<F2ECOChartData>& data) {
    if (!data) return;
    const auto series = data->ecoDataSeries();
    // The builder lives for this call only; it takes its font metrics from the same controller
    // that will show the result.
    F2ECOChartBuilder builder(controller_->fontMetrics());
    controller_->setMultiChart(builder.buildWithActuals(series.actualSeries, series.surveySeries, series.revisedSeries, series.timeSeries),
                               kCustomRange);
}
