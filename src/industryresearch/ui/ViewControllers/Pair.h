#pragma once

#include <memory>

class F2QJIndustry;
class F2QJRegion;

// One row of the industry list: an industry in one of its regions.
class Pair {
public:
    static std::shared_ptr<Pair> pairWithFirst(std::shared_ptr<F2QJIndustry> first, std::shared_ptr<F2QJRegion> second);

    const std::shared_ptr<F2QJIndustry>& first() const { return first_; }
    void setFirst(std::shared_ptr<F2QJIndustry> first) { first_ = std::move(first); }
    const std::shared_ptr<F2QJRegion>& second() const { return second_; }
    void setSecond(std::shared_ptr<F2QJRegion> second) { second_ = std::move(second); }

private:
    std::shared_ptr<F2QJIndustry> first_;
    std::shared_ptr<F2QJRegion> second_;
};
