/*
 * Holds the state behind the coverage monitor and the company developments: known companies, user
 * groups, the selected group and period, and the row and column limits. Refresh calls go out
 * through the service; its replies come back through the didGet and didNotGet methods, which
 * update the state or pass the result to one of three delegates on the main queue.
 * m_companiesMutex guards what replies bring in, m_stateMutex guards the selection, the limits and
 * the delegates, and no method holds both at once. The selection is read from the preferences at
 * creation.
 */
#include "src/markets/IBCM/F2IBCMCore.h"

#include <cctype>
#include <climits>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/dataservices/Request/F2DataRequester.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefPreferenceKeyPair.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/markets/IBCM/F2IBCMCoreService.h"
#include "src/markets/IBCM/F2IBCMEventModel.h"

using platform::Value;

namespace {

// Null when `object` is no dictionary or lacks the key, so callers can skip malformed entries. The
// result is a pointer, not a copy: use it while `object` is alive.
const std::string* ibcmTextMember(const Value& object, const char* key) {
    const auto* value = object.isDictionary() ? object.find(key) : nullptr;
    return value ? value->string() : nullptr;
}

KXATarvoPrefPreferenceKeyPair ibcmPreferenceKey(const char* name) { return KXATarvoPrefPreferenceKeyPair::keyWithKey(name, true); }

}  // namespace

// The service needs a shared pointer to the core as its delegate, which a constructor cannot
// supply, so it is attached here after make_shared. Preferences are loaded before the core is
// returned, so the caller's first refreshCoverageMonitor already uses the saved selection.
std::shared_ptr<F2IBCMCore> F2IBCMCore::create(std::shared_ptr<F2DataRequester> requester, F2MarketViewDataMaker maker,
                                               std::weak_ptr<KXATarvoPrefManager> preferences) {
    auto core = std::make_shared<F2IBCMCore>(std::move(preferences));
    core->m_service = F2IBCMCoreService::create(std::move(requester), std::move(maker),
                                                std::static_pointer_cast<F2IBCMCoreServiceDelegate>(core));
    core->loadPreferences();
    return core;
}

F2IBCMCore::F2IBCMCore(std::weak_ptr<KXATarvoPrefManager> preferences) : m_preferences(std::move(preferences)) {}

F2IBCMCore::~F2IBCMCore() = default;

// Takes a pointer to the delegate member, not the delegate itself, so the delegate is looked up
// when the block runs: one replaced or destroyed in the meantime is not called. The weak reference
// keeps a queued block from prolonging the core's life.
template <class Delegate, class Call>
void F2IBCMCore::postTo(std::weak_ptr<Delegate> F2IBCMCore::*member, Call call) {
    std::weak_ptr<F2IBCMCore> weak = weak_from_this();
    platform::dispatch::Queue::main()->async([weak, member, call = std::move(call)] {
        const auto self = weak.lock();
        if (!self) return;
        std::shared_ptr<Delegate> delegate;
        {
            std::lock_guard lock(self->m_stateMutex);
            delegate = ((*self).*member).lock();
        }
        // Called after the lock is released, because a delegate may call back into currentGroup()
        // or a setter, which take m_stateMutex themselves. The local shared pointer keeps the
        // delegate alive during the call.
        if (delegate) call(*delegate);
    });
}

void F2IBCMCore::setPresenceDelegate(std::weak_ptr<F2IBCMCorePresenceDelegate> delegate) {
    std::lock_guard lock(m_stateMutex);
    m_presenceDelegate = std::move(delegate);
}

void F2IBCMCore::setCoverageMonitorDelegate(std::weak_ptr<F2IBCMCoreCoverageMonitorDelegate> delegate) {
    std::lock_guard lock(m_stateMutex);
    m_coverageMonitorDelegate = std::move(delegate);
}

void F2IBCMCore::setCompanyDevelopmentsDelegate(std::weak_ptr<F2IBCMCoreCompanyDevelopmentsDelegate> delegate) {
    std::lock_guard lock(m_stateMutex);
    m_companyDevelopmentsDelegate = std::move(delegate);
}

// Like the other refresh calls, does nothing on a core that was constructed directly and so has no
// service.
void F2IBCMCore::refreshPresenceStatus() {
    if (m_service) m_service->requestCompanies();
}

void F2IBCMCore::refreshUserGroups() {
    if (m_service) m_service->requestUserGroups();
}

void F2IBCMCore::refreshCoverageMonitor() {
    if (m_service) m_service->requestCoverageMonitorForPeriod(currentPeriod(), currentGroup());
}

void F2IBCMCore::refreshDevelopmentsForSecurity(const std::string& uniqueId) {
    if (m_service) m_service->refreshDevelopmentsForSecurity(uniqueId);
}

bool F2IBCMCore::hasCompanies() const {
    std::lock_guard lock(m_companiesMutex);
    return !m_companies.empty();
}

