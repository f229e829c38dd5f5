#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// The growth choices of a grid view: the possible values (id to title) and the chosen one, which
// starts as the first value added.
class F2QJGrowth {
public:
    using Values = std::map<std::string, std::string>;

    static std::shared_ptr<F2QJGrowth> create() { return std::make_shared<F2QJGrowth>(); }

    const std::string& growthId() const { return growthId_; }
    void setGrowthId(std::string v) { growthId_ = std::move(v); }
    const Values& possibleValues() const { return possibleValues_; }
    void setPossibleValues(Values v) {
        possibleValues_ = std::move(v);
        order_.clear();
        for (const auto& entry : possibleValues_) order_.push_back(entry.first);
    }
    void addPossibleValue(const std::string& id, std::string title) {
        if (!possibleValues_.count(id)) order_.push_back(id);
        possibleValues_[id] = std::move(title);
        if (growthId_.empty()) growthId_ = id;
    }
    // The ids in the order they were added (the service's order).
    const std::vector<std::string>& possibleValueIds() const { return order_; }
    std::shared_ptr<F2QJGrowth> copy() const { return std::make_shared<F2QJGrowth>(*this); }

private:
    std::string growthId_;
    Values possibleValues_;
    std::vector<std::string> order_;
};
