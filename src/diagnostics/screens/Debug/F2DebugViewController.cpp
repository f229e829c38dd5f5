/*
 * Shows a table of developer commands and runs the one whose row is tapped. A row's index is also
 * its index in m_actions, and the action stored there calls back into a method of this screen. The
 * preference resets pass through confirmation alerts, register the screen as an observer, delete,
 * and then let a finished sync or a timer end the process. The upload commands share
 * m_currentUpload: the two upload tests set it, pause and resume read it, and the end of a
 * remembered request clears it. Services are fetched from the user context when a command runs and
 * are checked for null first.
 */
#include "src/diagnostics/screens/Debug/F2DebugViewController.h"

#include <cstdio>
#include <cstdlib>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"
#include "src/diagnostics/autolog/F2AutoLoggingTest.h"
#include "src/diagnostics/screens/Debug/F2DebugAction.h"
#include "src/diagnostics/screens/Debug/F2DebugPreferenceReset.h"
#include "src/diagnostics/screens/Debug/F2DebugScreens.h"
#include "src/foundation/kxcpplib/Base64.h"
#include "src/foundation/logging/Diagnostics.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/foundation/logging/KXLog.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/Interfaces/F2DeveloperModeApp.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/Interfaces/F2MessageDialogInterface.h"
#include "src/shell/Interfaces/F2NewsInterface.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "src/upload/TarvoWidebandTransportRequest.h"
#include "src/upload/TarvoWidebandTransportResponse.h"

using namespace platform::ui;

namespace {

// Nothing is saved or cleaned up: the resets end the process the moment they are done, as a
// crash would, so the next launch starts from what they left on disk.
void exitNow(int status) {
    // std::_Exit runs no destructors or atexit handlers and need not flush stdio, so buffered
    // output, such as the last log lines, would be lost without this call.
    std::fflush(nullptr);
    std::_Exit(status);
}

// Holds the exit handler in a function-local static, built on first use, and returns it by
// reference so that setProcessExit can replace it in place.
F2DebugViewController::ProcessExit& processExit() {
    static F2DebugViewController::ProcessExit exit = exitNow;
    return exit;
}

// Fills a pattern that takes two %lu values; the arguments must match it, since the compiler can't
// check a pattern passed at run time. snprintf cuts the text at 127 characters, while the longest
// "%lu of %lu" with 64-bit values needs 44.
std::string format(const char* pattern, unsigned long first, unsigned long second) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, first, second);
    return buffer;
}

// The same for a pattern with one %u, used for the request states in the pause and resume
// messages.
std::string format(const char* pattern, unsigned value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

// The fixed part of kLogTestLine is 103 characters, so sequence 99999 gives 108 and fits the
// buffer. A much longer pattern would be cut and lose the sequence number at its end.
std::string logTestLine(int sequence) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, F2DebugViewController::kLogTestLine, sequence);
    return buffer;
}

