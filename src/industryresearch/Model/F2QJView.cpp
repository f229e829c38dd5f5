/*
 * Keeps the view ids and growth choices of a grid under a joint key of period type and peer group,
 * with side tables listing the periods of each group and the groups of each period type. addViewId
 * fills them all together, and the look-ups depend on their agreeing.
 */
#include "src/industryresearch/Model/F2QJView.h"

#include <algorithm>

#include "src/industryresearch/Model/F2QJGrowth.h"
#include "src/industryresearch/Model/F2QJPeriod.h"

// Type "Y" with group "A" gives "Y--A", and without a group "Y--"; an empty group gives that same
// key.
std::string F2QJView::viewIdKeyForPeriodType(const std::string& periodType, const PeerGroup& peerGroup) {
    return periodType + "--" + (peerGroup ? *peerGroup : std::string());
}

void F2QJView::addViewId(const std::string& viewId, std::shared_ptr<F2QJGrowth> growth,
                         std::shared_ptr<F2QJPeriod> period, const PeerGroup& peerGroup, std::string viewType,
                         std::string defaultCurrency, bool currencyIsEditable) {
    // Read before the period is moved into its list below; without a period the type is empty.
    const std::string type = period ? period->periodType() : std::string();
    const std::string key = viewIdKeyForPeriodType(type, peerGroup);
    viewIds_[key] = viewId;
    growths_[key] = std::move(growth);
    // The group gets its list even when there is no period, and its place in the order only the
    // first time it is seen, which is what defaultPeriods relies on.
    auto [entry, added] = periods_.try_emplace(PeerKey{peerGroup});
    if (added) peerGroupOrder_.push_back(peerGroup);
    if (period) entry->second.push_back(std::move(period));
    if (peerGroup) peerGroups_[type].push_back(*peerGroup);
    // These three belong to the whole view, so the last call decides them.
    viewType_ = std::move(viewType);
    defaultCurrency_ = std::move(defaultCurrency);
    currencyIsEditable_ = currencyIsEditable;
}

std::optional<std::string> F2QJView::viewIdForPeriod(const F2QJPeriod& period, const PeerGroup& peerGroup) const {
    const auto find = [this](const std::string& key) -> std::optional<std::string> {
        const auto it = viewIds_.find(key);
        if (it == viewIds_.end()) return std::nullopt;
        return it->second;
    };
    // Tries the exact key, then the first group recorded for the type, then no group. With ids
    // under "Y--A" and "Y--", asking for group "B" misses "Y--B" and returns the id of "Y--A".
    if (auto id = find(viewIdKeyForPeriodType(period.periodType(), peerGroup))) return id;
    if (const auto* groups = peerGroupsForPeriod(period); groups && !groups->empty())
        if (auto id = find(viewIdKeyForPeriodType(period.periodType(), groups->front()))) return id;
    return find(viewIdKeyForPeriodType(period.periodType(), std::nullopt));
}

std::shared_ptr<F2QJGrowth> F2QJView::growthForPeriod(const F2QJPeriod& period, const PeerGroup& peerGroup) const {
    // Exact key only, so this can be null where viewIdForPeriod found an id through a fallback.
    const auto it = growths_.find(viewIdKeyForPeriodType(period.periodType(), peerGroup));
    return it == growths_.end() ? nullptr : it->second;
}

const F2QJView::Periods* F2QJView::periodsForPeerGroup(const PeerGroup& peerGroup) const {
    const auto it = periods_.find(PeerKey{peerGroup});
    // Points into this view's own table, so the result must not outlive the view.
    return it == periods_.end() ? nullptr : &it->second;
}

const F2QJView::PeerGroups* F2QJView::peerGroupsForPeriod(const F2QJPeriod& period) const {
    const auto it = peerGroups_.find(period.periodType());
    return it == peerGroups_.end() ? nullptr : &it->second;
}

const F2QJView::Periods* F2QJView::defaultPeriods() const {
    if (peerGroupOrder_.empty()) return nullptr;
    return periodsForPeerGroup(peerGroupOrder_.front());
}

std::shared_ptr<F2QJPeriod> F2QJView::periodForPeriodType(const std::string& periodType,
                                                          const PeerGroup& peerGroup) const {
    const auto* periods = periodsForPeerGroup(peerGroup);
    if (!periods) return nullptr;
    // The first match wins, and it is the view's own object rather than a copy, so changes to it
    // show in the view.
    for (const auto& period : *periods)
        if (period->periodType() == periodType) return period;
    return nullptr;
}

bool F2QJView::hasViewId(const std::string& viewId) const {
    // The map is keyed by type and group, so finding an id means scanning the values.
    return std::any_of(viewIds_.begin(), viewIds_.end(), [&](const auto& entry) { return entry.second == viewId; });
}
