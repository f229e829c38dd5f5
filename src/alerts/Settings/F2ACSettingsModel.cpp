/*
 * Reads alert settings from text preferences into cached values, writes edits back as text, and
 * tells listeners through notifications or observed rule counts. Pending view options stay apart
 * from the cached ones until a commit, while push options are parsed once for an application and
 * reused until a preference change drops them. Definitions take another path: a refresh opens a
 * request group and sends a request for each chosen application, and the setters turn parsed
 * definitions into display rows and swap the cached list. Index 0, 1 or 2 picks the application
 * throughout.
 */
#include "src/alerts/Settings/F2ACSettingsModel.h"

#include <cstdlib>

#include <json/value.h>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/alerts/Server/ACRequest.h"
#include "src/alerts/Server/ACTransactionManager.h"
#include "src/alerts/Server/Parsing/AlrtAlertDefinition.h"
#include "src/alerts/Server/Parsing/ApplicationType.h"
#include "src/alerts/Server/Parsing/EcoAlertDefinition.h"
#include "src/alerts/Server/Parsing/NlrtAlertDefinition.h"
#include "src/alerts/Server/Parsing/Service.h"
#include "src/alerts/Settings/ACRequestGetAlertDefinitions.h"
#include "src/alerts/Settings/ACRequestGroup.h"
#include "src/alerts/Settings/F2ACSettingsModelAlertDefinition.h"
#include "src/alerts/Settings/F2ACSettingsModelAppPushOptions.h"
#include "src/alerts/Settings/ServerRequesterGetAlertDefinitions.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/alerts/Utils/F2AlertsMetricsSink.h"
#include "src/alerts/Utils/Json.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"

const char* const F2ACSettingsModelPersonalChanged = "F2ACSettingsModelPersonalChanged";
const char* const F2ACSettingsModelSuggestedChanged = "F2ACSettingsModelSuggestedChanged";
const char* const F2ACSettingsModelFlowLevelChanged = "F2ACSettingsModelFlowLevelChanged";
const char* const F2ACSettingsModelAlertDefinitionsUpdated = "F2ACSettingsModelAlertDefinitionsUpdated";
const char* const ACSelectedCategory = "ACSelectedCategory";
const char* const ACLastViewedDates = "ACLastViewedDates";