// False for every id until the first company reply has filled the lookup, so a false here can also
// mean "not known yet".
bool F2IBCMCore::mayHaveDevelopmentsForSecurity(const std::optional<std::string>& uniqueId) const {
    if (!uniqueId) return false;
    std::lock_guard lock(m_companiesMutex);
    return m_companies.count(*uniqueId) != 0;
}

std::string F2IBCMCore::currentGroup() const {
    std::lock_guard lock(m_stateMutex);
    return m_currentGroup;
}

// currentGroup() has released m_stateMutex before toGroupName takes m_companiesMutex, which keeps
// the two locks from nesting.
std::string F2IBCMCore::currentGroupName() const { return toGroupName(currentGroup()); }

std::int32_t F2IBCMCore::currentPeriod() const {
    std::lock_guard lock(m_stateMutex);
    return m_currentPeriod;
}

std::string F2IBCMCore::currentPeriodName() const { return toPeriodName(currentPeriod()); }

// A non-persistent change lasts only as long as this object; the saved group stays as it was. The
// inner scope ends the lock before the preferences are called.
void F2IBCMCore::setCurrentGroup(const std::string& group, bool persistent) {
    {
        std::lock_guard lock(m_stateMutex);
        m_currentGroup = group;
    }
    if (!persistent) return;
    if (const auto preferences = m_preferences.lock()) preferences->setValueForKey(ibcmPreferenceKey(kIBCMGridPrefKeyGroup), group, true);
}

// Always saved, as text that loadPreferences can parse back: 2 is stored as "2". The value is not
// checked against periods(); one outside the table is kept and named "Unknown".
void F2IBCMCore::setCurrentPeriod(std::int32_t period) {
    {
        std::lock_guard lock(m_stateMutex);
        m_currentPeriod = period;
    }
    if (const auto preferences = m_preferences.lock())
        preferences->setValueForKey(ibcmPreferenceKey(kIBCMGridPrefKeyPeriod), std::to_string(period), true);
}

std::vector<F2IBCMCore::Group> F2IBCMCore::groups() const {
    std::lock_guard lock(m_companiesMutex);
    return m_groups;
}

// The ids are also what is saved in the preferences, so renumbering an entry would change the
// meaning of selections already stored.
const std::vector<F2IBCMCore::Period>& F2IBCMCore::periods() {
    static const std::vector<Period> kPeriods = {{0, "Today"}, {1, "1 Day"}, {2, "1 Week"}, {3, "1 Month"}};
    return kPeriods;
}

std::optional<std::string> F2IBCMCore::coverageMonitorPrambleLid() const {
    std::lock_guard lock(m_companiesMutex);
    return m_prambleLid;
}

void F2IBCMCore::setCoverageMonitorDataLimitsWithRows(std::uint32_t rows, std::uint32_t columns) {
    std::lock_guard lock(m_stateMutex);
    m_dataRowLimit = rows;
    m_columnLimit = columns;
}

std::uint32_t F2IBCMCore::coverageMonitorDataLimitDataRows() const {
    std::lock_guard lock(m_stateMutex);
    return m_dataRowLimit;
}

std::uint32_t F2IBCMCore::coverageMonitorDataLimitColumns() const {
    std::lock_guard lock(m_stateMutex);
    return m_columnLimit;
}