// Changes ASCII letters only, whatever the locale: "abc7" becomes "ABC7", and the bytes of a
// multi-byte UTF-8 character stay as they are. The parameter is a copy, so the caller's string is
// untouched.
std::string upper(std::string text) {
    for (auto& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

// An empty function restores exitNow, because calling an empty std::function would throw. A
// replacement that returns must cope with repeated calls: after a preference reset both the sync
// and the timer can reach it.
void F2DebugViewController::setProcessExit(ProcessExit exit) { processExit() = exit ? std::move(exit) : ProcessExit(exitNow); }

// The screen must live in a shared_ptr, since its methods hand shared and weak pointers to
// themselves to alerts, queues and the table.
std::shared_ptr<F2DebugViewController> F2DebugViewController::initWithUserContext(const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2DebugViewController>(userContext);
}

F2DebugViewController::F2DebugViewController(const std::shared_ptr<F2UserContext>& userContext) : F2ViewController(userContext) {
    setTitle("Debug");
}

// The confirmation alert can outlive the screen if someone else still holds it, so its delegate is
// cleared before the screen goes.
F2DebugViewController::~F2DebugViewController() {
    if (m_deleteTarvoPrefsAlertFinal) m_deleteTarvoPrefsAlertFinal->setDelegate({});
}

// Builds the actions before the table gets its data source, so the first row count already sees
// the full list.
void F2DebugViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    m_haveDeletedAllPrefs = false;
    auto self = sharedAs<F2DebugViewController>();
    using V = F2DebugViewController;
    // The order here is the order on screen. A new command needs one line with its title and a
    // member function that takes no arguments and returns nothing.
    const std::pair<const char*, void (V::*)()> rows[] = {
        {"Reset widget config and exit", &V::resetWidgetConfig},
        {"Reset all NEW TarvoPref preferences for current user and this device", &V::resetNewUserAndDeviceSpecificPreferences},
        {"Reset saved searches", &V::resetSavedSearches},
        {"Reset ALL TarvoPref preferences for current user, and wipe local KVS", &V::resetAllNewPreferences},
        {"Grid debug", &V::showGridDebug},
        {"New Grid debug", &V::showNewGridDebug},
        {"Start auto download", &V::startAutoDownload},
        {"Logs Test 1", &V::logsTest1Debug},
        {"Logs Test 2", &V::logsTest2Debug},
        {"Test AutoLogging", &V::testAutoLogging},
        {"GV: Fill Available Space", &V::showNewGridViewDebugFillAvailableWidthDebug},
        {"GV: Performance Test", &V::showNewGridViewDebugPerformanceTestDebug},
        {"Upload Test (Using appid wrappers)", &V::uploadTestWrappers},
        {"Upload Test (Using file wrappers)", &V::uploadTestWrappersFile},
        {"Pause current upload", &V::pauseCurrentUpload},
        {"Resume current upload", &V::resumeCurrentUpload},
        {"Resume persisted uploads", &V::resumePersistedUpload},
        {"Toogle Alert Catcher developer mode", &V::toggleACDeveloperMode},
    };
    // Cleared first so that a second load of the view doesn't list the commands twice.
    m_actions.clear();
    for (const auto& [title, action] : rows) m_actions.push_back(F2DebugAction::debugTitle(title, self, action));

    m_table = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    m_table->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view()->addSubview(m_table);
    m_table->setDelegate(self);
    m_table->setDataSource(self);
}

std::size_t F2DebugViewController::numberOfRows(TableView&, std::size_t) { return m_actions.size(); }

// The cast gives null both when the table has no cell to reuse and when the cell is of another
// type; a new cell is made in either case. A reused cell still carries its former title, which is
// why the text is set on every valid row.
std::shared_ptr<TableViewCell> F2DebugViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell(kCellIdentifier));
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, kCellIdentifier);
    if (indexPath.row() < m_actions.size()) cell->textLabel()->setText(m_actions[indexPath.row()]->title());
    return cell;
}

// The highlight is removed before the action runs, as the action may push another screen or block
// the main thread for a while. A row beyond the list is ignored.
void F2DebugViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    if (indexPath.row() < m_actions.size()) m_actions[indexPath.row()]->invoke();
}

// --- Resets.

void F2DebugViewController::resetWidgetConfig() {
    // Without a context or a store nothing is removed, but the alert still appears and the process
    // still ends.
    auto context = userContext();
    if (context && context->keyValueStore()) context->keyValueStore()->removeContext(kHomeContext);
    AlertView::create("Status", "Removing all widget data...")->show();
    // The delay leaves the alert on screen for a while before the exit. The lambda captures
    // nothing of the screen, so closing the menu doesn't cancel the exit.
    platform::dispatch::Queue::main()->after(kExitDelay, [] { processExit()(1); });
}

