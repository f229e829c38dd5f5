#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/quote/PIB/F2PIBMessageObserver.h"
#include "src/quote/PIB/F2PIBReportTracker.h"
#include "src/quote/ui/PIB/F2PibViewControllerDelegate.h"

class F2ActionItem;
class F2PIBController;
class F2PIBMessageSource;
class F2PIBReportContent;
class F2PIBServiceImpl;
class F2PIBViewController;
class F2UserContext;
class F2ViewController;
class QuoteSecurityModel;

// The quote screen's side of the security report: the toolbar item of an equity (while the
// "enable.quote.PIB" preference is on), the report screen presented modally, the confirmation,
// the tracker of the last request, the one watcher of report mails, and the alerts of every
// outcome; "View Now" opens the report's attachment in the document viewer. One per quote screen,
// which it holds weakly. Main thread only.
class F2QuoteReportFlow : public F2PibViewControllerDelegate,
                          public F2PIBReportTrackerDelegate,
                          public F2PIBMessageObserverDelegate,
                          public std::enable_shared_from_this<F2QuoteReportFlow> {
public:
    static constexpr const char* kStrings = "F2Localizable";
    static constexpr const char* kOk = "Ok";

    // The user's message store for the mail watch; filled by the composition root (none: no watch).
    using MessageSourceMaker = std::function<std::shared_ptr<F2PIBMessageSource>(const std::shared_ptr<F2UserContext>&)>;
    static void setMessageSourceMaker(MessageSourceMaker maker);

    static std::shared_ptr<F2QuoteReportFlow> create(const std::shared_ptr<F2ViewController>& screen,
                                                     const std::shared_ptr<QuoteSecurityModel>& model);
    F2QuoteReportFlow(const std::shared_ptr<F2ViewController>& screen, const std::shared_ptr<QuoteSecurityModel>& model);
    ~F2QuoteReportFlow() override;

    bool isPIBEnabled() const;
    void configureToolbar();
    void launchPIB(bool animated);
    std::shared_ptr<F2PIBViewController> pibViewControllerForSecurity();
    void pibCancelButtonPressed();
    void showPIBReport(const std::shared_ptr<platform::Object>& content);

    void onPibGenerateReport() override;
    void onPibGetTopicsError(const platform::Error& error) override;
    void onPibRequestTokenReceived(const std::string& token, F2PIBReportTracker& tracker) override;
    void onPibGenerateReportError(const platform::Error& error, F2PIBReportTracker& tracker) override;
    void onPIBMessageContent(const std::shared_ptr<platform::Object>& content) override;
    void onPIBErrorMessage() override;

    const std::shared_ptr<F2ActionItem>& pibItem() const { return pibItem_; }
    const std::shared_ptr<F2PIBController>& pibController() const { return pibController_; }
    const std::shared_ptr<F2PIBReportTracker>& reportTracker() const { return reportTracker_; }
    const std::shared_ptr<F2PIBMessageObserver>& messageObserver() const { return messageObserver_; }

private:
    void dismissModal();
    std::string text(const char* key) const;

    std::weak_ptr<F2ViewController> screen_;
    std::shared_ptr<QuoteSecurityModel> model_;
    std::shared_ptr<F2PIBServiceImpl> service_;
    std::shared_ptr<F2ActionItem> pibItem_;
    std::shared_ptr<F2PIBController> pibController_;
    std::shared_ptr<F2PIBReportTracker> reportTracker_;
    std::shared_ptr<F2PIBMessageObserver> messageObserver_;
    // The message store the watcher is registered with (the watcher holds it weakly), made once.
    std::shared_ptr<F2PIBMessageSource> messageSource_;
};
