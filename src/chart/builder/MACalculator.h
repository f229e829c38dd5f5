#pragma once

#include <memory>
#include <string>

namespace Kestrolan::Mobile::Util {
class Timeseries;
}

// The moving-average kind the chart builder's moving-average routine works with. The two
// kinds are kept here with their base.
class MACalculator {
public:
    explicit MACalculator(std::string stem) : stem_(std::move(stem)) {}
    virtual ~MACalculator() = default;
    virtual std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> Calculate(
        std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> series, int period) const = 0;
    // "SMA(15)".
    virtual std::string GetDisplayName(int period) const;

private:
    std::string stem_;
};

class SMACalculator : public MACalculator {
public:
    SMACalculator() : MACalculator("SMA") {}
    std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> Calculate(
        std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> series, int period) const override;
};

class EMACalculator : public MACalculator {
public:
    EMACalculator() : MACalculator("EMA") {}
    std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> Calculate(
        std::shared_ptr<Kestrolan::Mobile::Util::Timeseries> series, int period) const override;
};
