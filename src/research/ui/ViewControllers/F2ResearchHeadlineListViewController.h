#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/dataservices/news/F2ResearchDownloadCellButtonDelegate.h"
#include "src/home/ui/Appender/F2WidgetAddViewControllerDelegate.h"
#include "src/news/ui/HeadlineList/Pickers/F2NewsTickerListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"
#include "src/news/ui/NewsSearch/F2NewsAutocompleteController.h"
#include "src/research/ui/ViewControllers/F2ResearchCellHeadlineListCellFactory.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/F2SearchPill/F2SearchPillViewDelegate.h"

class F2ActionItem;
class F2AsyncTask;
class F2BarButtonItem;
class F2PopoverController;
class F2SearchBar;
class F2SearchPillView;
class F2WidgetData;
class PrambleLazyCoreWithObservers;
class F2NewsArticleListArticleInfo;
class F2NewsSavedSearch;
class F2NewsSearchParameters;
class F2ResearchApp;
class F2ResearchProvider;
namespace platform::ui {
class NavigationController;
class View;
}

// The research search screen of the tablet: the reports of the current research parameters
// grouped by day, as research rows with check boxes; "Download" queues the checked reports'
// documents (retrying failed ones), a downloaded document opens in the document viewer, a tap on
// a row opens the story. An empty answer shows "No results found", a failure the news alert and
// then "The requested articles could not be downloaded".
//
// The bar refines the search: a field with suggestions in a popover (a drill-down page per
// group), the research filter and the ticker-list picker in popovers, and the criteria as
// removable pills over the list. The stack's "Add To Home" offers the shown search as a research
// grid widget ("Add Research to Home").
//
// One search at a time: a refresh while a search is pending waits for it; a changed search
// cancels the pending one and is sent, so that what is shown always belongs to the current
// parameters. Main thread.
class F2ResearchHeadlineListViewController : public F2NewsHeadlineListViewControllerBase,
                                             public F2ResearchHeadlineListCellFactoryDelegate,
                                             public F2ResearchDownloadCellButtonDelegate,
                                             public F2NewsAutocompleteControllerDelegate,
                                             public F2PopoverControllerDelegate,
                                             public F2SearchPillViewDelegate,
                                             public F2SearchBarDelegate,
                                             public F2WidgetAddViewControllerDelegate,
                                             public F2NewsTickerListViewControllerDelegate {
public:
    static constexpr const char* kTitle = "Research";
    static constexpr const char* kNoResultsText = "No results found";
    static constexpr const char* kFailedText = "The requested articles could not be downloaded";
    static constexpr const char* kDownloadTitle = "Download";
    static constexpr double kDownloadButtonWidth = 97;
    static constexpr double kDownloadAnimationSeconds = 0.3;
    static constexpr double kErrorHeaderHeight = 44;
    static constexpr const char* kTickerListTitle = "Ticker List";
    static constexpr const char* kApplyTitle = "Apply";
    static constexpr const char* kAddTitle = "Add Research to Home";
    static constexpr const char* kSavedSearchName = "Research";
    static constexpr std::size_t kSavedSearchNameLimit = 32;

    static std::shared_ptr<F2ResearchHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsSavedSearch> savedSearch = nullptr);
    F2ResearchHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                         std::shared_ptr<F2NewsSavedSearch> savedSearch);
    ~F2ResearchHeadlineListViewController() override;

    void loadView() override;
    void viewDidAppear(bool animated) override;
    void requestHeadlinesCached(bool cached) override;
    void didFailRefreshingListWithError(const platform::Error& error) override;

    // A new search of these parameters (the pending one, if any, is dropped).
    void performSearchWithParameters(std::shared_ptr<F2NewsSearchParameters> parameters);
    const std::shared_ptr<F2NewsSearchParameters>& searchParameters() const { return m_searchParameters; }

    void didTapDownload();
    void didTapFilter();
    void didTapTickerList();
    void didApplyFilter();
    void addWidget(const std::shared_ptr<platform::Object>& sender);
    // The parameters' description, cut to 29 characters and "..." when longer than 32.
    std::string generateSavedSearchName() const;
    // The search as research grid widget data under that name.
    std::shared_ptr<F2WidgetData> widgetDataWithName(const std::string& name) const;

    void autocompleteControllerDidSelectRow(F2NewsAutocompleteController& controller, const std::shared_ptr<F2AutoCompleteRow>& row,
                                            bool isDrillDownRow) override;
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    void searchPillViewDidChangeHeight(F2SearchPillView& view, double height) override;
    void searchPillViewDidRemoveItem(F2SearchPillView& view, const std::shared_ptr<F2SearchPillItem>& item) override;
    bool respondsToDidTapAddToWidgets() const override { return true; }
    void widgetAddViewControllerDidTapAddToWidgets(F2WidgetAddViewController& screen) override;
    bool searchBarShouldBeginEditing(F2SearchBar&) override { return true; }
    void searchBarTextDidEndEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void newsTickerListViewControllerDidSelectPrambleItem(F2NewsTickerListViewController& picker,
                                                          const std::shared_ptr<F2PrambleItem>& item) override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    bool shouldCheckArticleWithId(const std::string& documentId) override;
    void cellButton(F2ResearchDownloadCellButton& button, bool checked) override;
    void openDocumentForButton(F2ResearchDownloadCellButton& button) override;

    const std::set<std::string>& stagedDocumentIds() const { return stagedDocumentIds_; }
    const std::shared_ptr<F2ActionItem>& downloadButton() const { return m_downloadButton; }
    const std::shared_ptr<platform::ui::View>& errorHeader() const { return m_errorHeader; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return refreshTask_; }
    std::size_t documentCount() const { return m_documentDictionary.size(); }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<F2ActionItem>& filterItem() const { return m_filterItem; }
    const std::shared_ptr<F2ActionItem>& tickerListItem() const { return m_tickerListItem; }
    const std::shared_ptr<F2SearchPillView>& criteriaView() const { return criteriaView_; }
    const std::shared_ptr<F2NewsAutocompleteController>& autocompleteController() const { return m_autocompleteController; }
    const std::shared_ptr<F2NewsSearchParameters>& tempSearchParameters() const { return m_tempSearchParameters; }

