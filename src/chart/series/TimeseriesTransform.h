/*
 * Declares the windowed calculations that the chart studies chain together to build their lines. A
 * caller picks a concrete class, gives it a period and calls Transform, whose result can be the
 * input of another transform. The period is the only state held here, so one object can serve
 * several input series of the same study, as WilderSmooth does for DMI and RSI.
 */
#pragma once

#include <memory>

namespace Kestrolan::Mobile::Util {

// A forward declaration is enough for shared_ptr parameters; code that calls methods on a series
// must include Timeseries.h itself.
class Timeseries;

// A moving-window transform with one period; returns a new series of the input's length. A
// period below 1 gives an all-NaN series. The concrete transforms are small values kept
// together here.
class TimeseriesTransform {
public:
    explicit TimeseriesTransform(int period) : period_(period) {}
    // Not const, so it cannot be called through a const transform, though a temporary such as
    // SMA(period) works.
    virtual std::shared_ptr<Timeseries> Transform(const std::shared_ptr<Timeseries>& input) = 0;
    virtual ~TimeseriesTransform() = default;
    int GetPeriod() const { return period_; }

protected:
    int period_;
};

// Still abstract, as Transform stays pure. The namespace keeps it apart from the global
// MovingAverage of the chart settings.
class MovingAverage : public TimeseriesTransform {
public:
    using TimeseriesTransform::TimeseriesTransform;
};

class SMA : public MovingAverage {
public:
    using MovingAverage::MovingAverage;
    std::shared_ptr<Timeseries> Transform(const std::shared_ptr<Timeseries>& input) override;
};

class EMA : public MovingAverage {
public:
    using MovingAverage::MovingAverage;
    std::shared_ptr<Timeseries> Transform(const std::shared_ptr<Timeseries>& input) override;
};

class MovingMinimum : public TimeseriesTransform {
public:
    using TimeseriesTransform::TimeseriesTransform;
    std::shared_ptr<Timeseries> Transform(const std::shared_ptr<Timeseries>& input) override;
};

class MovingMaximum : public TimeseriesTransform {
public:
    using TimeseriesTransform::TimeseriesTransform;
    std::shared_ptr<Timeseries> Transform(const std::shared_ptr<Timeseries>& input) override;
};

class MovingStandardDeviation : public TimeseriesTransform {
public:
    using TimeseriesTransform::TimeseriesTransform;
    std::shared_ptr<Timeseries> Transform(const std::shared_ptr<Timeseries>& input) override;
};

class Momentum : public TimeseriesTransform {
public:
    using TimeseriesTransform::TimeseriesTransform;
    std::shared_ptr<Timeseries> Transform(const std::shared_ptr<Timeseries>& input) override;
};

class WilderSmooth : public TimeseriesTransform {
public:
    using TimeseriesTransform::TimeseriesTransform;
    std::shared_ptr<Timeseries> Transform(const std::shared_ptr<Timeseries>& input) override;
};

}  // namespace Kestrolan::Mobile::Util
