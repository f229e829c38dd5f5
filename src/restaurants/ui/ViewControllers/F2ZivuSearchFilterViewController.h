/*
 * Lets the user edit the filters of a restaurant search in a table and reports the outcome to a
 * weakly held delegate. The screen is its own table's data source and delegate and also receives
 * the response that lists the selectable items, so table callbacks and service answers meet on the
 * same members. A caller creates it from a search, sets the delegate and then presents it.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/restaurants/API/F2ZivuRequest.h"
#include "src/shell/F2ViewController/F2ViewController.h"

// The members hold these types only through pointers, so their names suffice here; code that reads
// a field of the search has to include F2ZivuSearch.h itself.
class F2TableView;
class F2ZivuItemSelectionViewController;
class F2ZivuSearch;
// Needed ahead of the class because the delegate interface takes the controller by reference
// before it is defined.
class F2ZivuSearchFilterViewController;

class F2ZivuSearchFilterViewControllerDelegate {
public:
    virtual ~F2ZivuSearchFilterViewControllerDelegate() = default;
    virtual void filterViewControllerDidApplySearchParameters(F2ZivuSearchFilterViewController& filter,
                                                              const std::shared_ptr<F2ZivuSearch>& search) = 0;
    virtual void filterViewControllerDidCancel(F2ZivuSearchFilterViewController& filter) = 0;
};

// "Search Filters": cuisine, price range, radius (where asked), meal type, private room and
// delivery of a copy of the caller's search; Apply hands the copy back, Cancel nothing. Main
// thread only.
class F2ZivuSearchFilterViewController : public F2ViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate,
                                         public F2ZivuRequestDelegate {
public:
    // Logical numbers, not table positions: pass an index path's section through logicalSection
    // before comparing it with these, since the radius section is shown only where asked.
    enum Section { Cuisine = 0, PriceRange = 1, Radius = 2, Features = 3 };

    static std::shared_ptr<F2ZivuSearchFilterViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                    const F2ZivuSearch& search, bool showingRadiusOptions);
    F2ZivuSearchFilterViewController(const std::shared_ptr<F2UserContext>& userContext, const F2ZivuSearch& search,
                                     bool showingRadiusOptions);
    ~F2ZivuSearchFilterViewController() override;

    const std::shared_ptr<F2ZivuSearch>& searchParameters() const { return m_searchParameters; }
    // Null when no delegate was set or once its owner has let it go, so test the result before
    // each use.
    std::shared_ptr<F2ZivuSearchFilterViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ZivuSearchFilterViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }
    bool showRadiusOptions() const { return m_showRadiusOptions; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    // The logical section of a table section.
    int logicalSection(std::size_t tableSection) const;

    void applyButtonPressed();
    void cancelButtonPressed();
    void resetFilter();
    void requestItemsIfNeeded();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void transportRunningStateDidStart() override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // True for ListItems alone, just as responseSortItems is the one response overridden here; the
    // two need to change together.
    bool responds(Method method) const override { return method == Method::ListItems; }
    // Four vectors of one type arrive in the order sort, state, country, cuisine, so the compiler
    // can't notice two of them being swapped.
    void responseSortItems(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuListItem>>& sortItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& stateItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& countryItems,
                           const std::vector<std::shared_ptr<F2ZivuListItem>>& cuisineItems) override;

private:
    void selectChoices();
    void dismiss();

    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2TransactionRequest> m_requestItems;
    std::shared_ptr<F2ZivuItemSelectionViewController> m_cuisineSelectionController, m_expenseController, m_radiusController,
        m_mealController;
    bool m_showRadiusOptions = false;
    std::shared_ptr<F2ZivuSearch> m_searchParameters;
    std::weak_ptr<F2ZivuSearchFilterViewControllerDelegate> m_delegate;
};
