/*
 * Turns typed settings commands into segues and keeps a registry of the invokers that settings
 * layouts link to. A command is tried in the app form and then the service form, and its name is
 * looked up among the settings app's registered entries. Separately, registration starts at a main
 * invoker and follows the links in layout files depth first, filling two maps that share the same
 * data objects. The lookups by key or command line find only what such a walk has registered.
 */
#include "src/settings/screens/Commands/F2SettingsCommandParser.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "platform/text/Strings.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/screens/App/F2SettingsApp.h"
#include "src/settings/screens/App/F2SettingsAppViewController.h"
#include "src/settings/screens/App/F2SettingsServiceItemApp.h"
#include "src/settings/screens/Commands/F2SettingsInvokerPListIterator.h"
#include "src/settings/screens/F2SettingsViewController.h"
#include "src/settings/screens/Invokers/F2SettingsCommandInvokerData.h"
#include "src/settings/screens/Invokers/F2SettingsSegue.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/Commands/F2Command.h"

using platform::Value;

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return platform::text::compare(a, b, platform::text::CompareOptions::caseInsensitive) == 0;
}

}  // namespace

std::shared_ptr<F2SettingsCommandParser> F2SettingsCommandParser::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2SettingsCommandParser>(userContext);
}

F2SettingsCommandParser::F2SettingsCommandParser(const std::shared_ptr<F2UserContext>& userContext)
    : F2CommandParser(userContext, {kMnemonic}) {}

// Runs the same parse as segueForCommand(), so a command counts as parsable only when an entry is
// found for it, not merely when its wording fits.
bool F2SettingsCommandParser::canParseCommand(const F2Command& command) {
    bool failed = false;
    auto segue = parseForm(command, Form::App, failed);
    if (!failed) return segue != nullptr;
    failed = false;
    segue = parseForm(command, Form::Service, failed);
    return !failed && segue != nullptr;
}

std::shared_ptr<F2Segue> F2SettingsCommandParser::segueForCommand(const std::shared_ptr<F2Command>& command) {
    if (!command) return nullptr;
    bool failed = false;
    auto segue = parseForm(*command, Form::App, failed);
    if (!failed) return segue;  // the app form parsed: its answer stands, even none
    failed = false;
    segue = parseForm(*command, Form::Service, failed);
    return failed ? nullptr : segue;
}

// Two outcomes are kept apart: `failed` means the tokens do not have this form, so the caller may
// try the other; a null result without `failed` means the form fits but nothing matches.
std::shared_ptr<F2Segue> F2SettingsCommandParser::parseForm(const F2Command& command, Form form, bool& failed) {
    const auto& tokens = command.tokens();
    const char* word = form == Form::App ? "APP" : "SERVICE";
    if (tokens.size() < 3 || !sameIgnoringCase(tokens[0], kMnemonic) || !sameIgnoringCase(tokens[1], word)) {
        failed = true;
        return nullptr;
    }
    std::string name;
    // The name may span several tokens: after the form word, "Foo" and "Bar" are joined as "Foo
    // Bar".
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        if (!name.empty()) name += ' ';
        name += tokens[i];
    }
    auto context = userContext();
    auto app = context ? std::dynamic_pointer_cast<F2SettingsApp>(context->appWithName(kF2AppNameSettings)) : nullptr;
    // The wording was right, so this is an empty answer and not a failure; the service form is not
    // tried after it.
    if (!app) return nullptr;
    for (const auto& item : app->registeredSettingsItems()) {
        bool matches = false;
        if (form == Form::App) {
            auto appItem = std::dynamic_pointer_cast<F2SettingsServiceItemApp>(item);
            auto itemApp = appItem ? appItem->app() : nullptr;
            // The app form compares the app's own name, not the entry's title, which initWithApp()
            // takes from the user description. An entry whose app is gone cannot match.
            matches = itemApp && sameIgnoringCase(itemApp->name(), name);
        } else {
            // Here the entry's title is compared, and app entries take part too.
            matches = sameIgnoringCase(item->name(), name);
        }
        // The first match in registration order wins. The entry itself is known, so no app name is
        // needed as a fallback.
        if (matches) return F2SettingsAppViewController::segueWithItem(item, std::nullopt);
    }
    return nullptr;
}