// Reads optional white space, a sign and digits, and ignores whatever follows: " -12x" gives -12.
// Text without leading digits gives 0, not nullopt; only out-of-range numbers give nullopt.
std::optional<std::int32_t> F2IBCMCore::periodFromText(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Stops at the first value above 2147483648, long before another digit could overflow long
        // long; the range check below rejects it with either sign.
        if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturated either way
    }
    if (negative) value = -value;
    // Both limits are excluded as well: "2147483646" is accepted, "2147483647" is not.
    if (value <= INT_MIN || value >= INT_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Reads and parses before taking the lock. A missing entry or an out-of-range period leaves the
// member's present value, while an empty saved group is taken over as it is.
void F2IBCMCore::loadPreferences() {
    const auto preferences = m_preferences.lock();
    if (!preferences) return;
    const auto group = preferences->valueForPrefKey(ibcmPreferenceKey(kIBCMGridPrefKeyGroup));
    const auto period = preferences->valueForPrefKey(ibcmPreferenceKey(kIBCMGridPrefKeyPeriod));
    const auto parsed = period ? periodFromText(*period) : std::nullopt;
    std::lock_guard lock(m_stateMutex);
    if (group) m_currentGroup = *group;
    if (parsed) m_currentPeriod = *parsed;
}

// A saved group reads "Unknown" until didGetUserGroups has delivered its name. Takes
// m_companiesMutex, so it must not be called with that lock held.
std::string F2IBCMCore::toGroupName(const std::optional<std::string>& group) const {
    if (!group) return "Unknown";
    if (group->empty()) return "None";
    std::lock_guard lock(m_companiesMutex);
    const auto it = m_groupNames.find(*group);
    return it == m_groupNames.end() ? std::string("Unknown") : it->second;
}

std::string F2IBCMCore::toPeriodName(std::int32_t period) {
    for (const auto& entry : periods())
        if (entry.id == period) return entry.name;
    return "Unknown";
}

// Companies without a text companyID are left out; if an id occurs twice, the later entry wins.
std::map<std::string, Value> F2IBCMCore::companiesLookup(const Value::Array& companies) {
    std::map<std::string, Value> lookup;
    for (const auto& company : companies)
        if (const auto* id = ibcmTextMember(company, "companyID")) lookup[*id] = company;
    return lookup;
}

// Keeps the order of the reply and any duplicates. An entry lacking either text is dropped.
std::vector<F2IBCMCore::Group> F2IBCMCore::userGroups(const Value::Array& groups) {
    std::vector<Group> entries;
    for (const auto& group : groups) {
        const auto* name = ibcmTextMember(group, "name");
        const auto* id = ibcmTextMember(group, "ApplicableFieldForGrouping");
        if (name && id) entries.push_back(Group{*id, *name});
    }
    return entries;
}

// The lookup is built outside the lock and swapped in whole, so readers see the old set or the new
// one, never a mixture. The delegate is told only after the swap.
void F2IBCMCore::didGetCompanies(const Value::Array& companies) {
    auto lookup = companiesLookup(companies);
    {
        std::lock_guard lock(m_companiesMutex);
        m_companies = std::move(lookup);
    }
    postTo(&F2IBCMCore::m_presenceDelegate, [](F2IBCMCorePresenceDelegate& delegate) { delegate.didGetPresenceStatusForCoverageMonitor(); });
}

void F2IBCMCore::didGetUserGroups(const Value::Array& groups) {
    auto entries = userGroups(groups);
    std::map<std::string, std::string> names;
    for (const auto& entry : entries) names[entry.id] = entry.name;
    {
        // List and names are replaced under one lock so that they always stem from the same reply.
        std::lock_guard lock(m_companiesMutex);
        m_groups = std::move(entries);
        m_groupNames = std::move(names);
    }
    postTo(&F2IBCMCore::m_coverageMonitorDelegate, [](F2IBCMCoreCoverageMonitorDelegate& delegate) { delegate.didGetUserGroups(); });
}

void F2IBCMCore::didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, std::int32_t period, const std::string& group,
                                           platform::Date requestDate) {
    // Drops a reply the selection has moved past: if period 1 was requested and the user has since
    // chosen 2, the data for 1 is not delivered. The check is made on arrival, not when the posted
    // block runs.
    if (period != currentPeriod() || group != currentGroup()) return;
    postTo(&F2IBCMCore::m_coverageMonitorDelegate,
           [data, requestDate](F2IBCMCoreCoverageMonitorDelegate& delegate) { delegate.didGetCoverageMonitorData(data, requestDate); });
}

// Posts no notice; the value is there for whoever next asks coverageMonitorPrambleLid().
void F2IBCMCore::didGetCoverageMonitorPrambleLid(const std::string& prambleLid) {
    std::lock_guard lock(m_companiesMutex);
    m_prambleLid = prambleLid;
}

// Carries no period or group, so unlike a data reply it is passed on whatever the current
// selection is.
void F2IBCMCore::didNotGetCoverageMonitorData() {
    postTo(&F2IBCMCore::m_coverageMonitorDelegate, [](F2IBCMCoreCoverageMonitorDelegate& delegate) { delegate.didNotGetCoverageMonitorData(); });
}

// Transport failures and missing offline data are not logged; other failures are. No delegate is
// called from here.
void F2IBCMCore::didEncounterError(const std::string& message, int failCode) {
    if (failCode == F2DataRequester::FailCodeTransport || failCode == F2DataRequester::FailCodeNoOfflineData) return;
    KXLOG_WARN(KXConsoleCategory::IBCM, "Error: %@", message.c_str());
}

// The models are built before posting and shared as const, so the main queue only hands them over.
// uniqueId travels along to tell the delegate which company the list belongs to.
void F2IBCMCore::didGetDevelopments(const Value::Array& events, const std::string& uniqueId) {
    std::vector<std::shared_ptr<const F2IBCMEventModel>> developments;
    developments.reserve(events.size());
    for (const auto& event : events) developments.push_back(std::make_shared<const F2IBCMEventModel>(event));
    postTo(&F2IBCMCore::m_companyDevelopmentsDelegate,
           [developments = std::move(developments), uniqueId](F2IBCMCoreCompanyDevelopmentsDelegate& delegate) {
               delegate.didGetDevelopments(developments, uniqueId);
           });
}

void F2IBCMCore::didNotGetDevelopments(const std::string& uniqueId) {
    postTo(&F2IBCMCore::m_companyDevelopmentsDelegate,
           [uniqueId](F2IBCMCoreCompanyDevelopmentsDelegate& delegate) { delegate.didNotGetDevelopments(uniqueId); });
}
