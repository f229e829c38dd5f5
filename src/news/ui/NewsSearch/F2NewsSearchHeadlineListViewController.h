#pragma once

#include <memory>
#include <optional>

#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"
#include "src/news/ui/NewsSearch/F2NewsHeadlineListProviderControllers.h"

class F2AsyncTask;
class F2NewsProvider;
class F2NewsRefinableHeadlineList;
class F2NewsSearchHeadlineListParameters;
class F2NewsTickerListModel;
class F2NewsSearchHeadlineListViewController;

// Told of the searches a search list starts and of the parameters it takes (the modal search).
class F2NewsSearchHeadlineListViewControllerObserver {
public:
    virtual ~F2NewsSearchHeadlineListViewControllerObserver() = default;
    virtual void newsSearchHeadlineListViewControllerDidPerformSearch(F2NewsSearchHeadlineListViewController& controller) {
        (void)controller;
    }
    virtual void newsSearchHeadlineListViewControllerDidUpdateParameters(
        F2NewsSearchHeadlineListViewController& controller, const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
        (void)controller;
        (void)parameters;
    }
};

// The results of one news search through the provider controller that fits it: a ticker-list
// search shows the list's companies with their headlines, any other search its headlines 50 at a
// time (the next page when the load-more row comes to rest on screen). Without parameters it
// waits for a search to be given (`setParameters`, which starts it). In interactive mode it is the
// News Search entry itself. An empty answer leaves "No results found" in the loading overlay.
// `controllerWith...` makes the form of the device.
class F2NewsSearchHeadlineListViewController : public F2NewsHeadlineListViewControllerBase,
                                               public F2NewsHeadlineListProviderControllerDelegate {
public:
    static constexpr const char* kNoResultsText = "No results found";

    static std::shared_ptr<F2NewsSearchHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
        std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    F2NewsSearchHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
                                           std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
                                           std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    ~F2NewsSearchHeadlineListViewController() override;

    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters() const { return m_parameters; }
    // A new search: the shown list goes and the search runs (once the view is loaded).
    void setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    bool interactiveSearchMode() const { return m_interactiveSearchMode; }
    void setInteractiveSearchMode(bool interactive) { m_interactiveSearchMode = interactive; }
    std::shared_ptr<F2NewsSearchHeadlineListViewControllerObserver> observer() const { return m_observer.lock(); }
    void setObserver(const std::shared_ptr<F2NewsSearchHeadlineListViewControllerObserver>& observer) { m_observer = observer; }
    const std::shared_ptr<F2NewsProvider>& provider() const { return m_provider; }
    const std::shared_ptr<F2NewsTickerListModel>& tickerListModel() const { return m_tickerListModel; }
    // The plain search's list as last fetched (none for a ticker-list search).
    std::shared_ptr<F2NewsRefinableHeadlineList> headlineList() const;
    const std::shared_ptr<F2NewsHeadlineListProviderControllerProtocol>& providerController() const { return m_providerController; }

    void viewDidLoad() override;
    void requestHeadlinesCached(bool cached) override;

    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void providerControllerRefreshSucceededAtDate(F2NewsHeadlineListProviderControllerProtocol& controller, platform::Date date) override;
    void providerControllerFailedWithError(F2NewsHeadlineListProviderControllerProtocol& controller, const platform::Error& error) override;
    void providerControllerBeganRequest(F2NewsHeadlineListProviderControllerProtocol& controller) override;

private:
    // The provider controller of the current parameters, its table controller on the table.
    void makeProviderController();

    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsTickerListModel> m_tickerListModel;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> m_parameters;
    std::shared_ptr<F2NewsHeadlineListProviderControllerProtocol> m_providerController;
    bool m_interactiveSearchMode = false;
    std::weak_ptr<F2NewsSearchHeadlineListViewControllerObserver> m_observer;
};

class F2NewsSearchHeadlineListViewControllerPhone : public F2NewsSearchHeadlineListViewController {
public:
    using F2NewsSearchHeadlineListViewController::F2NewsSearchHeadlineListViewController;
};

class F2NewsSearchHeadlineListViewControllerPad : public F2NewsSearchHeadlineListViewController {
public:
    F2NewsSearchHeadlineListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
                                              std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
                                              std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
};
