#pragma once

class F2PRTBenchmarksModel;
class PrambleFullCore;

// Told on the main thread when the benchmark catalogue has arrived.
class F2PRTBenchmarksModelObserver {
public:
    virtual ~F2PRTBenchmarksModelObserver() = default;
    virtual void benchmarksModelDataHasChanged(F2PRTBenchmarksModel& model, PrambleFullCore& data) = 0;
};
