#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "src/dataservices/Pramble/PrambleFullCoreDelegate.h"
#include "src/dataservices/Pramble/PramblePair.h"

class F2DataRequester;
class F2PRTBenchmarksModelObserver;
class PrambleFullCore;

// The catalogue of benchmarks a portfolio can be compared with: the security-list service's
// sources for the application "MOBILE-PRT", each with its lists. Observers (held weakly) hear when
// every source has answered. Main thread.
class F2PRTBenchmarksModel : public PrambleFullCoreDelegate, public std::enable_shared_from_this<F2PRTBenchmarksModel> {
public:
    static std::shared_ptr<F2PRTBenchmarksModel> create(std::shared_ptr<F2DataRequester> requester);

    void addObserver(const std::shared_ptr<F2PRTBenchmarksModelObserver>& observer);
    void removeObserver(const F2PRTBenchmarksModelObserver* observer);
    const std::shared_ptr<PrambleFullCore>& prambleCore() const { return m_prambleCore; }
    std::vector<PramblePair> sources() const;
    // Cached replies allowed.
    void startRequest();
    bool hasData() const;

    void prambleFullCoreDidGetEverything(PrambleFullCore& core) override;

    F2PRTBenchmarksModel() = default;

private:
    std::shared_ptr<PrambleFullCore> m_prambleCore;
    std::vector<std::weak_ptr<F2PRTBenchmarksModelObserver>> m_observers;
};
