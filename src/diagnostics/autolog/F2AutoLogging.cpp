/*
 * Keeps the parsed rules and runs console lines through them. Preference events lead through
 * loadFromManager to loadRules, which replaces the list and sets or removes the console tap; the
 * tap then calls processConsoleLevel, which evaluates the trees and may ask for an upload. Both
 * paths take rulesMutex_, which is not recursive, so work that may log on the same thread has to
 * wait until it is released. sharedMutex is separate and covers just the pointer to the current
 * engine.
 */
#include "src/diagnostics/autolog/F2AutoLogging.h"

#include <optional>

#include "platform/foundation/Date.h"
#include "platform/text/Strings.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/dataservices/TarvoPref/TarvoPrefPreference.h"
#include "src/diagnostics/autolog/AutoLoggingParser.h"
#include "src/diagnostics/autolog/AutoLoggingTree.h"
#include "src/diagnostics/autolog/ParseInfo.h"
#include "src/foundation/logging/KXConsole.h"

namespace {

std::mutex sharedMutex;  // guards sharedEngine
// Weak, so this slot does not keep the engine alive: whoever called create must hold the result,
// and sharedInstance returns null once the last owner lets go.
std::weak_ptr<F2AutoLogging> sharedEngine;

// Set while this thread evaluates the rules: lines logged meanwhile are not fed back.
thread_local bool evaluating = false;

}  // namespace

std::shared_ptr<F2AutoLogging> F2AutoLogging::create(Collaborators collaborators) {
    {
        // The old engine is withdrawn first, so sharedInstance gives null while the new one is
        // being connected. The lock is not held across the observer calls, so a callback made
        // during them can still call sharedInstance.
        std::lock_guard lock(sharedMutex);
        sharedEngine.reset();
    }
    auto engine = std::make_shared<F2AutoLogging>(std::move(collaborators));
    if (const auto& manager = engine->collaborators_.prefManager) {
        manager->addManagerObserver(engine);
        manager->addPreferenceObserver(engine, std::string(kPreferencePrefix));
    }
    std::lock_guard lock(sharedMutex);
    sharedEngine = engine;
    return engine;
}

F2AutoLogging::F2AutoLogging(Collaborators collaborators) : collaborators_(std::move(collaborators)) {}

F2AutoLogging::~F2AutoLogging() {
    bool installed = false;
    {
        // The flag is copied under the lock and the console called after it, as in loadRules, so
        // the console is not entered with rulesMutex_ held.
        std::lock_guard lock(rulesMutex_);
        installed = tapInstalled_;
    }
    if (installed) kxConsole_installTap(KXConsoleTap());
    // The managers hold their observers weakly; nothing else to undo once this object is gone.
}

std::shared_ptr<F2AutoLogging> F2AutoLogging::sharedInstance() {
    std::lock_guard lock(sharedMutex);
    return sharedEngine.lock();
}

double F2AutoLogging::now() const {
    return collaborators_.clock ? collaborators_.clock() : platform::Date::now().secondsSince1970;
}

void F2AutoLogging::tarvoPrefManagerIsPopulated(KXATarvoPrefManager& manager) { loadFromManager(manager); }

void F2AutoLogging::tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) {
    if (!preference || preference->prefKey().name.find(kPreferencePrefix) == std::string::npos) return;
    // One changed preference reloads the whole set, so the match histories and last trigger times
    // of unchanged rules start over too.
    if (collaborators_.prefManager) loadFromManager(*collaborators_.prefManager);
}

void F2AutoLogging::tarvoPrefPreferenceConflict(const std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict>&) {
    KXLOG_WARN(KXConsoleCategory::LOG, "KXATarvoPrefPreferenceConflict occurred.");
}

void F2AutoLogging::loadFromManager(KXATarvoPrefManager& manager) {
    std::vector<std::pair<std::string, std::string>> rules;
    for (const auto& preference : manager.allPreferences()) {
        if (!preference || !platform::text::hasPrefix(preference->prefKey().name, kPreferencePrefix)) continue;
        // "autolog.crash" yields the rule name "crash". The prefix test above keeps substr within
        // the name. A preference without a value is passed on as empty rule text rather than
        // dropped.
        rules.emplace_back(preference->prefKey().name.substr(std::char_traits<char>::length(kPreferencePrefix)),
                           preference->prefValue().value_or(""));
    }
    loadRules(rules);
}