// Unlike the widget reset this one leaves the process running and just takes its alert down again
// after the same delay.
void F2DebugViewController::resetSavedSearches() {
    auto context = userContext();
    if (context && context->keyValueStore()) context->keyValueStore()->removeContext(kSavedSearchContext);
    auto alert = AlertView::create("Status", "Removing saved searches...");
    alert->show();
    // The captured pointer keeps the alert alive until it is dismissed, even if the screen has
    // gone by then.
    platform::dispatch::Queue::main()->after(kExitDelay, [alert] { alert->dismissWithClickedButtonIndex(0, true); });
}

// First of two confirmations; nothing is deleted here. Continue leads to the alert that asks for
// the username, and that one starts the deletion.
void F2DebugViewController::resetNewUserAndDeviceSpecificPreferences() {
    std::weak_ptr<F2DebugViewController> weak = sharedAs<F2DebugViewController>();
    auto alert = F2AlertView::create(
        "Let's make sure you know what you're doing...",
        "This will delete all TarvoPref preferences associated with your user + this device. Device specific settings that "
        "don't match this device will not be deleted (not easily possible, but there aren't many). If you're sure you want to "
        "do this, press continue.");
    // The button holds the screen weakly: an alert left open doesn't keep the screen alive, and
    // Continue does nothing once it has gone.
    alert->addButtonWithTitle("Continue", [weak] {
        if (auto self = weak.lock()) self->showSecondResetTarvoPrefGlobalPrefsAlert();
    });
    alert->addButtonWithTitle("Cancel", {});
    alert->show();
}

void F2DebugViewController::showSecondResetTarvoPrefGlobalPrefsAlert() {
    // Kept in a member because the delegate methods recognise this alert by its address. Cancel is
    // button 0 and Delete Prefs is button 1, the index clickedButtonAtIndex tests for.
    m_deleteTarvoPrefsAlertFinal =
        AlertView::create("To delete, type in your username...", {}, sharedAs<F2DebugViewController>(), "Cancel", {"Delete Prefs"});
    m_deleteTarvoPrefsAlertFinal->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    m_deleteTarvoPrefsAlertFinal->show();
}

// Enables Delete Prefs when the typed name, in upper case, equals the logged-in username: "abc"
// matches "ABC". Other alerts aren't restricted.
bool F2DebugViewController::alertViewShouldEnableFirstOtherButton(AlertView& alert) {
    if (&alert != m_deleteTarvoPrefsAlertFinal.get()) return true;
    auto typed = alert.textFieldAtIndex(0)->text();
    auto transport = userContext() ? userContext()->transport() : nullptr;
    // The check for empty text matters when the transport reports an empty username: an untouched
    // field would otherwise match it and enable the deletion.
    return transport && !typed.empty() && upper(typed) == transport->loggedInUsername();
}

// The address check keeps a button 1 of some other alert from starting the deletion.
void F2DebugViewController::clickedButtonAtIndex(AlertView& alert, long buttonIndex) {
    if (&alert == m_deleteTarvoPrefsAlertFinal.get() && buttonIndex == 1) deleteNewUserAndDeviceSpecificTarvoPrefs();
}

// Makes the manager report to tarvoPrefManagerHasSynched. Both deletions call this before they
// delete, so that a sync set off by the deletions isn't missed.
void F2DebugViewController::observePreferenceManager() {
    if (auto context = userContext(); context && context->tarvoPrefManager()) {
        context->tarvoPrefManager()->addManagerObserver(sharedAs<F2DebugViewController>());
    }
}

namespace {

// Runs the steps in the given order. The steps were worked out from the key list beforehand, so
// deleting keys doesn't disturb the loop. A step whose store or manager is missing is skipped and
// the rest go on. The raw pointer is used during the call only, while the caller's own pointer
// keeps the context alive.
void applySteps(const std::vector<F2DebugPreferenceReset::Step>& steps, F2UserContext* context) {
    if (!context) return;
    for (const auto& step : steps) {
        if (step.kind == F2DebugPreferenceReset::Step::Kind::RemoveContext) {
            if (context->keyValueStore()) context->keyValueStore()->removeContext(step.context);
        } else if (context->tarvoPrefManager()) {
            context->tarvoPrefManager()->deletePreferenceForKey(step.key);
        }
    }
}

}  // namespace

