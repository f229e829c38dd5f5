/*
 * Links a PrambleFullCore, which does the fetching, to a list of weakly held observers. A request
 * goes out through the core, whose answer comes back as a delegate call and is passed on to the
 * observers still alive. Without a core the queries answer empty or false and a request does
 * nothing.
 */
#include "src/portfolios/Model/F2PRTBenchmarksModel.h"

#include <algorithm>

#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleFullCore.h"
#include "src/portfolios/Model/F2PRTBenchmarksModelObserver.h"

std::shared_ptr<F2PRTBenchmarksModel> F2PRTBenchmarksModel::create(std::shared_ptr<F2DataRequester> requester) {
    auto model = std::make_shared<F2PRTBenchmarksModel>();
    // The core takes the model itself as its delegate, so the model must already belong to a
    // shared_ptr.
    model->m_prambleCore = PrambleFullCore::create(std::move(requester), model, PrambleAppName::PortfolioBenchmarks);
    return model;
}

void F2PRTBenchmarksModel::addObserver(const std::shared_ptr<F2PRTBenchmarksModelObserver>& observer) {
    if (!observer) return;
    // Removing first keeps an observer added twice from being told twice, and also sweeps out
    // expired entries.
    removeObserver(observer.get());
    m_observers.push_back(observer);
}

void F2PRTBenchmarksModel::removeObserver(const F2PRTBenchmarksModelObserver* observer) {
    std::erase_if(m_observers, [observer](const auto& weak) {
        const auto held = weak.lock();
        return !held || held.get() == observer;
    });
}

std::vector<PramblePair> F2PRTBenchmarksModel::sources() const {
    if (!m_prambleCore) return {};
    return m_prambleCore->sources().value_or(std::vector<PramblePair>{});
}

void F2PRTBenchmarksModel::startRequest() {
    if (m_prambleCore) m_prambleCore->refreshEverything(true);
}

bool F2PRTBenchmarksModel::hasData() const { return m_prambleCore && m_prambleCore->hasSources(); }

void F2PRTBenchmarksModel::prambleFullCoreDidGetEverything(PrambleFullCore& core) {
    // A copy: an observer may remove itself while it is told.
    const auto observers = m_observers;
    for (const auto& weak : observers)
        if (auto observer = weak.lock()) observer->benchmarksModelDataHasChanged(*this, core);
}
