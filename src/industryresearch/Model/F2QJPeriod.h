#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One period choice of a grid view: its type (what links name as periodicity), its title, the
// number of periods to request and the most the user may choose. Equal when the types are equal.
class F2QJPeriod {
public:
    static std::shared_ptr<F2QJPeriod> initWithPeriodType(std::string periodType, std::string periodTitle) {
        auto period = std::make_shared<F2QJPeriod>();
        period->periodType_ = std::move(periodType);
        period->periodTitle_ = std::move(periodTitle);
        return period;
    }

    const std::string& periodType() const { return periodType_; }
    void setPeriodType(std::string v) { periodType_ = std::move(v); }
    const std::string& periodTitle() const { return periodTitle_; }
    void setPeriodTitle(std::string v) { periodTitle_ = std::move(v); }
    const std::optional<std::int64_t>& periodCount() const { return periodCount_; }
    void setPeriodCount(std::optional<std::int64_t> v) { periodCount_ = v; }
    const std::optional<std::int64_t>& maxPeriodCount() const { return maxPeriodCount_; }
    void setMaxPeriodCount(std::optional<std::int64_t> v) { maxPeriodCount_ = v; }

    bool isEqual(const F2QJPeriod& other) const { return periodType_ == other.periodType_; }
    std::shared_ptr<F2QJPeriod> copy() const { return std::make_shared<F2QJPeriod>(*this); }

private:
    std::string periodType_;
    std::string periodTitle_;
    std::optional<std::int64_t> periodCount_;
    std::optional<std::int64_t> maxPeriodCount_;
};