// The order is observe, delete, then arm the exit. m_haveDeletedAllPrefs is still false during the
// deletions, so a sync reported halfway through doesn't end the process with steps left to do.
void F2DebugViewController::deleteNewUserAndDeviceSpecificTarvoPrefs() {
    observePreferenceManager();
    auto context = userContext();
    if (context && context->tarvoPrefManager()) {
        applySteps(F2DebugPreferenceReset::userAndDeviceSteps(context->tarvoPrefManager()->allPreferenceKeys()), context.get());
    }
    exitAfterSyncOrTimeout();
}

// Asks once, without the username check of the narrower reset; Continue goes straight to the
// deletion.
void F2DebugViewController::resetAllNewPreferences() {
    std::weak_ptr<F2DebugViewController> weak = sharedAs<F2DebugViewController>();
    auto alert = F2AlertView::create("Let's make sure you know what you're doing...",
                                     "This will delete all new app's TarvoPref preferences associated with your user. If you're sure "
                                     "you want to do this, press continue.");
    alert->addButtonWithTitle("Continue", [weak] {
        if (auto self = weak.lock()) self->deleteAllNewTarvoPrefs();
    });
    alert->addButtonWithTitle("Cancel", {});
    alert->show();
}

// Deletes the preferences through the manager first and wipes the local store afterwards, so steps
// that remove a context still find the store as it was.
void F2DebugViewController::deleteAllNewTarvoPrefs() {
    observePreferenceManager();
    auto context = userContext();
    if (context && context->tarvoPrefManager()) {
        applySteps(F2DebugPreferenceReset::allMirrorSteps(context->tarvoPrefManager()->allPreferenceKeys()), context.get());
    }
    if (context && context->keyValueStore()) {
        context->keyValueStore()->wipe();
    } else {
        // With no open store to ask, the static call does the wipe, so the local data is dealt
        // with even without a user context.
        F2KeyValueStore::wipeData();
    }
    exitAfterSyncOrTimeout();
}

// Called last by both deletions. From here on the process ends at the first reported sync, or
// after kSyncWait if none comes, for example when there is no connection.
void F2DebugViewController::exitAfterSyncOrTimeout() {
    m_haveDeletedAllPrefs = true;
    std::weak_ptr<F2DebugViewController> weak = sharedAs<F2DebugViewController>();
    std::weak_ptr<KXATarvoPrefManager> manager = userContext() ? userContext()->tarvoPrefManager() : nullptr;
    // Weak pointers keep the timer from holding the screen or the manager for the whole wait. If
    // both are still there, the timeout takes the same path as a real sync; otherwise the exit is
    // called directly.
    platform::dispatch::Queue::main()->after(kSyncWait, [weak, manager] {
        auto self = weak.lock();
        auto prefs = manager.lock();
        if (self && prefs) {
            self->tarvoPrefManagerHasSynched(*prefs);
        } else {
            // The screen or the manager went meanwhile; the deletions are done all the same.
            processExit()(1);
        }
    });
}

void F2DebugViewController::tarvoPrefManagerHasSynched(KXATarvoPrefManager&) {
    // The manager may also report syncs that have nothing to do with a reset; the flag lets those
    // pass without effect.
    if (m_haveDeletedAllPrefs) processExit()(1);
}

// --- Screens.

void F2DebugViewController::pushScreenNamed(const char* className) {
    auto screen = F2DebugScreens::create(className, userContext());
    if (!screen) {
        F2AlertView::showTitle(className, kNotAvailable, "OK", {});
        return;
    }
    if (auto stack = F2ViewControllerAppStack::appStack(sharedAs<F2DebugViewController>())) stack->pushViewController(screen, true);
}

