/*
 * Filters the manager's visible alerts by configuration and search words and files each match into
 * a section. A full rebuild works on a copy of the settings, fills new sections aside and swaps
 * them in at the end. Between rebuilds the manager brackets single inserts and removals with a
 * begin and an end call; they are gathered into batches of one kind and reported with their rows.
 * One mutex guards settings and sections, and events are raised without holding it.
 */
#include "src/alerts/DataLayer/ManagedDataView.h"

#include <algorithm>
#include <iterator>
#include <mutex>

#include <json/value.h>

#include "src/alerts/Core/ACLog.h"
#include "src/alerts/DataLayer/PriorityOrderedSection.h"
#include "src/alerts/DataLayer/TimeOrderedSection.h"
#include "src/alerts/Utils/Json.h"
#include "src/alerts/Utils/Utils.h"

namespace DurirUzidido::DataLayer {

namespace {

// Collects string values only; member names, numbers and booleans are left out. The space after
// each value keeps neighbours from running into one word: {"a":"Buy","b":["XYZ",5]} gives "Buy XYZ
// ".
void flatten(const Json::Value& value, std::string& out) {
    if (value.isString()) {
        out += value.asString();
        out += ' ';
    } else if (value.isObject() || value.isArray()) {
        for (const auto& member : value) flatten(member, out);  // objects iterate in key order
    }
}

// A term matches anywhere inside the text, not just as a whole word: "app" is found in "snapped".
// An empty set of terms matches everything.
bool allTermsIn(const std::unordered_set<std::string>& terms, const std::string& text) {
    return std::all_of(terms.begin(), terms.end(),
                       [&text](const std::string& term) { return text.find(term) != std::string::npos; });
}

}  // namespace

// Smaller types come first and, within a type, the latest time. PlaceAlert relies on this when it
// walks the sections backwards.
bool ManagedDataView::OrderBySection::operator()(const std::shared_ptr<Section>& a, const std::shared_ptr<Section>& b) const {
    if (a->GetType() != b->GetType()) return a->GetType() < b->GetType();
    return a->GetTime() > b->GetTime();
}

// The events object is kept by reference and has to outlive the view. No sections exist until a
// configuration has been applied.
ManagedDataView::ManagedDataView(std::weak_ptr<IManager> manager, const Config& config, IEvents& events, bool initializing)
    : m_manager(std::move(manager)),
      m_initializing(initializing),
      m_scheduler(Core::BackgroundSingleScheduler::Create(("acDataView - " + config.GetDebugName()).c_str())),
      m_events(events),
      m_config(config) {}

ManagedDataView::~ManagedDataView() = default;

// The cheap tests on flags and application run before any text is searched. The terms must already
// be in lower case, as AsyncSearch stores them, because only the alert's side is lowered here.
bool ManagedDataView::AlertMatchesConfig(const Alert& alert, const Config& config,
                                         const std::unordered_set<std::string>& terms) {
    if (config.starredOnly && !alert.IsStarred()) return false;
    if (!config.showPersonal && alert.IsPersonal()) return false;
    if (!config.showSuggested && alert.IsSuggested()) return false;
    if (config.appIds.count(alert.GetAppId()) == 0) return false;
    if (terms.empty()) return true;
    const std::string& metadata = alert.GetJsonMetaData();
    // While a search is active, an alert without metadata does not match, whatever its text says.
    if (metadata.empty()) return false;
    // All terms have to be found in one place: either every one in the text, or every one in the
    // flattened metadata. The JSON is parsed only if the text falls short.
    if (allTermsIn(terms, Utils::ToLowerAscii(alert.GetText()))) return true;
    Json::Value json;
    if (!Utils::ParseJson(metadata, json)) return false;
    std::string flattened;
    flatten(json, flattened);
    return allTermsIn(terms, Utils::ToLowerAscii(std::move(flattened)));
}

// The caller holds the lock when the sections are the view's own. With no sections, during a
// pending rebuild or in a mode that has none, the alert is not placed; a rebuild goes through the
// visible alerts itself.
void ManagedDataView::PlaceAlert(Sections& sections, const AlertIterator& alert, int sectionMode) {
    if (sections.empty()) return;
    if (sectionMode == 1) {
        // Walking backwards visits the earliest slice first, so the alert lands in the first slice
        // that is not older than itself. With slices 100, 200 and 300, an alert at 150 goes to
        // 200, one at 200 also to 200, and one at 350 fits none and falls through to the type 0
        // section.
        for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
            if ((*it)->GetType() == 1 && (*it)->GetTime() >= alert->GetTime()) {
                (*it)->AddAlert(alert);
                return;
            }
        }
    }
    for (const auto& section : sections) {
        if (section->GetType() == 0) {
            section->AddAlert(alert);
            return;
        }
    }
}

