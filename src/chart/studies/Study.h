#pragma once

#include <memory>
#include <vector>

namespace Kestrolan::Mobile::Util {

class Timeseries;

// A technical study: computed entirely by its constructor into output series that the study
// charts and overlays read by position. The concrete studies are kept together here.
class Study {
public:
    virtual ~Study();
    virtual double GetMinimum() const;
    virtual double GetMaximum() const;
    const std::vector<std::shared_ptr<Timeseries>>& GetSeries() const { return series_; }
    const std::shared_ptr<Timeseries>& GetSeries(std::size_t index) const { return series_[index]; }

protected:
    std::vector<std::shared_ptr<Timeseries>> series_;
};

using SeriesPtr = std::shared_ptr<Timeseries>;

// 0 middle, 1 upper, 2 lower, 3 band width (%), 4 %B.
class BollingerBands : public Study {
public:
    BollingerBands(const SeriesPtr& closes, int period, double upper, double lower);
    double GetMinimum() const override;
    double GetMaximum() const override;
    int GetPeriod() const { return period_; }
    double GetUpperMultiplier() const { return upper_; }
    double GetLowerMultiplier() const { return lower_; }

private:
    int period_;
    double upper_;
    double lower_;
};

// 0 +DM, 1 −DM, 2 true range.
class DirectionalMovement : public Study {
public:
    DirectionalMovement(const SeriesPtr& highs, const SeriesPtr& lows, const SeriesPtr& closes);
};

// 0 ADX, 1 ADXR, 2 −DI, 3 +DI.
class DMI : public Study {
public:
    DMI(const SeriesPtr& highs, const SeriesPtr& lows, const SeriesPtr& closes, int period);
    int GetPeriod() const { return period_; }

private:
    int period_;
};

// 0 MACD line, 1 signal line, 2 histogram.
class MACD : public Study {
public:
    MACD(const SeriesPtr& closes, int fast, int slow, int signal);
    int GetFastPeriod() const { return fast_; }
    int GetSlowPeriod() const { return slow_; }
    int GetSignalPeriod() const { return signal_; }

private:
    int fast_;
    int slow_;
    int signal_;
};

// 0 RSI; reports the range 0...100.
class RSI : public Study {
public:
    RSI(const SeriesPtr& closes, int period);
    double GetMinimum() const override { return 0; }
    double GetMaximum() const override { return 100; }
    int GetPeriod() const { return period_; }

private:
    int period_;
};

// 0 conversion line, 1 base line.
class Ichimoku : public Study {
public:
    Ichimoku(const SeriesPtr& highs, const SeriesPtr& lows, int conversion, int base);
};

// 0...6: constant levels, series 0 the level of the extreme that came first.
class FibonacciRetracement : public Study {
public:
    explicit FibonacciRetracement(const SeriesPtr& closes);
};

}  // namespace Kestrolan::Mobile::Util