void F2DebugViewController::showGridDebug() { pushScreenNamed(kGridDebugClass); }
void F2DebugViewController::showNewGridDebug() { pushScreenNamed(kCapitalMarketsGridClass); }
void F2DebugViewController::showNewGridViewDebugFillAvailableWidthDebug() { pushScreenNamed(kFillAvailableWidthClass); }
void F2DebugViewController::showNewGridViewDebugPerformanceTestDebug() { pushScreenNamed(kPerformanceClass); }

// --- Other actions.

void F2DebugViewController::startAutoDownload() {
    auto context = userContext();
    // The news app itself isn't used here; its presence is a condition for asking for the news
    // interface, which does the work.
    if (!context || !context->appWithName(kF2AppNameNews) || !context->interfaceManager()) return;
    if (auto news = context->interfaceManager()->providerForInterface<F2NewsInterface>()) news->forceAutoDownload();
}

// Returns when the work is done, on whichever thread it was called. On the main thread the work
// must run directly: a sync onto the main queue from there would wait for itself.
void F2DebugViewController::onMain(std::function<void()> work) {
    if (platform::isMainThread()) {
        work();
    } else {
        platform::dispatch::Queue::main()->sync(work);
    }
}

void F2DebugViewController::logsTest1Debug() {
    std::weak_ptr<F2DebugViewController> weak = sharedAs<F2DebugViewController>();
    onMain([weak] {
        if (auto self = weak.lock()) self->doTest2();
    });
}

// Writes 100,000 lines through KXLog in one go. Called on the main thread, it blocks the screen
// until the last line; the sequence number, 0 to 99999, shows up lost or reordered lines.
void F2DebugViewController::doTest2() {
    for (int sequence = 0; sequence < 100000; ++sequence) {
        KXLog::log(false, true, false, LogLevelType::INFO, logTestLine(sequence).c_str());
    }
}

// Sends 10,000 lines straight to the diagnostics provider instead of through KXLog::log, so the
// two log paths can be compared. Does nothing when no provider is set.
void F2DebugViewController::logsTest2Debug() {
    onMain([] {
        auto diagnostics = KXLog::diagnosticsProvider();
        if (!diagnostics) return;
        for (int sequence = 0; sequence < 10000; ++sequence) diagnostics->logGeneral(LogLevelType::INFO, logTestLine(sequence));
    });
}

void F2DebugViewController::testAutoLogging() {
    // Without an engine (none before the service level, none without synced preferences) the cases
    // still run: a refused one has no one to be reported to and is only logged.
    const auto engine = F2AutoLogging::sharedInstance();
    // Both branches run the tests and return the number of failures, so the line on stderr has the
    // same meaning with or without an engine.
    const int failed = engine ? F2AutoLoggingTest::testAllWithAutoLogging(*engine)
                              : F2AutoLoggingTest::testAll([](const std::string& text, const std::string&) {
                                    KXLOG_INFO(KXConsoleCategory::LOG, "%s", text);
                                });
    std::fprintf(stderr, "AutoLogging Test: %d failed.\n", failed);
}

void F2DebugViewController::toggleACDeveloperMode() {
    auto context = userContext();
    // The cast gives null when the app is absent and also when it doesn't implement
    // F2DeveloperModeApp; the toggle then does nothing.
    auto app = context ? std::dynamic_pointer_cast<F2DeveloperModeApp>(context->appWithName(kF2AppNameAC)) : nullptr;
    if (app) app->setDeveloperMode(!app->developerMode());
}

// --- Uploads.

