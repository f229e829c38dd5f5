/*
 * Declares a table screen that takes the callback roles itself: it is the table's data source and
 * delegate, and it receives the events of the search bar, the keyboard, the autocomplete model and
 * the recent-search provider. Typed text and service replies come in through those overrides, and
 * a chosen entry goes out through the small delegate interface. The optional m_cities carries the
 * main state, telling "no suggestions asked for" from "suggestions, perhaps none", and the private
 * helpers turn a section or an index path into a kind or an entry.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/home/autocomplete/F2RecentSearchProviderDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

// Names alone are enough here, because the members hold these types through shared_ptr, which does
// not need the complete type. Code that calls into one of them has to include its header.
class F2AutoCompleteModel;
class F2RecentSearchProvider;
class F2SearchBar;
class F2TableView;
class F2ZivuCityAutocompleteEntry;
class F2ZivuDefaultLocationProvider;

// Receives the picked city. The picker holds it by weak_ptr, so the implementer must be owned
// elsewhere and simply drops out of reach once it is destroyed.
class F2ZivuCityPickerViewControllerDelegate {
public:
    virtual ~F2ZivuCityPickerViewControllerDelegate() = default;
    // This is the interface's sole notification. Nothing here reports a cancelled picker, so a
    // receiver must not wait for a call that may not come.
    virtual void selectedLocation(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& location) = 0;
};

// "Select City": the cities the service suggests for the typed text, else the user's default
// city and the cities chosen before (kept in the key-value context "zivuCitySearch"). Presented
// modally; a chosen city goes first in the recent ones and reaches the delegate once the picker
// is gone. Main thread only.
class F2ZivuCityPickerViewController : public F2ViewController,
                                       public platform::ui::TableViewDataSource,
                                       public platform::ui::TableViewDelegate,
                                       public F2RecentSearchProviderDelegate,
                                       public F2AutoCompleteModelDelegate,
                                       public F2SearchBarDelegate,
                                       public KXKeyboardEventCallbacks {
public:
    static constexpr const char* kLayoutName = "F2ZivuCityPickerViewController";
    // Differs from the "zivuRestaurantSearch" of the restaurant name search, which keeps the two
    // sets of earlier picks under separate names.
    static constexpr const char* kContextName = "zivuCitySearch";
    static constexpr const char* kSearchContext = "ZIVU_CITIES";

    // Ownership differs by argument: the delegate comes in weakly, so a presenter that also owns
    // the picker forms no cycle with it, while the provider is shared and stays alive as long as
    // the picker holds it.
    static std::shared_ptr<F2ZivuCityPickerViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                  std::weak_ptr<F2ZivuCityPickerViewControllerDelegate> delegate,
                                                                  std::shared_ptr<F2ZivuDefaultLocationProvider> provider);
    F2ZivuCityPickerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                   std::weak_ptr<F2ZivuCityPickerViewControllerDelegate> delegate,
                                   std::shared_ptr<F2ZivuDefaultLocationProvider> provider);
    ~F2ZivuCityPickerViewController() override;

    // Returns a reference to the picker's own pointer. Copy it to keep the table beyond the
    // picker's lifetime.
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    // True for a reply with zero cities as well: an engaged but empty vector counts as results.
    bool hasResults() const { return m_cities.has_value(); }
    void runAutocompleteSearch(const std::string& text);
    // A typed text's cities are still on their way: the rows shown may be an earlier text's.
    bool isSearching() const;
    void clearResults();
    bool shouldShowDefaultLocation() const;
    // State and country code, those present, joined by ", ".
    static std::string detailTextFromEntry(const F2ZivuCityAutocompleteEntry& entry);
    void didChooseLocation(const std::shared_ptr<F2ZivuCityAutocompleteEntry>& entry);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // While shown, the list's insets keep its rows clear of the keyboard.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    void recentSearchProviderDidUpdate(F2RecentSearchProvider& provider) override;
    std::string recentSearchProviderContextName(F2RecentSearchProvider& provider) override;
    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                         const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    // A section number alone does not say what it holds: section 0 is of one kind while
    // suggestions are shown and of another without them. Code that handles rows should therefore
    // go by kind.
    enum class Kind { Result, Default, Recent };
    // What a section shows.
    Kind kindOfSection(std::size_t section) const;
    std::shared_ptr<F2ZivuCityAutocompleteEntry> recentAt(std::size_t index) const;
    std::shared_ptr<F2ZivuCityAutocompleteEntry> entryAt(const platform::ui::IndexPath& indexPath) const;

    std::weak_ptr<F2ZivuCityPickerViewControllerDelegate> m_delegate;
    std::shared_ptr<F2ZivuDefaultLocationProvider> m_defaultLocationProvider;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<F2SearchBar> m_searchBar;
    std::shared_ptr<F2RecentSearchProvider> m_recentSearchProvider;
    std::shared_ptr<F2AutoCompleteModel> m_autocompleteModel;
    // No value means there are no suggestions to show, which differs from an empty list. The
    // entries are shared, so one that has been chosen stays alive after the list is replaced.
    std::optional<std::vector<std::shared_ptr<F2ZivuCityAutocompleteEntry>>> m_cities;
    std::shared_ptr<platform::ui::View> m_containerView;
};
