/*
 * Declares the screen that shows one market alert, built on the general alert detail controller.
 * The same object serves as data source and delegate of its table and as observer of the
 * security's quote model, so table callbacks and model callbacks meet in one set of private
 * members: the alert wrapper, the model, the quote line controller, the table and the optional
 * quote command. Creation goes through a static factory that can return null, so callers must test
 * the result before they show it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/alerts/ui/ViewControllers/F2AlertDetailViewController.h"
#include "src/quote/Model/QuoteSecurityModelObserver.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"

// Forward declarations are enough here because the members hold these types through shared_ptr;
// code that dereferences what the accessors return needs the full headers.
class F2ALRTAlertWrapper;
class F2QuoteLineViewController;
class F2TableView;
class QuoteSecurityModel;

// A market alert in detail: its own cell, the quote line of its security with live updates and
// "View Quote & Related News", which opens the security's quote. Auto-refreshes like any quote.
class F2ALRTDetailViewController : public F2AlertDetailViewController,
                                   public platform::ui::TableViewDataSource,
                                   public F2TableViewDelegate,
                                   public QuoteSecurityModelObserver {
public:
    static constexpr const char* kQuoteButtonTitle = "View Quote & Related News";

    // None for the invalid alert.
    static std::shared_ptr<F2ALRTDetailViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                          const std::shared_ptr<F2ACDetailViewDatasource>& datasource);
    // Takes no datasource, unlike the factory, so an object built directly has not been given an
    // alert through its arguments.
    explicit F2ALRTDetailViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ALRTDetailViewController() override;

    // The command of the quote row: made from the parse-key ticker only when that text reads as
    // one security (server text never runs as a command of its own); none otherwise.
    static std::optional<std::string> quoteCommandForTicker(const std::optional<std::string>& parseKeyTicker);

    std::shared_ptr<F2AlertWrapper> alertView() const override;
    // This accessor and the three below return references to the members, not copies. Copy the
    // shared_ptr if the object must outlive the controller or a later reassignment.
    const std::shared_ptr<F2ALRTAlertWrapper>& alertWrapper() const { return m_alertWrapper; }
    const std::shared_ptr<QuoteSecurityModel>& model() const { return m_model; }
    const std::shared_ptr<F2QuoteLineViewController>& quoteLineViewController() const { return m_quoteLineViewController; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void refresh(bool byUser) override;
    // This answer and the next are constants that hold for whatever alert is shown, whereas
    // usesMarketData is worked out in its own definition.
    bool overridesRefresh() const override { return true; }
    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override;
    void marketDataLockStatusWasChanged(int status) override;

    void observedObjectDidChange(QuoteSecurityModel& model) override;
    void modelDataLoadCompleted(bool complete, double timestamp) override;
    void quoteLineDataLoadCompleted(bool hasDate, double timestamp) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    bool hasBriefTicker() const;
    void loadQuoteLine();

    std::shared_ptr<F2ALRTAlertWrapper> m_alertWrapper;
    std::shared_ptr<QuoteSecurityModel> m_model;
    std::shared_ptr<F2QuoteLineViewController> m_quoteLineViewController;
    std::shared_ptr<F2TableView> m_tableView;
    // An empty optional means there is no command, which is distinct from an empty string.
    std::optional<std::string> m_quoteCommand;
    platform::ObserverToken m_connectionObservation;
    // Starts false, so a new controller counts as not yet observing.
    bool m_observingModel = false;
};
