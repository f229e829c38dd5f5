/*
 * Declares a view controller that acts as data source and delegate of its own table and as
 * delegate of the search bar, the suggestion model and the recents provider. Those objects call
 * back into it, and it answers mostly by reloading the table or closing itself. It owns all of
 * them, while its own delegate is held weakly. The bar and table exist only once the view has
 * loaded, so their accessors return null before that.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/home/autocomplete/F2RecentSearchProviderDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"

namespace platform {
class Timer;
}
class F2AirportPickerViewControllerDelegate;
class F2AutoCompleteModel;
class F2AutoCompleteRow;
class F2RecentSearchProvider;
class F2SearchBar;
class F2TableView;

// The modal airport and city finder of one end of a search: the service's suggestions for the
// typed text (asked once typing has paused for half a second), else, with no text, the recent
// selections (kept in the key-value context "F2DuzAirportPickerSearch"). A pick or a cancel closes it and then tells
// the delegate. Main thread only.
class F2AirportPickerViewController : public F2ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate,
                                      public F2RecentSearchProviderDelegate,
                                      public F2AutoCompleteModelDelegate,
                                      public F2SearchBarDelegate {
public:
    static constexpr const char* kLayoutName = "F2AirportPickerViewController";
    // Handed to the recents provider as the name of its storage context. Changing it would leave
    // the selections kept under the present name unread.
    static constexpr const char* kContextName = "F2DuzAirportPickerSearch";
    // Given to the suggestion model in create, before any text is requested.
    static constexpr const char* kSearchContext = "DUZ_CITIES_AIRPORTS";
    static constexpr const char* kCellIdentifier = "airport table cell";
    // In seconds, counted from the last change of the text.
    static constexpr double kTypingDelay = 0.5;

    // The way to make a working picker: the constructor alone leaves the model and the recents
    // provider null.
    static std::shared_ptr<F2AirportPickerViewController> create(const std::shared_ptr<F2UserContext>& userContext,
                                                                 std::weak_ptr<F2AirportPickerViewControllerDelegate> delegate);
    F2AirportPickerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                  std::weak_ptr<F2AirportPickerViewControllerDelegate> delegate);
    ~F2AirportPickerViewController() override;

    const std::shared_ptr<F2TableView>& table() const { return m_table; }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    // Null once the delegate has been destroyed.
    std::shared_ptr<F2AirportPickerViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    // The pending typing delay; none before the first change.
    const std::shared_ptr<platform::Timer>& refreshTimer() const { return m_refreshTimer; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Asks for the bar's current text at once, without the typing delay.
    void refreshSearch();
    // Closes the picker without a pick; the bar's Cancel button ends up here.
    void cancel();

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
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void willBeginDragging(platform::ui::ScrollView& scrollView) override;

private:
    // True when the model has suggestions for this section; otherwise the section shows the recent
    // selections.
    bool hasModelRows(std::size_t section) const;
    // The row from whichever source the section shows, or null if it no longer exists.
    std::shared_ptr<F2AutoCompleteRow> rowAt(const platform::ui::IndexPath& indexPath) const;
    // Runs the callback after the dismissal, or immediately if nothing presented the picker.
    void dismissThen(std::function<void()> then);

    std::shared_ptr<F2AutoCompleteModel> m_autocompleteModel;
    std::shared_ptr<F2RecentSearchProvider> m_recentSearchProvider;
    // Weak, so the picker does not keep the screen that opened it alive.
    std::weak_ptr<F2AirportPickerViewControllerDelegate> m_delegate;
    std::shared_ptr<F2TableView> m_table;
    std::shared_ptr<F2SearchBar> m_searchBar;
    // Replaced on each text change; the earlier timer is invalidated first.
    std::shared_ptr<platform::Timer> m_refreshTimer;
};