namespace {

// The three tables here run in parallel: index 0 is ALRT, 1 is NLRT and 2 is ECO. The same index
// is used for m_enabledCounts, m_definitions, m_pushOptions and the request types, so a new order
// must be applied to all of them together.
const char* const kFilters[3] = {F2ACSettingsModel::kAlrtFilter, F2ACSettingsModel::kNlrtFilter,
                                 F2ACSettingsModel::kEcoFilter};
const char* const kAppNames[3] = {"ALRT", "NLRT", "ECO"};
const char* const kCountKeys[3] = {"enabledALRTRulesCount", "enabledNLRTRulesCount", "enabledECORulesCount"};

// The preference manager is addressed with a dictionary rather than a plain name: the preference
// name is the key and its value is true.
platform::Value keyDict(const std::string& name) {
    return platform::Value::dictionary({{name, platform::Value(true)}});
}

// The truth value of a text: after blanks and a sign, "Y", "y", "T", "t" or a non-zero digit.
bool truthOf(const std::string& text) {
    // For example, " -007" skips the blank, the sign and both zeros, then stops at '7' and is
    // true. "0", "false" and an empty text are false, and "true" is true through its first letter
    // alone.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// The separator goes between parts only, so an empty list gives an empty text and {"A", "B"} with
// " ," gives "A ,B".
std::string join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// Needs an exact match with a filter's base name; a longer name such as one ending in ".rules"
// gives -1.
int filterIndex(const std::string& filterName) {
    for (int i = 0; i < 3; ++i) {
        if (filterName == kFilters[i]) return i;
    }
    return -1;
}

}  // namespace

// Creation takes two steps because start() calls shared_from_this(), which works only once a
// shared pointer owns the object. The same calls inside the constructor would throw
// std::bad_weak_ptr.
std::shared_ptr<F2ACSettingsModel> F2ACSettingsModel::initWithTarvoPrefManager(
    const std::shared_ptr<KXATarvoPrefManager>& prefManager, std::shared_ptr<F2AlertsMetricsSink> metrics) {
    auto model = std::make_shared<F2ACSettingsModel>(prefManager, std::move(metrics));
    model->start();
    return model;
}

F2ACSettingsModel::F2ACSettingsModel(const std::shared_ptr<KXATarvoPrefManager>& prefManager,
                                     std::shared_ptr<F2AlertsMetricsSink> metrics)
    : m_prefManager(prefManager), m_metrics(std::move(metrics)) {}

void F2ACSettingsModel::start() {
    // The requester gets a weak pointer since the model owns the requester; a strong one back
    // would form a cycle and neither would be freed.
    m_serverRequester = std::make_shared<F2ACSettingsModelInternal::ServerRequesterGetAlertDefinitions>(weak_from_this());
    // Observers are added before the first reads below, so the model is already registered when it
    // loads its values. With no manager left, the model still starts and falls back to the default
    // values.
    if (auto manager = m_prefManager.lock()) {
        const auto self = std::static_pointer_cast<KXATPPreferenceObserverInterface>(shared_from_this());
        for (const char* name : {kPersonalPref, kSuggestedPref, kFlowLevelPref, kAlrtFilter, kNlrtFilter, kEcoFilter}) {
            manager->addPreferenceObserver(self, name);
        }
    }
    updatePersonal();
    updateSuggested();
    updateFlowLevel();
}

F2ACSettingsModel::~F2ACSettingsModel() {
    m_serverRequester.reset();
    // The manager holds observers weakly and drops expired ones; nothing to remove by pointer here
    // once this object is going (its shared pointer is already gone).
}

// Shifts the levels 0 to 4 to the priorities 1 to 5, so level 2 gives 3. Level 0 and any number
// outside the range share the default, priority 1.
int F2ACSettingsModel::priorityForFlowLevel(int level) {
    switch (level) {
        case 1: return 2;
        case 2: return 3;
        case 3: return 4;
        case 4: return 5;
        default: return 1;
    }
}

// An empty optional means either that the manager is gone or that it has no value for the name.
// Callers treat both alike and use their own default.
std::optional<std::string> F2ACSettingsModel::value(const std::string& name) const {
    auto manager = m_prefManager.lock();
    if (!manager) return std::nullopt;
    return manager->valueForPrefKeyDict(keyDict(name));
}

// With the manager gone the write is dropped silently; callers get no sign of it and still update
// their cached values.
void F2ACSettingsModel::write(const std::string& name, const std::string& text) {
    if (auto manager = m_prefManager.lock()) manager->setValueForKeyDict(keyDict(name), text, true);
}

// The model itself is the notification's sender, so this needs a live shared owner and must not be
// reached from the constructor or destructor.
void F2ACSettingsModel::post(const char* name) {
    platform::NotificationCenter::defaultCenter().post(name, shared_from_this());
}

// The sink is optional: with a null one, events are skipped and the settings work as usual.
void F2ACSettingsModel::logEvent(const std::string& name) {
    if (m_metrics) m_metrics->logAlertsEvent(name);
}

// ---- View options.

void F2ACSettingsModel::updatePersonal() {
    const auto text = value(kPersonalPref);
    // A preference that was never set counts as on, while a stored text is judged by truthOf(), so
    // "0" and an empty text both turn the option off. Only the cached value changes here: a
    // pending edit and its dirty flag survive an update that arrives before the commit.
    m_personalCached = text ? truthOf(*text) : true;
    post(F2ACSettingsModelPersonalChanged);
}

void F2ACSettingsModel::updateSuggested() {
    const auto text = value(kSuggestedPref);
    m_suggestedCached = text ? truthOf(*text) : true;
    post(F2ACSettingsModelSuggestedChanged);
}

void F2ACSettingsModel::updateFlowLevel() {
    const auto text = value(kFlowLevelPref);
    // Level 2 stands in for a missing preference. A text that doesn't start with a number reads as
    // 0 through atoi, which is a valid level and differs from the missing case.
    m_flowLevelCached = text ? std::atoi(text->c_str()) : 2;
    post(F2ACSettingsModelFlowLevelChanged);
}

// Only records the edit; personalEnabled() keeps returning the old value until commitChanges().
// Calling it again before the commit replaces the pending value.
void F2ACSettingsModel::setNewPersonalEnabledValue(bool value) {
    m_personalNewValue = value;
    m_personalDirty = true;
}

void F2ACSettingsModel::setNewSuggestedEnabledValue(bool value) {
    m_suggestedNewValue = value;
    m_suggestedDirty = true;
}

void F2ACSettingsModel::setNewFlowLevelValue(int value) {
    m_flowLevelNewValue = value;
    m_flowLevelDirty = true;
}

// Lets flowLevel() and flowLevelPriority() reflect the pending level before it is saved. Nothing
// is written or posted and the dirty flag stays set, so commitChanges() still has to run; a
// preference update in the meantime puts the stored level back into the cache.
void F2ACSettingsModel::updateFlowLevelToDirtyValue() {
    if (m_flowLevelDirty) m_flowLevelCached = m_flowLevelNewValue;
}

// Handles each option on its own and touches only those with a dirty flag, so a second call with
// no new edits does nothing. The cache is updated and the flag cleared before the notification
// goes out, so a listener that reads the model back gets the committed value.
void F2ACSettingsModel::commitChanges() {
    if (m_personalDirty) {
        write(kPersonalPref, m_personalNewValue ? "1" : "0");
        m_personalCached = m_personalNewValue;
        m_personalDirty = false;
        post(F2ACSettingsModelPersonalChanged);
    }
    if (m_suggestedDirty) {
        logEvent(F2AlertsMetrics::metricsSuggested(m_suggestedNewValue));
        write(kSuggestedPref, m_suggestedNewValue ? "1" : "0");
        m_suggestedCached = m_suggestedNewValue;
        m_suggestedDirty = false;
        post(F2ACSettingsModelSuggestedChanged);
    }
    if (m_flowLevelDirty) {
        // The flag is cleared before the range check, so a level outside 0 to 4 is discarded
        // instead of being tried again at the next commit. Nothing is logged, written or posted
        // for it.
        m_flowLevelDirty = false;
        if (m_flowLevelNewValue >= 0 && m_flowLevelNewValue <= 4) {
            // The metric counts levels from 1 while the preference counts from 0: level 2 is
            // logged as 3 and stored as "2".
            logEvent(F2AlertsMetrics::metricsVolume(m_flowLevelNewValue + 1));
            write(kFlowLevelPref, std::to_string(m_flowLevelNewValue));
            m_flowLevelCached = m_flowLevelNewValue;
            post(F2ACSettingsModelFlowLevelChanged);
        }
    }
}

// ---- Push options.

F2ACSettingsModel::PushOptions F2ACSettingsModel::readPushOptionsForApp(const std::string& filterName) const {
    // Each filter is stored as two preferences, the base name plus ".enabled" and plus ".rules".
    // This method parses them anew on every call and leaves the cache and the enabled counts
    // alone.
    const auto enabled = value(filterName + ".enabled");
    std::set<std::string> ruleIds;
    if (const auto rules = value(filterName + ".rules")) {
        Json::Value json;
        // Text that doesn't parse, isn't an object or has no "allow" array yields an empty rule
        // set rather than an error. The object check must come before the lookup by key, which is
        // not valid on other JSON types.
        if (DurirUzidido::DataLayer::Utils::ParseJson(*rules, json) && json.isObject() && json["allow"].isArray()) {
            for (const auto& element : json["allow"]) {
                if (!element.isString()) continue;
                const std::string text = element.asString();
                // Entries without the "DEF:" prefix are ignored, and the prefix is cut off the
                // rest: "DEF:42" becomes the id "42". Duplicates merge in the set.
                if (text.rfind("DEF:", 0) == 0) ruleIds.insert(text.substr(4));
            }
        }
    }
    // Pushes are on only when the text is exactly "1". A missing preference means off, unlike the
    // view options, which default to on.
    return std::make_shared<F2ACSettingsModelAppPushOptions>(std::move(ruleIds), enabled && *enabled == "1");
}

F2ACSettingsModel::PushOptions F2ACSettingsModel::readPushOptions(int app) {
    // The cached object is handed out shared, so edits made by one screen are seen by the next
    // reader even before they are written. A preference update clears the slot, and the next read
    // then builds a new object; holders of the old one keep their copy.
    if (!m_pushOptions[app]) m_pushOptions[app] = readPushOptionsForApp(kFilters[app]);
    // The count is refreshed on every read, cached or not, because the shared object may have been
    // edited since the last time.
    setEnabledCount(app, calcEnabledRulesCount(m_pushOptions[app]));
    return m_pushOptions[app];
}

F2ACSettingsModel::PushOptions F2ACSettingsModel::alrtReadPushOptions() { return readPushOptions(0); }
F2ACSettingsModel::PushOptions F2ACSettingsModel::nlrtReadPushOptions() { return readPushOptions(1); }
F2ACSettingsModel::PushOptions F2ACSettingsModel::ecoReadPushOptions() { return readPushOptions(2); }
void F2ACSettingsModel::alrtWritePushOptions(const PushOptions& options) { writePushOptions(0, options); }
void F2ACSettingsModel::nlrtWritePushOptions(const PushOptions& options) { writePushOptions(1, options); }
void F2ACSettingsModel::ecoWritePushOptions(const PushOptions& options) { writePushOptions(2, options); }

// An unknown filter name is ignored without an error.
void F2ACSettingsModel::writePushOptionsForApp(const std::string& filterName, const PushOptions& options) {
    const int app = filterIndex(filterName);
    if (app >= 0) writePushOptions(app, options);
}

void F2ACSettingsModel::writePushOptions(int app, const PushOptions& options) {
    if (!options) return;
    Json::Value rules(Json::objectValue);
    rules["allow"] = Json::Value(Json::arrayValue);
    // The prefix removed on reading is put back here, so ids "7" and "9" are stored as
    // {"allow":["DEF:7","DEF:9"]}. An empty set still writes an empty array.
    for (const auto& id : options->ruleIds()) rules["allow"].append("DEF:" + id);
    // Switching pushes on is logged only if at least one rule can raise them; enabled with no
    // rules logs nothing, while switched off is logged whatever the rules are.
    if (options->enabled() && !options->ruleIds().empty()) {
        logEvent(F2AlertsMetrics::metricsPush(true, kAppNames[app]));
    } else if (!options->enabled()) {
        logEvent(F2AlertsMetrics::metricsPush(false, kAppNames[app]));
    }
    std::string text = DurirUzidido::DataLayer::Utils::WriteCompactJson(rules);
    text.pop_back();  // the stored text carries no line end
    // The rule ids are saved even when pushes are off, so switching them on again later brings
    // back the same selection.
    write(std::string(kFilters[app]) + ".rules", text);
    write(std::string(kFilters[app]) + ".enabled", options->enabled() ? "1" : "0");
    setEnabledCount(app, calcEnabledRulesCount(options));
}

// Counts the rules that can really raise a push: three ids give 3 while enabled and 0 while
// disabled. Null options also give 0.
unsigned F2ACSettingsModel::calcEnabledRulesCount(const PushOptions& options) {
    return options && options->enabled() ? static_cast<unsigned>(options->ruleIds().size()) : 0u;
}

// The new count is stored before observers are told, so one that reads it back gets the new value.
// Observers are called even when the old and new counts are equal.
void F2ACSettingsModel::setEnabledCount(int app, unsigned count) {
    const unsigned old = m_enabledCounts[app];
    m_enabledCounts[app] = count;
    m_observable.didChangeValueForKey(kCountKeys[app], platform::Value(static_cast<std::int64_t>(old)),
                                      platform::Value(static_cast<std::int64_t>(count)));
}

// Knows only the three count keys; any other path returns a default-constructed value.
platform::Value F2ACSettingsModel::valueForKeyPath(const std::string& keyPath) const {
    for (int app = 0; app < 3; ++app) {
        if (keyPath == kCountKeys[app]) return platform::Value(static_cast<std::int64_t>(m_enabledCounts[app]));
    }
    return {};
}

// ---- Preference updates.

void F2ACSettingsModel::tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) {
    if (!preference) return;
    const std::string name = preference->prefKey().name;
    // Only the name crosses to the main thread, and the value is read again there, so the model
    // never works from the text carried by the update. The weak pointer keeps a queued update from
    // prolonging the model's life.
    std::weak_ptr<F2ACSettingsModel> weak = weak_from_this();
    // The update comes on the preference queue's thread; the model and its observers live on the
    // main thread. The main queue keeps the updates in order.
    platform::dispatch::Queue::main()->async([weak, name] {
        if (auto model = weak.lock()) model->onPreferenceUpdated(name);
    });
}