// ---- Configuration.

void ManagedDataView::ScheduleApplyConfigOnBackgroundThread() {
    {
        // The old sections go before the start event, so a listener reading the view from that
        // event finds it empty. The inner scope frees the lock before the listener is called.
        std::lock_guard<CMutex> lock(m_mutex);
        m_sections.clear();
    }
    m_events.OnConfigStartProcessing();
    if (auto manager = m_manager.lock()) {
        manager->ScheduleApplyConfig(std::static_pointer_cast<ManagedDataView>(shared_from_this()), m_scheduler);
    }
}

// Returns false when cancelled, leaving the view's current sections untouched. The settings are
// copied under the lock and the rest is built without it, so readers are not held up by a long
// pass over the alerts.
bool ManagedDataView::ApplyConfig(const VisibleAlerts& visible, const std::set<long>& slices, const Core::Operation& op) {
    Config config;
    std::string searchText;
    std::unordered_set<std::string> terms;
    {
        std::lock_guard<CMutex> lock(m_mutex);
        config = m_config;
        searchText = m_searchText;
        terms = m_searchTerms;
    }
    Sections sections;
    // Any other mode creates no section, and PlaceAlert then drops every alert.
    if (config.sectionMode == 0 || config.sectionMode == 1) sections.insert(std::make_shared<TimeOrderedSection>());
    if (config.sectionMode == 1) {
        for (const long slice : slices) {
            if (op.IsCancelled()) return false;
            sections.insert(std::make_shared<PriorityOrderedSection>(slice));
        }
    }
    for (const auto& alert : visible) {
        if (op.IsCancelled()) return false;
        if (AlertMatchesConfig(*alert, config, terms)) PlaceAlert(sections, alert, config.sectionMode);
    }
    {
        std::lock_guard<CMutex> lock(m_mutex);
        // Moving the finished set in under the lock means a reader sees the previous sections or
        // the complete new ones, not a half-filled set.
        m_sections = std::move(sections);
    }
    AC_LOG_INFO("ApplyConfig completed for DataView %s, (search: '%s')", config.GetDebugName(), searchText);
    return true;
}

void ManagedDataView::OnConfigApplied() {
    // From here on batches are reported; before it, incremental changes are made without raising
    // events.
    m_configApplied = true;
    m_events.OnConfigApplied();
}

void ManagedDataView::DoInitializedStarted() {
    m_initializing = true;
    m_events.OnInitializedStarted();
}

void ManagedDataView::DoInitializedCompleted() {
    m_initializing = false;
    m_events.OnInitializedCompleted();
}

void ManagedDataView::AsyncReloadConfig() {
    ScheduleApplyConfigOnBackgroundThread();
}

void ManagedDataView::AsyncChangeConfig(bool showPersonal, bool showSuggested) {
    {
        std::lock_guard<CMutex> lock(m_mutex);
        // Unchanged flags end here, which spares a rebuild and the clearing of the sections that
        // goes with it.
        if (m_config.showPersonal == showPersonal && m_config.showSuggested == showSuggested) return;
        m_config.showPersonal = showPersonal;
        m_config.showSuggested = showSuggested;
    }
    ScheduleApplyConfigOnBackgroundThread();
}

