#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/home/autocomplete/F2RecentSearchProviderDelegate.h"

class F2AutoCompleteModel;
class F2RecentSearchProvider;
class F2SearchBar;
class F2UserContext;
class F2ZivuNameSearchController;
class F2ZivuRestaurant;
class F2ZivuRestaurantAutocompleteEntry;
namespace platform::ui {
class TableView;
}

class F2ZivuNameSearchControllerDelegate {
public:
    virtual ~F2ZivuNameSearchControllerDelegate() = default;
    virtual void nameSearchControllerDidUpdateData(F2ZivuNameSearchController& controller) = 0;
    virtual void nameSearchControllerDidChooseRestaurant(F2ZivuNameSearchController& controller,
                                                         const std::shared_ptr<F2ZivuRestaurant>& restaurant) = 0;
    // A search text taken from the list. Part of the search screen's contract; this controller's
    // rows are restaurants, so it never sends it.
    virtual void nameSearchControllerDidChooseSearchText(F2ZivuNameSearchController& controller, const std::string& text) = 0;
};

// The restaurant names the service suggests for the typed text ("Results", context
// "ZIVU_RESTAURANTS"), or the restaurants picked before ("Recent Selections", kept in the
// key-value context "zivuRestaurantSearch"). Feeds the table under the search screen's field.
// Main thread only.
class F2ZivuNameSearchController : public platform::Object,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate,
                                   public F2RecentSearchProviderDelegate,
                                   public F2AutoCompleteModelDelegate {
public:
    static constexpr const char* kContextName = "zivuRestaurantSearch";
    static constexpr const char* kSearchContext = "ZIVU_RESTAURANTS";

    static std::shared_ptr<F2ZivuNameSearchController> create(const std::shared_ptr<F2UserContext>& userContext);
    F2ZivuNameSearchController();
    ~F2ZivuNameSearchController() override;

    bool hasData() const;
    // The most recent pick, or none.
    std::shared_ptr<F2ZivuRestaurantAutocompleteEntry> last() const;
    void clearResults();
    // Asks for the suggestions of the search bar's text; `text` (the same text, as the callers
    // pass it) stands in when no bar is set.
    void runAutocompleteSearch(const std::string& text);
    // A typed text's suggestions are still on their way: the rows shown may be an earlier text's.
    bool isSearching() const;
    void didUpdateData();
    bool showsResults() const { return m_restaurants.has_value(); }
    std::size_t recentCount() const;

    std::shared_ptr<platform::ui::TableView> tableView() const { return m_tableView.lock(); }
    void setTableView(std::weak_ptr<platform::ui::TableView> tableView) { m_tableView = std::move(tableView); }
    // The field whose text the suggestions complete, held weakly.
    std::shared_ptr<F2SearchBar> searchBar() const { return m_searchBar.lock(); }
    void setSearchBar(std::weak_ptr<F2SearchBar> searchBar) { m_searchBar = std::move(searchBar); }
    std::shared_ptr<F2ZivuNameSearchControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2ZivuNameSearchControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void recentSearchProviderDidUpdate(F2RecentSearchProvider& provider) override;
    std::string recentSearchProviderContextName(F2RecentSearchProvider& provider) override;
    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override;

private:
    std::shared_ptr<F2ZivuRestaurantAutocompleteEntry> entryAt(std::size_t row) const;

    std::optional<std::vector<std::shared_ptr<F2ZivuRestaurantAutocompleteEntry>>> m_restaurants;
    std::shared_ptr<F2RecentSearchProvider> m_recentSearchProvider;
    std::shared_ptr<F2AutoCompleteModel> m_autocompleteModel;
    std::weak_ptr<platform::ui::TableView> m_tableView;
    std::weak_ptr<F2SearchBar> m_searchBar;
    std::weak_ptr<F2ZivuNameSearchControllerDelegate> m_delegate;
};