void F2ACSettingsModel::onPreferenceUpdated(const std::string& name) {
    if (name == kPersonalPref) {
        updatePersonal();
    } else if (name == kSuggestedPref) {
        updateSuggested();
    } else if (name == kFlowLevelPref) {
        updateFlowLevel();
    } else {
        // Matches by prefix because the stored names extend the filter's: both
        // "notifications.alrt.filter.rules" and "notifications.alrt.filter.enabled" clear slot 0.
        // The options are parsed again at the next read, and the observed count stays as it was
        // until then.
        for (int app = 0; app < 3; ++app) {
            if (name.rfind(kFilters[app], 0) == 0) m_pushOptions[app].reset();
        }
    }
}

// ---- Definitions.

void F2ACSettingsModel::setCachedDefinitions(int app, Definitions definitions) {
    // Puts a new list in place instead of changing the old one, so a caller that copied the shared
    // pointer can go on iterating over its list. The notification doesn't say which application
    // changed.
    m_definitions[app] = std::make_shared<Definitions>(std::move(definitions));
    post(F2ACSettingsModelAlertDefinitionsUpdated);
}

void F2ACSettingsModel::setCachedAlrtAlertDefinitions(Definitions definitions) { setCachedDefinitions(0, std::move(definitions)); }
void F2ACSettingsModel::setCachedNlrtAlertDefinitions(Definitions definitions) { setCachedDefinitions(1, std::move(definitions)); }
void F2ACSettingsModel::setCachedEcoAlertDefinitions(Definitions definitions) { setCachedDefinitions(2, std::move(definitions)); }