void ManagedDataView::AsyncSearch(const std::string& rawText) {
    // Lowering the text once makes "Oil" after "oil" count as the same search and fits the lowered
    // alert text in AlertMatchesConfig.
    const std::string text = Utils::ToLowerAscii(rawText);
    bool same;
    {
        std::lock_guard<CMutex> lock(m_mutex);
        same = text == m_searchText;
        if (!same) {
            m_searchText = text;
            m_searchTerms = Utils::SplitStringIntoWords(text);
        }
    }
    if (same && !m_configApplied) return;
    ScheduleApplyConfigOnBackgroundThread();
}

IDataView::Config ManagedDataView::GetConfig() const {
    std::lock_guard<CMutex> lock(m_mutex);
    return m_config;
}

unsigned long ManagedDataView::GetSectionCount() const {
    std::lock_guard<CMutex> lock(m_mutex);
    return m_sections.size();
}

// The returned pointer keeps the section object alive even if a rebuild replaces the set
// afterwards. An index past the end gives null.
std::shared_ptr<Section> ManagedDataView::GetSection(unsigned long index) const {
    std::lock_guard<CMutex> lock(m_mutex);
    if (index >= m_sections.size()) return nullptr;
    return *std::next(m_sections.begin(), static_cast<long>(index));
}

bool ManagedDataView::IsInitializing() const {
    return m_initializing;
}

void ManagedDataView::InteractedWithAlert(Alert& alert) {
    if (auto manager = m_manager.lock()) {
        manager->InteractedWithAlert(std::static_pointer_cast<ManagedDataView>(shared_from_this()), alert);
    }
}

void ManagedDataView::BookmarkAlert(Alert& alert, bool starred) {
    if (auto manager = m_manager.lock()) {
        manager->BookmarkAlert(std::static_pointer_cast<ManagedDataView>(shared_from_this()), alert, starred);
    }
}

// ---- Incremental updates.

void ManagedDataView::BeginIncrementalUpdates() {
    m_batchCount = 0;
    m_earliestViewedTime = GetEarliestViewedTime();
    m_newAlertsCount = 0;
}

// Returns whether the alert passes the filters, not whether it is in a section yet, since it may
// wait in the pending batch.
bool ManagedDataView::InsertAlert(const AlertIterator& alert) {
    {
        std::lock_guard<CMutex> lock(m_mutex);
        if (!AlertMatchesConfig(*alert, m_config, m_searchTerms)) return false;
    }
    // A batch holds inserts or removals, not both, so pending removals are flushed first. Their
    // new-alert count went out with that flush, hence the reset.
    if (!m_pendingRemoves.empty()) {
        EndIncrementalUpdatesBatch();
        m_newAlertsCount = 0;
    }
    // After three reported batches, changes go straight into the sections and a single full
    // refresh follows. Insert A, remove B, insert C, remove D: the flushes of A, B and C bring the
    // count to 3, D is removed directly, and the end call raises OnAllAlertsUpdated.
    if (m_batchCount < 3) {
        m_pendingInserts.insert(alert);
    } else {
        InsertAlertDirect(alert);
    }
    return true;
}

// The alert may only be queued here and is read again at the flush, so its iterator must stay
// valid until EndIncrementalUpdates has returned. The filters are not checked: an alert in no
// section simply yields no row.
void ManagedDataView::RemoveAlert(const AlertIterator& alert) {
    if (!m_pendingInserts.empty()) {
        EndIncrementalUpdatesBatch();
        m_newAlertsCount = 0;
    }
    if (m_batchCount < 3) {
        m_pendingRemoves.insert(alert);
    } else {
        RemoveAlertDirect(alert);
    }
}

void ManagedDataView::EndIncrementalUpdates() {
    EndIncrementalUpdatesBatch();
    // The last flush above can itself raise the count to 3, in which case the refresh follows that
    // batch's own event.
    if (m_batchCount > 2) {
        m_events.OnAllAlertsUpdated();
        m_events.OnNewAlerts(m_newAlertsCount);
    }
}