std::string F2DebugViewController::echoRequestText() {
    static const std::string kText = "Echo test of the wideband upload channel.";
    // The empty line after the headers separates them from the body, as MIME requires. The base64
    // body stays plain ASCII, and the JSON writer then escapes the line breaks.
    std::string entity = "MIME-Version: 1.0\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                         Kestrolan::Base64::encode(reinterpret_cast<const unsigned char*>(kText.data()), kText.size());
    platform::Value::Dictionary echo{{"testRequestInt", platform::Value(std::int64_t{42})}, {"testRequestString", platform::Value(entity)}};
    platform::Value::Dictionary root{{"EchoRequest", platform::Value(echo)}};
    return platform::JsonSerialization::write(platform::Value(root));
}

// A short notice that needs no answer. It is dropped silently when the context, the interface
// manager or the dialog provider is missing.
void F2DebugViewController::showMessage(const std::string& message) {
    auto context = userContext();
    auto dialog = context && context->interfaceManager() ? context->interfaceManager()->providerForInterface<F2MessageDialogInterface>()
                                                         : nullptr;
    if (dialog) dialog->displayMessage(message, F2MessageDialogInterface::kDurationShort);
}

// Shows the response bytes as text. Without a response there is no alert, but a remembered upload
// is still cleared.
void F2DebugViewController::uploadSucceeded(const std::shared_ptr<TarvoWidebandTransportResponse>& response, bool remember) {
    if (response) {
        const auto& data = response->responseData();
        F2AlertView::showTitle("Success", "Successful request (200)\n\n" + std::string(data.begin(), data.end()), "OK", {});
    }
    if (remember) m_currentUpload = nullptr;
}

void F2DebugViewController::uploadFailed(const std::shared_ptr<TarvoWidebandTransportRequest>& request,
                                         const std::shared_ptr<TarvoWidebandTransportResponse>& response, unsigned errorCode,
                                         bool remember) {
    char message[96];
    // A missing response is shown as code 0, so error 5 without one reads "Error: 5, 0".
    std::snprintf(message, sizeof message, "Error: %lu, %d", static_cast<unsigned long>(errorCode), response ? response->responseCode() : 0);
    auto alert = F2AlertView::create("Failure", message);
    alert->addButtonWithTitle("OK", {});
    auto context = userContext();
    std::weak_ptr<TarvoWidebandTransport> wideband = context ? context->widebandTransport() : nullptr;
    if (request) {
        // The button holds the request itself, which keeps it available for a retry after
        // m_currentUpload is cleared below. The transport is held weakly, so Retry does nothing
        // once it has gone. Without a request there is nothing to resume and the button is left
        // out.
        alert->addButtonWithTitle("Retry", [wideband, request] {
            if (auto transport = wideband.lock()) transport->resumeWidebandRequest(request);
        });
    }
    alert->show();
    if (remember) m_currentUpload = nullptr;
}

namespace {

// The upload callbacks come on the transport's threads; their work is done on the main thread.
void toMain(std::function<void()> work) {
    if (platform::isMainThread()) {
        work();
    } else {
        // Queued without waiting, so a transport thread isn't held up by alerts or a busy main
        // thread. onMain, by contrast, waits.
        platform::dispatch::Queue::main()->async(std::move(work));
    }
}

}  // namespace

// Each callback captures the screen weakly and locks it inside the work on the main thread, so
// m_currentUpload isn't touched from a transport thread and a finished upload can't revive a
// closed screen. Requests and responses are captured as shared pointers to stay alive until the
// queued work runs.
F2DebugViewController::UploadCallbacks F2DebugViewController::uploadCallbacks(bool remember) {
    std::weak_ptr<F2DebugViewController> weak = sharedAs<F2DebugViewController>();
    UploadCallbacks callbacks;
    callbacks.response = [weak, remember](int, std::shared_ptr<TarvoWidebandTransportRequest>,
                                          std::shared_ptr<TarvoWidebandTransportResponse> response) {
        toMain([weak, remember, response] {
            if (auto self = weak.lock()) self->uploadSucceeded(response, remember);
        });
    };
    callbacks.error = [weak, remember](int, std::shared_ptr<TarvoWidebandTransportRequest> request,
                                       std::shared_ptr<TarvoWidebandTransportResponse> response, unsigned errorCode) {
        toMain([weak, remember, request, response, errorCode] {
            if (auto self = weak.lock()) self->uploadFailed(request, response, errorCode, remember);
        });
    };
    callbacks.progress = [weak](long long total, long long sent, platform::Date) {
        toMain([weak, total, sent] {
            if (auto self = weak.lock()) {
                // The callback gets the total first, but the message starts with the amount sent:
                // total 1000 and sent 250 read "250 of 1000". The casts match the %lu in the
                // pattern.
                self->showMessage(format("%lu of %lu", static_cast<unsigned long>(sent), static_cast<unsigned long>(total)));
            }
        });
    };
    return callbacks;
}