void F2ACSettingsModel::setAlrtAlertDefinitions(const std::vector<ACMobAlCatHttp::AlrtAlertDefinition>& definitions) {
    Definitions out;
    for (const auto& d : definitions) {
        // Securities form the first line of the header and conditions the next. Securities {"A",
        // "B"} with condition {"C"} give "A ,B", a line break and "C"; without securities the line
        // break is left out, so the header doesn't start with a blank line.
        std::string header = join(d.getSecurities(), " ,");
        if (!d.getSecurities().empty()) header += "\n";
        header += join(d.getConditions(), " ,");
        out.push_back(std::make_shared<F2ACSettingsModelAlertDefinition>(
            std::vector<platform::Value>{platform::Value(d.getAlertDefinitionId())}, header, d.getNotes()));
    }
    setCachedAlrtAlertDefinitions(std::move(out));
}

void F2ACSettingsModel::setNlrtAlertDefinitions(const std::vector<ACMobAlCatHttp::NlrtAlertDefinition>& definitions) {
    Definitions out;
    for (const auto& d : definitions) {
        // The numeric id is kept as a number, whereas ALRT ids are passed on in the type the
        // definition gives them. A null description becomes an empty text, since it must not be
        // dereferenced.
        out.push_back(std::make_shared<F2ACSettingsModelAlertDefinition>(
            std::vector<platform::Value>{platform::Value(static_cast<std::int64_t>(d.getId()))}, d.getName(),
            d.getDescription().isNull() ? std::string() : d.getDescription().get()));
    }
    setCachedNlrtAlertDefinitions(std::move(out));
}