// Needs the lock held by the caller. The index counts sections in set order, the same numbering
// that GetSection uses.
bool ManagedDataView::FindRow(const AlertIterator& alert, AffectedAlertInfo& info) const {
    int index = 0;
    for (const auto& section : m_sections) {
        unsigned long row = 0;
        if (section->FindRowForAlert(alert, row)) {
            info = {index, row};
            return true;
        }
        ++index;
    }
    return false;
}

void ManagedDataView::EndIncrementalUpdatesBatch() {
    m_insertedRows.clear();
    m_removedRows.clear();
    {
        std::lock_guard<CMutex> lock(m_mutex);
        // All rows are looked up before anything is removed, so they are positions in the old
        // list. With A to D in rows 0 to 3, removing B and C reports rows 1 and 2, not 1 and 1.
        for (const auto& alert : m_pendingRemoves) {
            AffectedAlertInfo info;
            if (FindRow(alert, info)) m_removedRows.push_back(info);
        }
    }
    // The direct calls run outside the lock because they take it themselves and may ask the
    // manager for viewed times.
    for (const auto& alert : m_pendingRemoves) RemoveAlertDirect(alert);
    for (const auto& alert : m_pendingInserts) InsertAlertDirect(alert);
    {
        std::lock_guard<CMutex> lock(m_mutex);
        // Inserted rows are looked up once all inserts are in, so they are final positions and not
        // shifted by later inserts of the batch.
        for (const auto& alert : m_pendingInserts) {
            AffectedAlertInfo info;
            if (FindRow(alert, info)) m_insertedRows.push_back(info);
        }
    }
    // A batch whose alerts were found in no section raises no event and is not counted.
    if (m_configApplied && (!m_removedRows.empty() || !m_insertedRows.empty())) {
        m_events.OnAlertsUpdated(m_removedRows, m_pendingRemoves, m_insertedRows, m_pendingInserts);
        m_events.OnNewAlerts(m_newAlertsCount);
        ++m_batchCount;
    }
    m_pendingInserts.clear();
    m_pendingRemoves.clear();
}

void ManagedDataView::InsertAlertDirect(const AlertIterator& alert) {
    // Updated alerts do not count as new, and with a viewed time of 0 nothing does.
    if (m_earliestViewedTime > 0 && alert->GetTime() > m_earliestViewedTime && alert->IsNewAlert()) ++m_newAlertsCount;
    {
        std::lock_guard<CMutex> lock(m_mutex);
        PlaceAlert(m_sections, alert, m_config.sectionMode);
    }
    // The marker is the earliest alert past the viewed time, kept as a copy so that it does not
    // depend on the stored one. With a viewed time of 100 and a marker at 180, an insert at 150
    // moves it and one at 200 does not.
    if (!m_firstNewAlert) {
        if (m_earliestViewedTime > 0 && m_earliestViewedTime < alert->GetTime()) {
            m_firstNewAlert = std::make_shared<Alert>(*alert);
        }
    } else if (m_earliestViewedTime > 0 && alert->GetTime() > GetEarliestViewedTime() &&
               alert->GetTime() < m_firstNewAlert->GetTime()) {
        m_firstNewAlert = std::make_shared<Alert>(*alert);
    }
}

void ManagedDataView::RemoveAlertDirect(const AlertIterator& alert) {
    {
        std::lock_guard<CMutex> lock(m_mutex);
        for (const auto& section : m_sections) section->EraseAlert(alert);
    }
    // The new marker is searched for after the erase; before it, the search could pick the removed
    // alert again.
    if (m_firstNewAlert && m_firstNewAlert->IsSameAlert(*alert)) m_firstNewAlert = CalcFirstNewAlert();
}

// ---- New alerts.

long ManagedDataView::GetEarliestViewedTime() const {
    auto manager = m_manager.lock();
    if (!manager) return 0;
    std::set<AppQueue::AppId> apps;
    {
        std::lock_guard<CMutex> lock(m_mutex);
        apps = m_config.appIds;
    }
    long earliest = 0;
    for (const auto app : apps) {
        const long time = manager->GetLastViewedAppTime(app);
        if (time > 0 && (earliest == 0 || time < earliest)) earliest = time;
    }
    return earliest;
}

