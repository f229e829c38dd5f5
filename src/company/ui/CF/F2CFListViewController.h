#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/tables/F2TableView/F2SearchTableViewDelegate.h"
#include "src/company/Model/F2CFDocumentFlatModel.h"
#include "src/company/Model/F2CFDocumentListParameters.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2SearchPill/F2SearchPillViewDelegate.h"
#include "src/uihelpers/MessageViews/F2MessageSearchBarView.h"

namespace platform {
struct Error;
}
namespace platform::ui {
class View;
}
class F2AsyncTask;
class F2BarButtonItem;
class F2CFProvider;
class F2ListItem;
class F2ModalLoadingView;
class F2SearchPillView;
class F2SearchTableView;

// The filings of one search, 50 at a time: a search bar that adds keywords, removable pills for
// the keywords, period and form types, a "Filter" dialog (period and form types), a loading
// overlay, empty and error alerts and a loading row that fetches the next page. A newer reload
// replaces one under way (its result is dropped), and a next page that arrives after a reload is
// dropped, so the list always matches the pills. Main thread only.
class F2CFListViewController : public F2ViewController,
                               public platform::ui::TableViewDataSource,
                               public F2SearchTableViewDelegate,
                               public F2SearchPillViewDelegate,
                               public F2MessageSearchBarViewDelegate {
public:
    static constexpr const char* kTitle = "Company Filings";
    static constexpr const char* kPlaceholder = "Search Company Filings";
    static constexpr const char* kLoadingText = "Loading documents...";
    static constexpr const char* kNoDocuments = "No documents were found";
    static constexpr const char* kFailed = "Failed to load documents";
    static constexpr const char* kMultipleForms = "Multiple Forms";
    static constexpr double kRowHeight = 55;

    // Without a provider the list stays empty and asks nothing.
    static std::shared_ptr<F2CFListViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                          std::shared_ptr<F2CFProvider> provider,
                                                          const F2CFDocumentListParameters& parameters);
    F2CFListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2CFProvider> provider,
                           const F2CFDocumentListParameters& parameters);
    ~F2CFListViewController() override;

    const F2CFDocumentListParameters& parameters() const { return parameters_; }
    const F2CFDocumentFlatModel& model() const { return model_; }
    const std::shared_ptr<F2SearchTableView>& tableView() const { return tableView_; }
    const std::shared_ptr<F2MessageSearchBarView>& searchBar() const { return searchBar_; }
    const std::shared_ptr<F2SearchPillView>& pillView() const { return pillView_; }
    const std::shared_ptr<F2BarButtonItem>& filterButtonItem() const { return filterButtonItem_; }
    const std::shared_ptr<F2ModalLoadingView>& modalLoadingView() const { return modalLoadingView_; }
    bool hasRefinedSearch() const;

    void refreshDocumentList(bool force);
    void loadMore(bool force);
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Table.
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // Search bar.
    void didTapSearchBar(F2MessageSearchBarView&) override {}
    bool searchBarShouldBeginEditing(F2SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void searchTableViewDidTapDisableOverlay(F2SearchTableView& tableView) override;

    // Pills.
    void searchPillViewDidChangeHeight(F2SearchPillView& view, double height) override;
    void searchPillViewDidRemoveItem(F2SearchPillView& view, const std::shared_ptr<F2SearchPillItem>& item) override;

    // Filter dialog.
    void showFilterDialog();
    void applyFilterForDateItem(const std::shared_ptr<F2ListItem>& dateItem,
                                const std::vector<std::shared_ptr<F2ListItem>>& formItems);
    // The dialog's "Apply" while it is shown.
    const std::shared_ptr<F2BarButtonItem>& applyButton() const { return applyButton_; }

private:
    void didSucceedRefreshingList();
    void didFailRefreshingListWithError(const platform::Error& error);
    void updateCriteriaView();
    void endSearchMode();
    void showAlert(const std::string& message);

    std::shared_ptr<F2CFProvider> provider_;
    F2CFDocumentListParameters parameters_;
    F2CFDocumentFlatModel model_;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2AsyncTask> loadMoreTask_;
    std::uint64_t generation_ = 0;  // moved on by every reload
    std::shared_ptr<F2SearchTableView> tableView_;
    std::shared_ptr<F2ModalLoadingView> modalLoadingView_;
    std::shared_ptr<F2MessageSearchBarView> searchBar_;
    std::shared_ptr<F2SearchPillView> pillView_;
    std::shared_ptr<F2BarButtonItem> filterButtonItem_;
    std::shared_ptr<F2BarButtonItem> applyButton_;
    std::shared_ptr<platform::ui::View> statusbarUnderView_;
};