void F2ACSettingsModel::setEcoAlertDefinitions(const std::vector<ACMobAlCatHttp::EcoAlertDefinition>& definitions) {
    Definitions out;
    for (const auto& d : definitions) {
        std::vector<platform::Value> ids;
        // One ECO row can stand for several rules, so all its ids are kept together in a single
        // definition.
        for (const auto& id : d.getIds()) ids.emplace_back(id);
        std::string description = std::string(d.getIsAdvanceRelease() ? "Advance, " : "") +
                                  (d.getIsRelease() ? "Release, " : "") + (d.getIsSurprise() ? "Surprise, " : "") +
                                  (d.getIsSurvey() ? "Survey, " : "");
        // Removes the last ", " so that "Advance, Release, " ends as "Advance, Release". With no
        // flag set the text is empty, and the size check keeps the subtraction from wrapping below
        // zero.
        if (description.size() >= 2) description.erase(description.size() - 2);
        out.push_back(std::make_shared<F2ACSettingsModelAlertDefinition>(
            std::move(ids), d.getCountryName() + "\n" + d.getTickerName(), description));
    }
    setCachedEcoAlertDefinitions(std::move(out));
}

void F2ACSettingsModel::sendDefinitionsRequest(int type,
                                               const std::shared_ptr<F2ACSettingsModelInternal::ACRequestGroup>& group) {
    using F2ACSettingsModelInternal::ACRequestGetAlertDefinitions;
    // The type is used both as an index here and as the request's TYPE, so it must be 0, 1 or 2
    // and the order must agree with that enumeration.
    static const int kServiceNumbers[3] = {ACMobAlCatHttp::ApplicationType::ALRT, ACMobAlCatHttp::ApplicationType::NLRT,
                                           ACMobAlCatHttp::ApplicationType::ECO};
    std::string text;
    ACMobAlCatHttp::Service::writeGetAlertDefinitions(ACMobAlCatHttp::ApplicationType::asString(kServiceNumbers[type]), text);
    auto request = ACRequestGetAlertDefinitions::create(ACRequest::kAlertServiceAppId, text,
                                                        static_cast<ACRequestGetAlertDefinitions::TYPE>(type), group);
    if (!ACTransactionManager::submitRequest(request, m_serverRequester)) {
        // A request the transaction layer refuses fails its group rather than passing as a success.
        if (group) group->fail("Failed to send request");
        request->Finish();
    }
}

