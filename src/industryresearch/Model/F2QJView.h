#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2QJGrowth;
class F2QJPeriod;

// The data-grid views of one layout element (or of one overview grid), indexed by period type and
// peer group, with their growth choices, column overrides and currency.
class F2QJView {
public:
    using Periods = std::vector<std::shared_ptr<F2QJPeriod>>;
    using PeerGroups = std::vector<std::string>;
    using ColumnOverride = std::map<std::string, std::string>;  // "title", "type", "value"
    using Growths = std::map<std::string, std::shared_ptr<F2QJGrowth>>;
    using PeerGroup = std::optional<std::string>;

    static std::shared_ptr<F2QJView> create() { return std::make_shared<F2QJView>(); }

    // "T--P", or "T--" without a peer group.
    static std::string viewIdKeyForPeriodType(const std::string& periodType, const PeerGroup& peerGroup);

    void addViewId(const std::string& viewId, std::shared_ptr<F2QJGrowth> growth, std::shared_ptr<F2QJPeriod> period,
                   const PeerGroup& peerGroup, std::string viewType, std::string defaultCurrency,
                   bool currencyIsEditable);

    // The id of the period's type and peer group; else that of the period type's first peer
    // group; else that of the period type alone.
    std::optional<std::string> viewIdForPeriod(const F2QJPeriod& period, const PeerGroup& peerGroup) const;
    std::shared_ptr<F2QJGrowth> growthForPeriod(const F2QJPeriod& period, const PeerGroup& peerGroup) const;
    const Periods* periodsForPeerGroup(const PeerGroup& peerGroup) const;
    const PeerGroups* peerGroupsForPeriod(const F2QJPeriod& period) const;
    // The periods of the first peer group added; none without views.
    const Periods* defaultPeriods() const;
    std::shared_ptr<F2QJPeriod> periodForPeriodType(const std::string& periodType, const PeerGroup& peerGroup) const;
    bool hasViewId(const std::string& viewId) const;
    bool hasViews() const { return !viewIds_.empty(); }
    // A real-time view ("RV", case kept) refreshes by itself.
    bool isRealTime() const { return viewType_ && *viewType_ == "RV"; }

    const std::optional<std::string>& viewType() const { return viewType_; }
    void setViewType(std::optional<std::string> v) { viewType_ = std::move(v); }
    const std::vector<ColumnOverride>& columnOverrides() const { return columnOverrides_; }
    void setColumnOverrides(std::vector<ColumnOverride> v) { columnOverrides_ = std::move(v); }
    const std::string& defaultCurrency() const { return defaultCurrency_; }
    void setDefaultCurrency(std::string v) { defaultCurrency_ = std::move(v); }
    bool currencyIsEditable() const { return currencyIsEditable_; }
    void setCurrencyIsEditable(bool v) { currencyIsEditable_ = v; }
    const Growths& growths() const { return growths_; }
    void setGrowths(Growths v) { growths_ = std::move(v); }

private:
    // Periods by peer group, the absent peer group being a key of its own.
    struct PeerKey {
        PeerGroup value;
        bool operator<(const PeerKey& other) const { return value < other.value; }
    };
    std::map<PeerKey, Periods> periods_;
    std::vector<PeerGroup> peerGroupOrder_;  // the order peer groups were first added
    std::map<std::string, PeerGroups> peerGroups_;
    std::map<std::string, std::string> viewIds_;
    Growths growths_;
    std::vector<ColumnOverride> columnOverrides_;
    bool currencyIsEditable_ = false;
    std::string defaultCurrency_;
    std::optional<std::string> viewType_;
};
