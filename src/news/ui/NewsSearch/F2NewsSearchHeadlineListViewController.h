#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Value.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelObserver.h"
#include "src/news/ui/NewsSearch/F2NewsHeadlineListProviderControllers.h"
#include "src/news/ui/NewsSearch/F2NewsRefineBehaviour.h"
#include "src/news/ui/NewsSearch/F2NewsRefineViewController.h"
#include "src/theme/F2SearchPill/F2SearchPillViewDelegate.h"

class F2AsyncTask;
class F2NewsAddSavedSearchWidgetBehaviour;
class F2NewsProvider;
class F2NewsRefinableHeadlineList;
class F2NewsSearchHeadlineListParameters;
class F2NewsApp;
class F2NewsModalSearchSlot;
class F2NewsTickerListModel;
class F2NewsSearchHeadlineListViewController;
class F2SearchPillView;
namespace platform {
class ObserverToken;
}
namespace platform::ui {
class BarButtonItem;
}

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
// search not sorted by date shows the list's companies with their headlines, any other search its
// headlines 50 at a time (the next page when the load-more row comes to rest on screen). Given no
// parameters it takes the default search (empty: nothing is asked). In interactive mode the
// criteria show as removable pills above the list (with the refine bar on the pad); otherwise
// "Refine" opens the search for refining. An empty answer is an empty table, with no message of
// its own. `controllerWith...` makes the form of the device.
class F2NewsSearchHeadlineListViewController : public F2NewsHeadlineListViewControllerBase,
                                               public F2NewsHeadlineListProviderControllerDelegate,
                                               public F2NewsHeadlineListModelObserverProtocol,
                                               public F2SearchPillViewDelegate {
public:
    static constexpr const char* kRefineTitle = "Refine";
    // The sort of a ticker-list search that shows one plain list.
    static constexpr std::uint8_t kDateSortType = 7;

    static std::shared_ptr<F2NewsSearchHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
        std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    F2NewsSearchHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
                                           std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
                                           std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    ~F2NewsSearchHeadlineListViewController() override;

    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters() const { return m_parameters; }
    // The article list id of the shown search.
    platform::Value articleListId() const;
    // A new search: the shown list goes and the search runs (once the view is loaded); the very
    // same object again changes nothing.
    virtual void setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    bool interactiveSearchMode() const { return m_interactiveSearchMode; }
    void setInteractiveSearchMode(bool interactive);
    const std::shared_ptr<platform::ui::BarButtonItem>& refineButton() const { return m_refineButton; }
    const std::shared_ptr<F2SearchPillView>& criteriaView() const { return m_criteriaView; }
    virtual void didTapRefine() = 0;
    std::shared_ptr<F2NewsSearchHeadlineListViewControllerObserver> observer() const { return m_observer.lock(); }
    void setObserver(const std::shared_ptr<F2NewsSearchHeadlineListViewControllerObserver>& observer) { m_observer = observer; }
    const std::shared_ptr<F2NewsProvider>& provider() const { return m_provider; }
    const std::shared_ptr<F2NewsTickerListModel>& tickerListModel() const { return m_tickerListModel; }
    // The plain search's list as last fetched (none for a ticker-list search).
    std::shared_ptr<F2NewsRefinableHeadlineList> headlineList() const;
    const std::shared_ptr<F2NewsHeadlineListProviderControllerProtocol>& providerController() const { return m_providerController; }

    void loadView() override;
    void requestHeadlinesCached(bool cached) override;
    // The market-data lock changed: a list showing prices asks again.
    void marketDataStatusChanged();
    void searchPillViewDidChangeHeight(F2SearchPillView& view, double height) override;
    void searchPillViewDidRemoveItem(F2SearchPillView& view, const std::shared_ptr<F2SearchPillItem>& item) override;

    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void providerControllerRefreshSucceededAtDate(F2NewsHeadlineListProviderControllerProtocol& controller, platform::Date date) override;
    void providerControllerFailedWithError(F2NewsHeadlineListProviderControllerProtocol& controller, const platform::Error& error) override;
    void providerControllerBeganRequest(F2NewsHeadlineListProviderControllerProtocol& controller) override;
    // The companies' headlines of a ticker-list search (a plain list is watched by the base).
    void subscribeToArticleChangesInHeadlineListModel(const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) override;
    void headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver& observer,
                                                   const std::shared_ptr<F2NewsArticleListArticleInfo>& article, std::size_t row,
                                                   std::size_t section) override;
    const std::shared_ptr<F2NewsHeadlineListModelObserver>& headlineListModelObserver() const { return m_headlineListModelObserver; }

protected:
    // Shows (or hides) the interactive part of the device form.
    virtual void showInteractivePart(bool show, bool animated) = 0;
    // A pill view of the given height over the table's width, holding the current criteria.
    std::shared_ptr<F2SearchPillView> makeCriteriaView(double height, const platform::ui::Color& background);
    void setCriteriaView(std::shared_ptr<F2SearchPillView> view) { m_criteriaView = std::move(view); }
    void updateCriteriaView();
    void addRefineButton(std::size_t index);
    void removeRefineButton();

