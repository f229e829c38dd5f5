#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/foundation/logging/LogLevelType.h"

class KXATarvoPrefManager;
struct ParseInfo;

// Server-defined rules that make the device send its logs: every preference named "autolog.<rule
// name>" holds one rule text (AutoLoggingParser). While at least one rule is loaded the engine is
// the logging front end's tap and evaluates every rule on every line; a rule that fires resets its
// tree and stays quiet for its hold-off, and a line that makes rules fire asks for one forced
// upload of all logs. A rule that does not parse is reported to the service under its name.
//
// The collaborators are given as functions so that the engine stays below the shell: the service
// run level binds them to the session's diagnostics sender and error requester. Lines arrive on
// any thread; loading and evaluation share one lock, and the upload and the reports run after it
// is released. A line logged while this thread evaluates the rules is not fed back to them.
class F2AutoLogging : public platform::Object,
                      public KXATPPreferenceObserverInterface,
                      public KXATPManagerObserverInterface {
public:
    static constexpr const char* kPreferencePrefix = "autolog.";

    struct Collaborators {
        std::shared_ptr<KXATarvoPrefManager> prefManager = {};
        // A forced upload of all logs.
        std::function<void()> sendAllLogs = {};
        // An error report to the service (application 352) for a rule that does not parse.
        std::function<void(const std::string& errorText, const std::string& ruleName)> sendErrorReport = {};
        // Seconds since 1970; the system clock when empty.
        std::function<double()> clock = {};
    };

    // Observes the preference manager (manager events and every "autolog." preference); loads no
    // rule until the manager reports that it is populated. Becomes the shared engine.
    static std::shared_ptr<F2AutoLogging> create(Collaborators collaborators);
    ~F2AutoLogging() override;
    static std::shared_ptr<F2AutoLogging> sharedInstance();

    // (name without the prefix, rule text) pairs: replaces every rule (all histories start again).
    void loadRules(const std::vector<std::pair<std::string, std::string>>& namedRules);
    std::size_t matchInfoCount() const;
    bool isTapInstalled() const;

    void processConsoleLevel(LogLevelType level, const std::string& line);
    // The parser's error sink: the error report, and the text on the logging front end.
    void reportParseError(const std::string& errorText, const std::string& ruleName);

    void tarvoPrefManagerIsPopulated(KXATarvoPrefManager& manager) override;
    void tarvoPrefPreferenceUpdated(const std::shared_ptr<const TarvoPref::TarvoPrefPreference>& preference) override;
    void tarvoPrefPreferenceConflict(const std::shared_ptr<const TarvoPref::TarvoPrefPreferenceConflict>& conflict) override;

    explicit F2AutoLogging(Collaborators collaborators);

private:
    void loadFromManager(KXATarvoPrefManager& manager);
    double now() const;

    Collaborators collaborators_;
    mutable std::mutex rulesMutex_;  // guards matchInfos_ and tapInstalled_
    std::vector<std::unique_ptr<ParseInfo>> matchInfos_;
    bool tapInstalled_ = false;
};
