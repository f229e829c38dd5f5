#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class Label;
}
class F2AutoCompleteModel;
class F2AutoCompleteRow;
class F2Command;
class F2RecentAutoCompleteModel;
class F2SearchBar;
class F2TableView;

// What every autocomplete search screen shares: the search field, a 0.5 s pause after the last
// change of its text before the model is asked, the model's results in sections, the user's
// recent searches (with a "Clear History" row under them) while the field is empty, the "no
// results" message, following the keyboard, running a picked row as a command and the metric
// events. Subclasses say what a search key and a cancel do and where a command goes.
//
// The view comes from the layout "F2AutoCompleteViewControllerBase" of the framework bundle
// (outlets "searchBar", "tableView", "noResultsLabel"). A picked row joins the recent searches only
// when its owner reports that the command ran (autoCompleteRowDidSucceed). Main thread only.
class F2AutoCompleteViewControllerBase : public F2ViewController,
                                         public KXKeyboardEventCallbacks,
                                         public F2SearchBarDelegate,
                                         public F2AutoCompleteModelDelegate,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kLayoutName = "F2AutoCompleteViewControllerBase";
    static constexpr const char* kHistoryCellReuseIdentifier = "historyCellReuseId";
    static constexpr double kQueryDelay = 0.5;
    static constexpr double kRowHeightPhone = 40;
    static constexpr double kRowHeightPad = 44;

    // Made by subclasses' `create`, which then call setupModels().
    explicit F2AutoCompleteViewControllerBase(const std::shared_ptr<F2UserContext>& userContext);
    ~F2AutoCompleteViewControllerBase() override;

    // --- What subclasses decide.
    virtual std::string recentModelStorageName() const { return {}; }
    virtual void userDidSearch(const std::string& text) { (void)text; }
    virtual void userWillCancelSearch() {}
    virtual void userDidCancelSearch() {}
    virtual void runCommand(const std::shared_ptr<F2Command>& command) { (void)command; }
    virtual std::string textForNoResultsFoundForSearch(const std::string& text) const;

    // --- Operations.
    std::string sanitizedSearchText() const;
    void activateSearchBarAnimated(bool animated);
    void deactivateSearchBarAnimated(bool animated);
    void clearSearch();
    void ignoreNextSearchBarDeactivate() { m_ignoreSearchBarDeactivate = true; }
    void subscribeToNotifications();
    void unsubscribeFromNotifications();
    void showNoResultsFound();
    void hideNoResultsFound();
    // `typedText`: the text as the person typed it, for a typed command.
    void runCommandForRow(const std::shared_ptr<F2AutoCompleteRow>& row, const std::optional<std::string>& typedText = std::nullopt);
    // The command of `row` ran: the row joins the recent searches.
    void autoCompleteRowDidSucceed(const std::shared_ptr<F2AutoCompleteRow>& row);
    void updateQueryTimer();
    void resizeTableViewForKeyboard(const platform::Notification& notification, bool willShow);

    // --- The model's delegate.
    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override;
    std::optional<bool> autoCompleteCommandLineCanBeParsed(F2AutoCompleteModel& model,
                                                           const std::string& commandLine) override;

    // --- The search field's delegate.
    void searchBarTextDidBeginEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    void searchBarCancelButtonAnimationDidFinish(F2SearchBar& searchBar, bool isShowing) override;

    // --- The keyboard.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    // --- The table.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                           const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    // --- The platform's.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;

    // --- State.
    const std::shared_ptr<F2AutoCompleteModel>& model() const { return m_model; }
    const std::shared_ptr<F2RecentAutoCompleteModel>& recentModel() const { return m_recentModel; }
    bool usingRecentModel() const { return m_usingRecentModel; }
    bool ignoreUserDidSearch() const { return m_ignoreUserDidSearch; }
    void setIgnoreUserDidSearch(bool ignore) { m_ignoreUserDidSearch = ignore; }
    const std::shared_ptr<platform::Timer>& queryTimer() const { return m_queryTimer; }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ui::Label>& noResultsLabel() const { return m_noResultsLabel; }

protected:
    // Makes the model (delegate: this screen) and the recent searches; `create` calls it once the
    // screen is shared.
    void setupModels();
    void setupRecentAutoCompleteModel();
    void stopQueryTimer();
    // Whether the table shows the recent searches and the index is the clear-history section.
    bool isClearHistorySection(std::size_t section) const;
    std::shared_ptr<F2AutoCompleteRow> rowAt(const platform::ui::IndexPath& indexPath) const;

    std::shared_ptr<F2AutoCompleteModel> m_model;
    std::shared_ptr<F2RecentAutoCompleteModel> m_recentModel;
    std::shared_ptr<platform::Timer> m_queryTimer;
    bool m_usingRecentModel = true;
    bool m_informOfCancel = false;
    bool m_ignoreSearchBarDeactivate = false;
    bool m_ignoreUserDidSearch = false;
    std::shared_ptr<F2SearchBar> m_searchBar;
    std::shared_ptr<F2TableView> m_tableView;
    std::shared_ptr<platform::ui::Label> m_noResultsLabel;
};