std::shared_ptr<Alert> ManagedDataView::CalcFirstNewAlert() const {
    // Read before locking, since this call takes the lock itself and goes to the manager.
    const long t0 = GetEarliestViewedTime();
    std::lock_guard<CMutex> lock(m_mutex);
    if (t0 <= 0 || m_sections.empty()) return nullptr;
    const Alert* best = nullptr;
    for (const auto& section : m_sections) {
        for (unsigned long row = 0; row < section->GetAlertCount(); ++row) {
            const Alert& alert = section->GetAlertByIndex(row);
            // On equal times the alert visited last wins, because the comparison includes
            // equality.
            if (alert.GetTime() > t0 && (!best || alert.GetTime() <= best->GetTime())) best = &alert;
        }
    }
    return best ? std::make_shared<Alert>(*best) : nullptr;
}

int ManagedDataView::GetNewAlertCount() const {
    std::set<AppQueue::AppId> apps;
    {
        std::lock_guard<CMutex> lock(m_mutex);
        apps = m_config.appIds;
    }
    // With several applications the manager's total is returned rather than a count of this view's
    // rows.
    if (apps.size() > 1) {
        auto manager = m_manager.lock();
        return manager ? manager->GetTotalNewAlertsCount() : 0;
    }
    const long t0 = GetEarliestViewedTime();
    if (t0 <= 0) return 0;
    int count = 0;
    std::lock_guard<CMutex> lock(m_mutex);
    for (const auto& section : m_sections) {
        for (unsigned long row = 0; row < section->GetAlertCount(); ++row) {
            // Only the time is compared, so an updated alert counts here, unlike in the running
            // count of InsertAlertDirect.
            if (section->GetAlertByIndex(row).GetTime() > t0) ++count;
        }
    }
    return count;
}

unsigned long ManagedDataView::GetTotalAlertCount() const {
    std::lock_guard<CMutex> lock(m_mutex);
    unsigned long total = 0;
    for (const auto& section : m_sections) total += section->GetAlertCount();
    return total;
}

bool ManagedDataView::IsFirstNewAlert(const Alert& alert) const {
    // Compared by alert id, since the marker is a copy and has another address than the stored
    // alert.
    return m_firstNewAlert && m_firstNewAlert->IsSameAlert(alert);
}

void ManagedDataView::AsyncAppShown() {
    m_firstNewAlert.reset();
    Config config = GetConfig();
    // In the sliced mode each showing asks for new slices before it schedules the rebuild that
    // turns slices into sections; the other modes rebuild only if no configuration was ever
    // applied.
    if (config.sectionMode == 1) {
        if (auto manager = m_manager.lock()) {
            for (const auto app : config.appIds) manager->CreateSliceOnAppShown(app);
        }
        ScheduleApplyConfigOnBackgroundThread();
    } else if (!m_configApplied) {
        ScheduleApplyConfigOnBackgroundThread();
    }
    if (m_configApplied) m_firstNewAlert = CalcFirstNewAlert();
}

void ManagedDataView::AsyncAppHidden() {
    m_firstNewAlert.reset();
    // The sections' alerts live in the manager's store: once the manager is gone (a screen that
    // outlives it) there is nothing to read or record.
    const auto owner = m_manager.lock();
    if (!owner) return;
    long t = 0;
    std::set<AppQueue::AppId> apps;
    {
        std::lock_guard<CMutex> lock(m_mutex);
        // Only the first row of the first section is read. If that section is missing or empty, t
        // stays 0 and the manager is called with 0.
        if (!m_sections.empty() && (*m_sections.begin())->GetAlertCount() > 0) {
            t = (*m_sections.begin())->GetAlertByIndex(0).GetTime();
        }
        apps = m_config.appIds;
    }
    // The manager is called without the view's lock: a configuration holds the manager's data lock
    // and then takes the view's, so the other order here could deadlock with it.
    for (const auto app : apps) owner->UpdateLastViewedAppTime(app, t);
}

}  // namespace DurirUzidido::DataLayer