// Errors and refused texts are gathered in locals because the parser calls its sink while
// rulesMutex_ is held. A refused rule does not stop the others: of three rules with one bad, two
// are loaded and the tap is installed.
void F2AutoLogging::loadRules(const std::vector<std::pair<std::string, std::string>>& namedRules) {
    std::vector<std::pair<std::string, std::string>> errors;
    std::vector<std::string> refused;
    bool install = false;
    bool wasInstalled = false;
    {
        std::lock_guard lock(rulesMutex_);
        wasInstalled = tapInstalled_;
        matchInfos_.clear();
        for (const auto& [name, text] : namedRules) {
            auto info = AutoLoggingParser::parseRule(text, name, [&errors](const std::string& error, const std::string& rule) {
                errors.emplace_back(error, rule);
            });
            if (!info) {
                refused.push_back(text);
                continue;
            }
            info->name = AutoLoggingParser::truncateUtf8(name, ParseInfo::kMaxNameBytes);
            // An OFF rule is kept for what it says but never evaluated.
            matchInfos_.push_back(std::move(info));
        }
        install = !matchInfos_.empty();
        tapInstalled_ = install;
    }
    if (install) {
        // shared_from_this needs an engine already owned by a shared_ptr, which is how create
        // builds it. The tap is set again on each load that leaves a rule.
        kxConsole_installTap(std::static_pointer_cast<F2AutoLogging>(shared_from_this()), &F2AutoLogging::processConsoleLevel);
    } else if (wasInstalled) {
        // Only our own tap goes: with no rules ever loaded the console's tap is someone else's.
        kxConsole_installTap(KXConsoleTap());
    }
    // Reports and warnings go out after the lock: they log, and logging reaches the tap.
    for (const auto& [error, rule] : errors) reportParseError(error, rule);
    for (const auto& text : refused) KXLOG_WARN(KXConsoleCategory::LOG, "Could not parse AutoLogging rule: %@.", text);
}

std::size_t F2AutoLogging::matchInfoCount() const {
    std::lock_guard lock(rulesMutex_);
    return matchInfos_.size();
}

bool F2AutoLogging::isTapInstalled() const {
    std::lock_guard lock(rulesMutex_);
    return tapInstalled_;
}

void F2AutoLogging::processConsoleLevel(LogLevelType level, const std::string& line) {
    // This test must come before the lock: a line logged by this thread during evaluation would
    // otherwise try to take rulesMutex_ a second time. The flag stays set until sendAllLogs
    // returns, so lines the upload logs on this thread are not judged either.
    if (evaluating) return;
    evaluating = true;
    int fired = 0;
    {
        std::lock_guard lock(rulesMutex_);
        std::int32_t mask = AutoLoggingTree::levelMaskForLevel(static_cast<int>(level));
        // One reading of the clock and one look at the line serve every rule of the line: they all
        // judge the same moment and the same text.
        std::optional<double> lineTime;
        std::optional<AutoLoggingTree::MatchLine> matchLine;
        for (auto& info : matchInfos_) {
            if (info->onOff == 0 || !info->tree) continue;
            // The clock is read only once a rule is found that is on, and the text is scanned only
            // once one is past its hold-off, so a line that no rule can judge costs little.
            if (!lineTime) lineTime = now();
            const double t = *lineTime;
            // Skipped before matchTree, so lines during the hold-off leave no history. With a
            // hold-off of 3600 and a trigger at 1000, a line at 4599 is ignored and one at 4600 is
            // judged.
            if (t - info->lastTriggered < info->holdOff) continue;
            if (!matchLine) matchLine.emplace(line);
            if (AutoLoggingTree::matchTree(*info->tree, info->interval, mask, *matchLine, t)) {
                // Without the reset, a window longer than the hold-off would let the hits that
                // just fired the rule count towards its next firing.
                AutoLoggingTree::resetStateOfBranch(*info->tree);
                info->lastTriggered = t;
                ++fired;
            }
        }
    }
    if (fired > 0 && collaborators_.sendAllLogs) collaborators_.sendAllLogs();
    evaluating = false;
}

void F2AutoLogging::reportParseError(const std::string& errorText, const std::string& ruleName) {
    // Only the report is shortened; the log line below carries the whole text it was given.
    if (collaborators_.sendErrorReport) {
        collaborators_.sendErrorReport(AutoLoggingParser::truncateUtf8(errorText, AutoLoggingParser::kMaxErrorBytes),
                                       AutoLoggingParser::truncateUtf8(ruleName, ParseInfo::kMaxNameBytes));
    }
    KXLOG_INFO(KXConsoleCategory::LOG, "%s", errorText);
}
