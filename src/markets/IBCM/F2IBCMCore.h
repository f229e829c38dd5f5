#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/markets/IBCM/F2IBCMCoreDelegates.h"
#include "src/markets/IBCM/F2IBCMCorePresence.h"
#include "src/markets/IBCM/F2IBCMCoreServiceDelegate.h"
#include "src/markets/MarketData/F2MarketViewDataMaker.h"

class F2DataRequester;
class F2IBCMCoreService;
class KXATarvoPrefManager;

// The coverage monitor's model: whether the user covers companies (the companies reply lists at
// least one with a "companyID"), the user's groups, the chosen period (0 "Today" … 3 "1 Month")
// and grouping ("" for none, kept in the synced preferences, device-specific), the covered
// companies' news list id and optional grid limits. Every screen or widget makes its own; every
// delegate call reaches the main thread; delegates are weak. docs/markets.md.
class F2IBCMCore : public F2IBCMCorePresence, public F2IBCMCoreServiceDelegate, public std::enable_shared_from_this<F2IBCMCore> {
public:
    static constexpr const char* kIBCMGridPrefKeyGroup = "IBCM-GRID-PREF-KEY-GROUP";
    static constexpr const char* kIBCMGridPrefKeyPeriod = "IBCM-GRID-PREF-KEY-PERIOD";

    struct Period {
        std::int32_t id;
        std::string name;
    };
    struct Group {
        std::string id;
        std::string name;
    };

    static std::shared_ptr<F2IBCMCore> create(std::shared_ptr<F2DataRequester> requester, F2MarketViewDataMaker maker,
                                              std::weak_ptr<KXATarvoPrefManager> preferences);
    F2IBCMCore(std::weak_ptr<KXATarvoPrefManager> preferences);
    ~F2IBCMCore() override;

    // F2IBCMCorePresence.
    bool hasCoverageMonitor() const override { return hasCompanies(); }
    void refreshPresenceStatus() override;
    void setPresenceDelegate(std::weak_ptr<F2IBCMCorePresenceDelegate> delegate) override;

    void setCoverageMonitorDelegate(std::weak_ptr<F2IBCMCoreCoverageMonitorDelegate> delegate);
    void setCompanyDevelopmentsDelegate(std::weak_ptr<F2IBCMCoreCompanyDevelopmentsDelegate> delegate);

    void refreshUserGroups();
    void refreshCoverageMonitor();
    void refreshDevelopmentsForSecurity(const std::string& uniqueId);

    bool hasCompanies() const;
    bool mayHaveDevelopmentsForSecurity(const std::optional<std::string>& uniqueId) const;

    std::string currentGroup() const;
    std::string currentGroupName() const;
    std::int32_t currentPeriod() const;
    std::string currentPeriodName() const;
    void setCurrentGroup(const std::string& group, bool persistent);
    void setCurrentPeriod(std::int32_t period);
    std::vector<Group> groups() const;
    static const std::vector<Period>& periods();
    std::optional<std::string> coverageMonitorPrambleLid() const;

    void setCoverageMonitorDataLimitsWithRows(std::uint32_t rows, std::uint32_t columns);
    std::uint32_t coverageMonitorDataLimitDataRows() const override;
    std::uint32_t coverageMonitorDataLimitColumns() const override;

    // Takes the stored group and period.
    void loadPreferences();
    static std::string defaultCoverageMonitorGroup() { return {}; }
    static std::int32_t defaultCoverageMonitorPeriod() { return 0; }
    // "None" for "", the group's name, else "Unknown" (also for none).
    std::string toGroupName(const std::optional<std::string>& group) const;
    static std::string toPeriodName(std::int32_t period);
    // A stored period text read as a decimal integer (leading blanks and a sign allowed, stopping
    // at the first other character, saturating at the 32-bit ends); none at either end.
    static std::optional<std::int32_t> periodFromText(const std::string& text);

    const std::shared_ptr<F2IBCMCoreService>& service() const { return m_service; }

    // The companies reply as a lookup by "companyID" (objects without one skipped, a later
    // duplicate replacing an earlier one), and the groups that have both a name and a field.
    static std::map<std::string, platform::Value> companiesLookup(const platform::Value::Array& companies);
    static std::vector<Group> userGroups(const platform::Value::Array& groups);

    // F2IBCMCoreServiceDelegate (any thread).
    void didGetCompanies(const platform::Value::Array& companies) override;
    void didGetUserGroups(const platform::Value::Array& groups) override;
    void didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, std::int32_t period, const std::string& group,
                                   platform::Date requestDate) override;
    void didGetCoverageMonitorPrambleLid(const std::string& prambleLid) override;
    void didNotGetCoverageMonitorData() override;
    void didEncounterError(const std::string& message, int failCode) override;
    void didGetDevelopments(const platform::Value::Array& events, const std::string& uniqueId) override;
    void didNotGetDevelopments(const std::string& uniqueId) override;

private:
    template <class Delegate, class Call>
    void postTo(std::weak_ptr<Delegate> F2IBCMCore::*member, Call call);

    std::weak_ptr<KXATarvoPrefManager> m_preferences;
    std::shared_ptr<F2IBCMCoreService> m_service;

    mutable std::mutex m_stateMutex;  // guards the group, period, limits and delegates
    std::string m_currentGroup;
    std::int32_t m_currentPeriod = 0;
    std::uint32_t m_dataRowLimit = 0;
    std::uint32_t m_columnLimit = 0;
    std::weak_ptr<F2IBCMCorePresenceDelegate> m_presenceDelegate;
    std::weak_ptr<F2IBCMCoreCoverageMonitorDelegate> m_coverageMonitorDelegate;
    std::weak_ptr<F2IBCMCoreCompanyDevelopmentsDelegate> m_companyDevelopmentsDelegate;

    mutable std::mutex m_companiesMutex;  // guards the lookups and the news list id
    std::map<std::string, platform::Value> m_companies;
    std::vector<Group> m_groups;
    std::map<std::string, std::string> m_groupNames;
    std::optional<std::string> m_prambleLid;
};
