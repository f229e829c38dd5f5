#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/MailComposeViewController.h"
#include "src/diagnostics/logs/DiagnosticsObserver.h"
#include "src/diagnostics/screens/DiagnosticsCenterController.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class DiagnosticsProvider;
class DiagnosticsSender;
class F2TableView;

// The diagnostics centre: the device's identity, the stored logs by category (opened in the log
// viewer; "Real Time Log" opens the live transport log screen), sending the logs
// and the two reset actions. Main thread only; file-list changes hop to the main queue.
class F2DiagnosticsCenterViewController : public F2ViewController,
                                          public DiagnosticsObserver,
                                          public DiagnosticsCenterControllerOwner,
                                          public platform::ui::MailComposeViewControllerDelegate {
public:

    static std::shared_ptr<F2DiagnosticsCenterViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2DiagnosticsCenterViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2DiagnosticsCenterViewController() override;

    const std::shared_ptr<DiagnosticsCenterController>& controller();
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    void onSend();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void logFileListDidUpdate() override;

    void shouldOpenRealTimeLogForCategory(int category) override;
    void shouldOpenLogFile(const std::string& fileName, int category) override;
    void logoutAndWipe() override;
    std::int64_t userFirmNumber() override;
    // The connection-logs mail is done with, sent or not.
    void mailComposeControllerDidFinish(platform::ui::MailComposeViewController& controller,
                                        platform::ui::MailComposeResult result, const std::optional<std::string>& error) override;

private:
    void reload();
    void stopObserving();

    std::shared_ptr<DiagnosticsProvider> diagnosticsProvider_;
    std::shared_ptr<DiagnosticsSender> diagnosticsSender_;
    std::shared_ptr<DiagnosticsCenterController> controller_;
    std::shared_ptr<F2TableView> tableView_;
    bool observing_ = false;
};
