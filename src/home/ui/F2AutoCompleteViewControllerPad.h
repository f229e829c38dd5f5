#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewAnimation.h"
#include "src/home/autocomplete/F2AutoCompleteModelDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/userviews/launcher/F2LauncherAutoComplete.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

namespace platform {
class Timer;
}
class F2AutoCompleteModel;
class F2AutoCompleteRow;
class F2AutoCompleteViewControllerPadDelegate;
class F2Command;
class F2RecentAutoCompleteModel;
class F2SearchBar;
class F2TableView;

// The tablet's search strip: a search field centred at the top and under it a rounded box with the
// list, whose height follows its content up to a limit set by the orientation and the keyboard.
// It searches like the phone's screen (same model, recent searches under "AutoComplete", commands
// of picked rows, metric events); each result section shows `maxRows` rows and then "See More",
// and when nothing matches the box fades out instead of showing a message. Made from the user
// context. Main thread only.
class F2AutoCompleteViewControllerPad : public F2ViewController,
                                        public KXKeyboardEventCallbacks,
                                        public F2SearchBarDelegate,
                                        public F2AutoCompleteModelDelegate,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate,
                                        public F2LauncherAutoComplete {
public:
    static constexpr const char* kRecentModelStorageName = "AutoComplete";
    static constexpr const char* kSeeMoreReuseIdentifier = "SeeMore";
    static constexpr const char* kSeeMoreText = "See More";
    static constexpr const char* kHistoryCellReuseIdentifier = "historyCellReuseId";
    static constexpr double kQueryDelay = 0.5;
    static constexpr double kSearchBarWidth = 720;
    static constexpr double kSearchBarHeight = 44;
    static constexpr double kRowHeight = 38;
    static constexpr double kSectionHeight = 20;
    static constexpr double kBoxPadding = 6;
    static constexpr double kPortraitMaxHeight = 570;
    static constexpr double kLandscapeMaxHeight = 300;
    static constexpr double kFadeDuration = 0.2;
    static constexpr std::int32_t kFewRows = 3;
    static constexpr std::int32_t kManyRows = 7;
    static constexpr std::int32_t kAllRows = 1000;

    static std::shared_ptr<F2AutoCompleteViewControllerPad> create(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2AutoCompleteViewControllerPad(const std::shared_ptr<F2UserContext>& userContext);
    ~F2AutoCompleteViewControllerPad() override;

    // --- What the launcher calls.
    // The launcher hides the panel: the box goes, the field empties and gives up the keyboard.
    void dismissAutocomplete() override;
    void autoCompleteRowDidSucceed(const std::shared_ptr<F2AutoCompleteRow>& row);
    // Running the command failed: the field takes the keyboard again.
    void autoCompleteRunCommandDidFail() override;

    // --- The launcher's view of the panel.
    std::shared_ptr<F2ViewController> autoCompleteViewController() override;
    // Only an owner of the tablet's kind is kept.
    void setAutoCompleteDelegate(std::weak_ptr<F2AutoCompleteViewControllerDelegate> delegate) override {
        setDelegate(std::dynamic_pointer_cast<F2AutoCompleteViewControllerPadDelegate>(delegate.lock()));
    }
    std::shared_ptr<F2SearchBar> autoCompleteSearchBar() const override { return m_searchBar; }
    std::shared_ptr<platform::ui::View> autoCompleteBackgroundView() const override { return m_backgroundView; }
    void autoCompleteCommandDidSucceed(const F2Command& command) override;

    // --- Operations.
    // `typedText`: the text as the person typed it, for a typed command.
    void runCommandForRow(const std::shared_ptr<F2AutoCompleteRow>& row, const std::optional<std::string>& typedText = std::nullopt);
    void runCommand(const std::shared_ptr<F2Command>& command);
    void userDidSearch(const std::string& text);
    std::string sanitizedSearchText() const;
    void scheduleNewSearch();
    void updateQueryTimer();
    // Hides the box (nothing matches) or shows it.
    void showNoResultsFound();
    void hideNoResultsFound();
    double totalHeightForResultsView();
    void updateResultViewFrameWithDuration(double seconds, platform::ui::ViewAnimationOptions options);

    // --- The model's delegate.
    void autoCompleteModelResponseReady(F2AutoCompleteModel& model) override;
    std::optional<bool> autoCompleteCommandLineCanBeParsed(F2AutoCompleteModel& model,
                                                           const std::string& commandLine) override;

    // --- The search field's delegate.
    void searchBarTextDidBeginEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    bool searchBarShouldClear(F2SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;

    // --- The keyboard.
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    // --- The list.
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
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;

    // --- State.
    std::shared_ptr<F2AutoCompleteViewControllerPadDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2AutoCompleteViewControllerPadDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<F2AutoCompleteModel>& model() const { return m_model; }
    const std::shared_ptr<F2RecentAutoCompleteModel>& recentModel() const { return m_recentModel; }
    bool usingRecentModel() const { return m_usingRecentModel; }
    double resultViewMaxHeight() const { return m_resultViewMaxHeight; }
    double resultViewContentHeight() const { return m_resultViewContentHeight; }
    std::int32_t maxRows() const { return m_maxRows; }
    const std::shared_ptr<platform::Timer>& queryTimer() const { return m_queryTimer; }
    const std::shared_ptr<platform::ui::View>& resultContainerView() const { return m_resultContainerView; }
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<platform::ui::View>& searchBarContainerView() const { return m_searchBarContainerView; }
    const std::shared_ptr<F2TableView>& resultsView() const { return m_resultsView; }
    const std::shared_ptr<platform::ui::View>& backgroundView() const { return m_backgroundView; }
    // How often the list's scroll indicators were flashed to show that it scrolls.
    int scrollIndicatorFlashes() const;

private:
    void setupParts();
    void stopQueryTimer();
    void stopSearching();
    bool isPortrait() const;
    bool isClearHistorySection(std::size_t section) const;
    // Whether the row is the "See More" row of a results section.
    bool isSeeMoreRow(const platform::ui::IndexPath& indexPath) const;
    std::shared_ptr<F2AutoCompleteRow> rowAt(const platform::ui::IndexPath& indexPath) const;
    void flashScrollIndicatorsIfScrollable();
    void fadeOutBox();
    void scrollListToTop();

    std::shared_ptr<F2AutoCompleteModel> m_model;
    std::shared_ptr<F2RecentAutoCompleteModel> m_recentModel;
    std::shared_ptr<platform::Timer> m_queryTimer;
    bool m_usingRecentModel = true;
    double m_resultViewMaxHeight = 0;
    double m_resultViewContentHeight = 0;
    std::int32_t m_maxRows = kFewRows;
    std::shared_ptr<platform::ui::View> m_resultContainerView;
    std::shared_ptr<F2SearchBar> m_searchBar;
    std::shared_ptr<platform::ui::View> m_searchBarContainerView;
    std::shared_ptr<F2TableView> m_resultsView;
    std::weak_ptr<F2AutoCompleteViewControllerPadDelegate> m_delegate;
    std::shared_ptr<platform::ui::View> m_backgroundView;
};