void F2ACSettingsModel::updateAlrtAlertDefinitions(const std::shared_ptr<F2ACSettingsModelInternal::ACRequestGroup>& group) {
    sendDefinitionsRequest(0, group);
}
void F2ACSettingsModel::updateNlrtAlertDefinitions(const std::shared_ptr<F2ACSettingsModelInternal::ACRequestGroup>& group) {
    sendDefinitionsRequest(1, group);
}
void F2ACSettingsModel::updateEcoAlertDefinitions(const std::shared_ptr<F2ACSettingsModelInternal::ACRequestGroup>& group) {
    sendDefinitionsRequest(2, group);
}

namespace {

// Sends the requests of one group, holding the group open until all are sent, so that a request
// that ends at once cannot complete the group early.
void sendGroup(F2ACSettingsModel& model, const std::vector<int>& types, F2ACSettingsModel::SuccessBlock success,
               F2ACSettingsModel::FailureBlock failed) {
    // All requests sent below share this one group, so the caller gets a single outcome however
    // many applications were asked for.
    auto group = std::make_shared<F2ACSettingsModelInternal::ACRequestGroup>(std::move(success), std::move(failed));
    group->retain();
    for (const int type : types) {
        if (type == 0) model.updateAlrtAlertDefinitions(group);
        if (type == 1) model.updateNlrtAlertDefinitions(group);
        if (type == 2) model.updateEcoAlertDefinitions(group);
    }
    // Pairs with retain() above; if this were left out, the group would stay open and neither
    // block would run.
    group->release();
}

}  // namespace

void F2ACSettingsModel::refreshAlrtAlertDefinitions(SuccessBlock success, FailureBlock failed) {
    sendGroup(*this, {0}, std::move(success), std::move(failed));
}
void F2ACSettingsModel::refreshNlrtAlertDefinitions(SuccessBlock success, FailureBlock failed) {
    sendGroup(*this, {1}, std::move(success), std::move(failed));
}
void F2ACSettingsModel::refreshEcoAlertDefinitions(SuccessBlock success, FailureBlock failed) {
    sendGroup(*this, {2}, std::move(success), std::move(failed));
}
void F2ACSettingsModel::refreshAlertDefinitions(SuccessBlock success, FailureBlock failed) {
    sendGroup(*this, {0, 1, 2}, std::move(success), std::move(failed));
}