private:
    void updateHeadlineList(const std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>& articles);
    void showErrorHeader(const std::string& text);
    void setupStackItem();
    void setupCriteriaView();
    void updateCriteria();
    void showHideDownloadButton();
    void resetSearchBarWidth();
    void createAutoCompleteController();
    bool drillDownOnTop() const;
    void doDismissSearchPopover();
    void cleanupPostPopoverDismissal();
    void presentInPopover(const std::shared_ptr<platform::ui::ViewController>& content, const std::shared_ptr<platform::ui::View>& from);

    std::weak_ptr<F2ResearchApp> m_researchApp;
    std::shared_ptr<F2ResearchProvider> researchProvider_;
    std::shared_ptr<F2NewsSearchParameters> m_searchParameters;
    std::shared_ptr<F2ActionItem> m_downloadButton;
    std::shared_ptr<F2ActionItem> m_filterItem;
    std::shared_ptr<F2ActionItem> m_tickerListItem;
    std::shared_ptr<F2SearchBar> m_searchBar;
    std::shared_ptr<F2ActionItem> m_searchItem;
    std::shared_ptr<F2SearchPillView> criteriaView_;
    std::shared_ptr<F2NewsSearchParameters> m_tempSearchParameters;
    std::shared_ptr<PrambleLazyCoreWithObservers> prambleLazyCore_;
    std::shared_ptr<F2NewsAutocompleteController> m_autocompleteController;
    std::shared_ptr<F2NewsAutocompleteController> m_autocompleteDrillDownController;
    std::shared_ptr<F2NewsAutocompleteViewController> m_autocompleteDrillDownViewController;
    std::shared_ptr<platform::ui::NavigationController> m_autocompleteNavController;
    std::shared_ptr<F2PopoverController> m_autocompletePopover;
    std::shared_ptr<platform::ui::View> m_errorHeader;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::map<std::string, std::shared_ptr<F2NewsArticleListArticleInfo>> m_documentDictionary;
    std::set<std::string> stagedDocumentIds_;
};
