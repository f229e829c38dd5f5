#pragma once

#include <map>
#include <memory>
#include <string>

#include "src/shell/Commands/F2CommandParser.h"

namespace platform {
class Value;
}
class F2Command;
class F2SettingsCommandInvokerData;
class F2SettingsInvokerPListIterator;
class F2SettingsViewController;

// The settings app's command parser ("/SETTINGS APP <app name>", "/SETTINGS SERVICE <entry name>",
// words and names compared without regard to case) and the registry of the settings pages that
// invoker lists describe, filed by invoker key and by command line (a later record replacing an
// earlier under either). Main thread only.
class F2SettingsCommandParser : public F2CommandParser {
public:
    static constexpr const char* kMnemonic = "/SETTINGS";

    static std::shared_ptr<F2SettingsCommandParser> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2SettingsCommandParser(const std::shared_ptr<F2UserContext>& userContext);

    bool canParseCommand(const F2Command& command) override;
    std::shared_ptr<F2Segue> segueForCommand(const std::shared_ptr<F2Command>& command) override;

    // Registers the main invoker and, depth first, every invoker its layouts link to. A link back
    // to an invoker on the current path, or to a key the list lacks, is skipped with a warning.
    void registerInvokersWithInvokerDictionary(const platform::Value& invokers, const std::string& mainInvokerKey);
    void registerInvokersWithIterator(F2SettingsInvokerPListIterator& iterator, const std::string& layoutPListFile);
    void registerInvokerWithIterator(F2SettingsInvokerPListIterator& iterator, const platform::Value& invoker,
                                     const std::string& commandInvokerKey);

    std::shared_ptr<F2SettingsViewController> viewControllerForPListKey(const std::string& key);
    std::shared_ptr<F2Segue> segueForPListKey(const std::string& key);
    std::shared_ptr<F2SettingsCommandInvokerData> invokerDataForPListKey(const std::string& key) const;
    // The record filed under an upper-cased command line ("NEWS FONT"); null when none is.
    std::shared_ptr<F2SettingsCommandInvokerData> invokerDataForCommandLine(const std::string& commandLine) const;

private:
    enum class Form { App, Service };
    // Nothing when the words do not fit (`failed` set) or when no entry matches.
    std::shared_ptr<F2Segue> parseForm(const F2Command& command, Form form, bool& failed);

    std::map<std::string, std::shared_ptr<F2SettingsCommandInvokerData>> m_invokerDataByPListKey;
    std::map<std::string, std::shared_ptr<F2SettingsCommandInvokerData>> m_invokerDataByCommandLine;
};