void F2DebugViewController::uploadTestWrappers() {
    auto context = userContext();
    auto wideband = context ? context->widebandTransport() : nullptr;
    if (!wideband) return;
    auto text = echoRequestText();
    auto callbacks = uploadCallbacks(true);
    // The returned request is kept so that pause and resume have something to act on; it takes the
    // place of any earlier one.
    m_currentUpload = wideband->enqueueRequestForApp(kUploadApplication, kUploadAppId, platform::Data(text.begin(), text.end()), {},
                                                     callbacks.response, callbacks.error, callbacks.progress);
}

// Sends the bytes of a text file from the app bundle. The file is checked before the transport, so
// its absence is reported even when no upload could be made.
void F2DebugViewController::uploadTestWrappersFile() {
    auto path = platform::Bundle::main().pathForResource("F2DebugUploadTestFile", "txt");
    // A missing path and an unreadable file both end up as an empty optional and give the same
    // message.
    auto bytes = path ? platform::FileManager::readFile(*path) : std::nullopt;
    if (!bytes) {
        showMessage("Test file needed. Ensure it exists.");
        return;
    }
    auto context = userContext();
    auto wideband = context ? context->widebandTransport() : nullptr;
    if (!wideband) return;
    auto callbacks = uploadCallbacks(true);
    m_currentUpload = wideband->enqueueUploadForApp(kUploadApplication, kUploadAppId, std::move(*bytes), {}, callbacks.response,
                                                    callbacks.error, callbacks.progress);
}

void F2DebugViewController::pauseCurrentUpload() {
    if (!m_currentUpload) {
        showMessage("No upload present");
        return;
    }
    auto wideband = userContext() ? userContext()->widebandTransport() : nullptr;
    // A missing transport counts as a failure too. The number in the message is the request's
    // state at that moment: state 3 reads "Pause failed: 3".
    if (!wideband || !wideband->pauseWidebandRequest(m_currentUpload)) showMessage(format("Pause failed: %u", m_currentUpload->state()));
}

void F2DebugViewController::resumeCurrentUpload() {
    if (!m_currentUpload) {
        showMessage("No upload present");
        return;
    }
    // The request stays in m_currentUpload whether or not the resume succeeds, so the command can
    // be tried again.
    auto wideband = userContext() ? userContext()->widebandTransport() : nullptr;
    if (!wideband || !wideband->resumeWidebandRequest(m_currentUpload)) showMessage(format("Resume failed: %u", m_currentUpload->state()));
}

void F2DebugViewController::resumePersistedUpload() {
    auto wideband = userContext() ? userContext()->widebandTransport() : nullptr;
    if (!wideband) return;
    // Passes false because these requests aren't the current upload; the end of one must not clear
    // m_currentUpload, which may belong to a running test.
    auto callbacks = uploadCallbacks(false);
    // Callbacks can't be stored with a request, so fresh ones are handed over with the query. A
    // request that fails to resume is reported and the loop goes on with the next.
    for (const auto& request : wideband->persistedRequestsForApp(kUploadApplication, callbacks.response, callbacks.error, callbacks.progress)) {
        if (!wideband->resumeWidebandRequest(request)) showMessage(format("Resume persistance failed: %u", request->state()));
    }
}