private:
    // The provider controller of the current parameters, its table controller on the table.
    void makeProviderController();
    void updateTickerListName();

    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsTickerListModel> m_tickerListModel;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> m_parameters;
    std::shared_ptr<F2NewsHeadlineListProviderControllerProtocol> m_providerController;
    bool m_interactiveSearchMode = false;
    std::weak_ptr<F2NewsSearchHeadlineListViewControllerObserver> m_observer;
    std::shared_ptr<platform::ui::BarButtonItem> m_refineButton;
    std::shared_ptr<F2SearchPillView> m_criteriaView;
    std::unique_ptr<platform::ObserverToken> m_marketDataObservation;
    std::shared_ptr<F2NewsHeadlineListModelObserver> m_headlineListModelObserver;
};

// The phone form: Filter, Sort (ticker-list searches) and Save in the toolbar; "Refine" opens the
// modal search over the list with its parameters.
class F2NewsSearchHeadlineListViewControllerPhone : public F2NewsSearchHeadlineListViewController,
                                                    public F2NewsRefineBehaviourDelegate,
                                                    public F2NewsViewControllerPresenter,
                                                    public F2NewsTransientMessageDisplayer {
public:
    static constexpr double kCriteriaHeight = 32;

    F2NewsSearchHeadlineListViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
                                                std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
                                                std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    ~F2NewsSearchHeadlineListViewControllerPhone() override;

    const std::shared_ptr<F2NewsRefineBehaviourPhone>& refineBehaviour() const { return m_refineBehaviour; }
    const std::shared_ptr<F2NewsModalSearchSlot>& searchController() const { return m_searchController; }

    void loadView() override;
    void setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) override;
    void didTapRefine() override;
    void refresh(bool force) override;
    void searchPillViewDidChangeHeight(F2SearchPillView& view, double height) override;
    void setupToolbarItems();
    void showCriteriaView();
    void hideCriteriaView();
    void refineBehaviourDidUpdateParameters(F2NewsRefineBehaviour& behaviour,
                                            const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) override;
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    void dismissViewController(bool animated, std::function<void()> completion = {}) override;
    void displayTransientMessage(const std::string& message, const platform::ui::Color& color,
                                 const std::shared_ptr<platform::ui::Image>& image, double duration) override;

protected:
    void showInteractivePart(bool show, bool animated) override;

private:
    void moveTableTop(double top);
    // The criteria header is never lower than the ticker-list button beside the pills, whose
    // picture and title need the button's own height.
    double criteriaHeaderHeight(double pillsHeight) const;

    std::shared_ptr<F2NewsApp> m_newsApp;
    std::shared_ptr<PrambleLazyCoreWithObservers> m_prambleLazyCore;
    std::shared_ptr<F2NewsRefineBehaviourPhone> m_refineBehaviour;
    std::shared_ptr<F2NewsModalSearchSlot> m_searchController;
    std::shared_ptr<platform::ui::View> m_criteriaContainer;
};

// The pad form: in interactive mode the refine bar and the criteria pills over the list;
// otherwise "Refine" opens a new search screen in interactive mode.
class F2NewsSearchHeadlineListViewControllerPad : public F2NewsSearchHeadlineListViewController,
                                                  public F2NewsRefineViewControllerDelegate {
public:
    static constexpr double kCriteriaHeight = 45;

    F2NewsSearchHeadlineListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
                                              std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
                                              std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    ~F2NewsSearchHeadlineListViewControllerPad() override;

    const std::shared_ptr<F2NewsRefineViewController>& refineViewController() const { return m_refineViewController; }
    // Present only while the search can be added to the home screen (interactive, not empty).
    const std::shared_ptr<F2NewsAddSavedSearchWidgetBehaviour>& addSavedSearchWidgerBehaviour() const {
        return m_addSavedSearchWidgerBehaviour;
    }

    void loadView() override;
    void setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) override;
    void didTapRefine() override;
    void searchPillViewDidRemoveItem(F2SearchPillView& view, const std::shared_ptr<F2SearchPillItem>& item) override;
    void showRefineViewAnimated(bool animated);
    void hideRefineViewAnimated(bool animated);
    // In interactive mode with a non-empty search, the add-to-home block of the stack item opens
    // the add screen at the tapped button; otherwise there is neither block nor behaviour.
    void setupAddSavedSearchWidgetBehaviour();
    // The stack item's widget data: a non-empty search as the grid widget of its saved search
    // (the user's own when saved, else one named by its description); none for an empty search.
    void updateWidgetData();
    void didSucceedRefreshingList() override;
    void refineViewControllerParametersUpdated(F2NewsRefineViewController& bar,
                                               const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) override;
    std::shared_ptr<F2TableView> refineTableView() override { return tableView(); }

protected:
    void showInteractivePart(bool show, bool animated) override;

private:
    std::shared_ptr<F2NewsRefineViewController> m_refineViewController;
    std::shared_ptr<F2NewsAddSavedSearchWidgetBehaviour> m_addSavedSearchWidgerBehaviour;
};
