#pragma once

#include <string>

class F2PRTSelectedBenchmarkModel;

// Told when the user's choice of benchmark changes.
class F2PRTSelectedBenchmarkModelDelegate {
public:
    virtual ~F2PRTSelectedBenchmarkModelDelegate() = default;
    virtual void benchmarksModelDidSelectDefault() = 0;
    virtual void benchmarksModelDidSelect(F2PRTSelectedBenchmarkModel& model, const std::string& lid, const std::string& name) = 0;
};