void F2SettingsCommandParser::registerInvokersWithInvokerDictionary(const Value& invokers, const std::string& mainInvokerKey) {
    F2SettingsInvokerPListIterator iterator;
    // The mnemonic sits at the bottom of the stack, so the command stack of each invoker found in
    // this walk begins with it.
    iterator.commandStack().push_back(kMnemonic);
    iterator.setInvokerPListDictionary(invokers);
    const Value& main = invokers[mainInvokerKey];
    if (!main.isDictionary()) {
        KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "F2SettingsCommandParser: no invoker %s", mainInvokerKey);
        return;
    }
    registerInvokerWithIterator(iterator, main, mainInvokerKey);
}

void F2SettingsCommandParser::registerInvokerWithIterator(F2SettingsInvokerPListIterator& iterator, const Value& invoker,
                                                          const std::string& commandInvokerKey) {
    auto data = F2SettingsCommandInvokerData::settingsCommandInvokerDataWithDictionary(invoker, {});
    // Pushed even when empty, so that the pop at the end always removes this invoker's own
    // element.
    iterator.commandStack().push_back(data->commandLine);
    // Taken after the push, so the stack ends with this invoker's command line: B linked from main
    // invoker A gets the mnemonic, A's line, then B's.
    data->commandStack = iterator.commandStack();
    // An invoker reached by two routes is registered each time, and the later data, with its own
    // stack, replaces the earlier. Equal command lines replace one another in the same way.
    m_invokerDataByPListKey[commandInvokerKey] = data;
    if (!data->commandLine.empty()) m_invokerDataByCommandLine[data->commandLine] = data;
    iterator.keysOnPath().insert(commandInvokerKey);
    registerInvokersWithIterator(iterator, data->layoutPListFile);
    // The key is marked only while its own layout is walked. Removing it afterwards lets a sibling
    // branch link to the same invoker again.
    iterator.keysOnPath().erase(commandInvokerKey);
    iterator.commandStack().pop_back();
}

void F2SettingsCommandParser::registerInvokersWithIterator(F2SettingsInvokerPListIterator& iterator, const std::string& layoutPListFile) {
    // An invoker without a layout is a leaf, which ends the recursion. It is already registered by
    // now, so a missing or unreadable layout merely adds no children.
    if (layoutPListFile.empty()) return;
    auto path = platform::Bundle::main().pathForResource(layoutPListFile, "plist");
    if (!path) return;
    auto layout = platform::PropertyList::tryReadFile(*path);
    if (!layout) return;
    const auto* sections = (*layout)["Sections"].arrayPtr();
    if (!sections) return;
    for (const Value& section : *sections) {
        const auto* rows = section["Rows"].arrayPtr();
        if (!rows) continue;
        for (const Value& row : *rows) {
            std::string key = row["CommandInvokerKey"].stringValue();
            if (key.empty()) continue;
            // Guards against endless recursion: if A links to B and B back to A, the path holds
            // both keys while B's rows are read, so the row for A is skipped.
            if (iterator.keysOnPath().count(key)) {
                KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "F2SettingsCommandParser: invoker %s links back to itself; link skipped", key);
                continue;
            }
            const Value& next = iterator.invokerPListDictionary()[key];
            if (!next.isDictionary()) {
                KXLOG_WARN(KXConsoleCategory::FRAMEWORK, "F2SettingsCommandParser: no invoker %s; link skipped", key);
                continue;
            }
            registerInvokerWithIterator(iterator, next, key);
        }
    }
}

std::shared_ptr<F2SettingsCommandInvokerData> F2SettingsCommandParser::invokerDataForPListKey(const std::string& key) const {
    auto it = m_invokerDataByPListKey.find(key);
    return it == m_invokerDataByPListKey.end() ? nullptr : it->second;
}

std::shared_ptr<F2SettingsCommandInvokerData> F2SettingsCommandParser::invokerDataForCommandLine(const std::string& commandLine) const {
    auto it = m_invokerDataByCommandLine.find(commandLine);
    return it == m_invokerDataByCommandLine.end() ? nullptr : it->second;
}

// Gives null until a registration walk has reached the key.
std::shared_ptr<F2SettingsViewController> F2SettingsCommandParser::viewControllerForPListKey(const std::string& key) {
    auto data = invokerDataForPListKey(key);
    return data ? F2SettingsSegue::viewControllerWithInvokerData(*data, userContext()) : nullptr;
}

std::shared_ptr<F2Segue> F2SettingsCommandParser::segueForPListKey(const std::string& key) {
    auto data = invokerDataForPListKey(key);
    return data ? F2SettingsSegue::segueWithInvokerData(data) : nullptr;
}
