#pragma once

#include <map>
#include <memory>
#include <string>

// The growth choices of a grid view: the possible values (id to title) and the chosen one, which
// starts as the first value added.
class F2QJGrowth {
public:
    using Values = std::map<std::string, std::string>;

    static std::shared_ptr<F2QJGrowth> create() { return std::make_shared<F2QJGrowth>(); }

    const std::string& growthId() const { return growthId_; }
    void setGrowthId(std::string v) { growthId_ = std::move(v); }
    const Values& possibleValues() const { return possibleValues_; }
    void setPossibleValues(Values v) { possibleValues_ = std::move(v); }
    void addPossibleValue(const std::string& id, std::string title) {
        possibleValues_[id] = std::move(title);
        if (growthId_.empty()) growthId_ = id;
    }
    std::shared_ptr<F2QJGrowth> copy() const { return std::make_shared<F2QJGrowth>(*this); }

private:
    std::string growthId_;
    Values possibleValues_;
};
