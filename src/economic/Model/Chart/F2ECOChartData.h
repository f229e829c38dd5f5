#pragma once

#include <memory>

#include "src/economic/Utils/ECODataSeries.h"

// The chart data of one fetch: the aligned series (shared, never changed after the fetch).
class F2ECOChartData {
public:
    static std::shared_ptr<F2ECOChartData> create(ECODataSeries series = {}) {
        auto data = std::make_shared<F2ECOChartData>();
        data->ecoDataSeries_ = std::move(series);
        return data;
    }
    ECODataSeries ecoDataSeries() const { return ecoDataSeries_; }
    void setEcoDataSeries(ECODataSeries series) { ecoDataSeries_ = std::move(series); }

private:
    ECODataSeries ecoDataSeries_;
};
