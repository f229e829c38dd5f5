#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/View.h"
#include "src/news/ui/HeadlineList/Pickers/F2NewsTickerListViewController.h"
#include "src/news/ui/NewsSearch/F2NewsAutocompleteController.h"
#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"
#include "src/news/ui/Slots/F2NewsModalSearchSlot.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"
#include "src/uihelpers/MessageViews/F2MessageSearchBarView.h"

class F2ActionItem;
class F2NewsSearchParameters;
class F2TableView;
class PrambleLazyCoreWithObservers;

// A view that takes every touch on it and runs its block on touch-down (after the platform's own
// handling).
class F2CaptureAllInteractionView : public platform::ui::View {
public:
    static std::shared_ptr<F2CaptureAllInteractionView> create(const platform::ui::Rect& frame);
    explicit F2CaptureAllInteractionView(const platform::ui::Rect& frame) : platform::ui::View(frame) {}

    const std::function<void()>& interactionBlock() const { return m_interactionBlock; }
    void setInteractionBlock(std::function<void()> block) { m_interactionBlock = std::move(block); }
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

private:
    std::function<void()> m_interactionBlock;
};

enum F2NewsSearchMode : std::uint32_t {
    F2NewsSearchModeHidden = 0,
    F2NewsSearchModeHiding = 1,
    F2NewsSearchModeShowing = 2,
    F2NewsSearchModeCriteria = 3,
    F2NewsSearchModeAutocomplete = 4,
    F2NewsSearchModeResults = 5,
    F2NewsSearchModeResultsOverlay = 6,
    F2NewsSearchModeResultsAutocomplete = 7,
};

enum F2NewsSearchEvent : std::uint32_t {
    F2NewsSearchEventShow = 0,
    F2NewsSearchEventHide = 1,
    F2NewsSearchEventHidden = 3,
    F2NewsSearchEventBeginEditing = 4,
    F2NewsSearchEventTextEntered = 5,
    F2NewsSearchEventTextCleared = 6,
    F2NewsSearchEventRowSelected = 7,
    F2NewsSearchEventSearchButton = 8,
    F2NewsSearchEventOverlayTapped = 9,
    F2NewsSearchEventCancel = 10,
};

enum F2NewsSearchAnimationStyle : std::uint32_t { F2NewsSearchAnimationStyleSearch = 0, F2NewsSearchAnimationStyleRefine = 1 };

// A full news search laid over a news screen (the base) without leaving it: a search bar in the
// navigation bar's place, criteria and suggestions while the user types, a dimming overlay over the
// results while the bar is edited again, and an embedded search list with the results. A small
// state machine of modes and events drives it; the base's navigation bar, toolbar, timestamp and
// settings app name follow the search while it shows and come back when it hides. Not a view
// controller: its views and the search list go onto the base screen directly. Main thread.
class F2NewsSearchModalController : public F2NewsModalSearchSlot,
                                    public platform::Object,
                                    public F2MessageSearchBarViewDelegate,
                                    public F2NewsAutocompleteControllerDelegate,
                                    public F2AppStackItemDelegate,
                                    public KXKeyboardEventCallbacks,
                                    public F2NewsTickerListViewControllerDelegate,
                                    public F2NewsSearchHeadlineListViewControllerObserver {
public:
    static constexpr const char* kTickerListTitle = "Ticker List";
    static constexpr const char* kNarrowSearch = "Narrow Search";
    static constexpr const char* kSearchNews = "Search News";
    static constexpr double kOverlayAlpha = 0.35;

    // Fills the modal-search slot with this controller.
    static void install();
    // `initialParameters` none: the default search.
    static std::shared_ptr<F2NewsSearchModalController> create(const std::shared_ptr<F2ViewController>& base,
                                                               const std::shared_ptr<F2NewsSearchParameters>& initialParameters,
                                                               Callbacks callbacks = {});
    F2NewsSearchModalController(const std::shared_ptr<F2ViewController>& base,
                                const std::shared_ptr<F2NewsSearchParameters>& initialParameters, Callbacks callbacks);
    ~F2NewsSearchModalController() override;

    // --- The slot's.
    void showNewSearch() override;
    bool isActive() const override;
    void refresh(bool force) override;
    void setAnimationStyle(int style) override;
    double searchBarHeight() const override { return F2MessageSearchBarView::height(); }

    void hideNewsSearch();
    F2NewsSearchMode searchMode() const { return m_searchMode; }
    F2NewsSearchAnimationStyle animationStyle() const { return m_animationStyle; }
    std::shared_ptr<F2ViewController> baseViewController() const { return m_base.lock(); }
    const std::shared_ptr<F2NewsSearchHeadlineListViewController>& newsSearchViewController() const { return m_searchList; }
    const std::shared_ptr<F2NewsSearchParameters>& searchParameters() const { return m_searchParameters; }
    const std::shared_ptr<F2NewsSearchParameters>& initialSearchParameters() const { return m_initialSearchParameters; }
    const std::shared_ptr<F2MessageSearchBarView>& searchBarView() const { return m_searchBarView; }
    const std::shared_ptr<F2TableView>& criteriaResultsTableView() const { return m_criteriaTable; }
    const std::shared_ptr<platform::ui::View>& tickerListHeaderView() const { return m_tickerListHeader; }
    const std::shared_ptr<F2ActionItem>& tickerListButton() const { return m_tickerListButton; }
    const std::shared_ptr<F2CaptureAllInteractionView>& overlayView() const { return m_overlay; }
    const std::shared_ptr<F2NewsAutocompleteController>& autocompleteController() const { return m_autocomplete; }
    // "Narrow Search" when the working parameters hold a criterion, else "Search News".
    std::string searchBarPlaceholderText() const;
    // The height of the bar over the base: 44 when hidden (or asked for the hidden height) or on
    // the pad, 64 on the phone.
    static double heightForSearchBarHidden(bool hidden);

    // Runs one event through the state machine (dropped while another is being run).
    void transitionSearchModeForEvent(F2NewsSearchEvent event);
    F2NewsSearchMode determineNextModeForEvent(F2NewsSearchEvent event) const;
    static F2NewsSearchMode nextMode(F2NewsSearchMode mode, F2NewsSearchEvent event, bool hasInitialParameters);

    void didTapTickerList();
    void resetSearchParameters();

    // --- Callbacks it answers.
    void didTapSearchBar(F2MessageSearchBarView& view) override;
    bool searchBarShouldBeginEditing(F2SearchBar& searchBar) override;
    void searchBarTextDidChange(F2SearchBar& searchBar, const std::string& text) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(F2SearchBar& searchBar) override;
    void autocompleteControllerDidSelectRow(F2NewsAutocompleteController& controller, const std::shared_ptr<F2AutoCompleteRow>& row,
                                            bool isDrillDownRow) override;
    void newsTickerListViewControllerDidSelectPrambleItem(F2NewsTickerListViewController& picker,
                                                          const std::shared_ptr<F2PrambleItem>& item) override;
    void newsSearchHeadlineListViewControllerDidPerformSearch(F2NewsSearchHeadlineListViewController& controller) override;
    void newsSearchHeadlineListViewControllerDidUpdateParameters(F2NewsSearchHeadlineListViewController& controller,
                                                                 const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) override;
    void stackItemDidUpdate(F2AppStackItem& item) override;
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

private:
    void setup();
    void setupViews(F2ViewController& base);
    void setupNewsSearch(F2ViewController& base);
    void captureBaseItems(F2ViewController& base);
    // The entry actions of a mode; YES ends the run of the event.
    bool proceedToNextMode(F2NewsSearchMode mode);
    void performSearch();
    void performSearchForRow(const F2AutoCompleteRow& row);
    void didSelectAutocompleteRow(const F2AutoCompleteRow& row);
    void openDrillDownForRow(F2NewsAutocompleteController& sender, const F2AutoCompleteRow& row);
    void updateSearchBarPlaceholderText();
    void followSearchListItem(F2ViewController& base);
    // The bar takes the keyboard, once it is on a window.
    void focusSearchBar(int attempts);
    void showNewsSearchAnimated(bool animated);
    void hideNewsSearchAnimated(bool animated, std::function<void()> completion);
    void showCriteriaResults(bool show, std::function<void()> completion = {});
    void showOverlay(bool show);
    bool isOwnBar(const F2SearchBar& searchBar) const;

    std::weak_ptr<F2ViewController> m_base;
    Callbacks m_callbacks;
    std::shared_ptr<F2NewsSearchHeadlineListViewController> m_searchList;
    F2NewsSearchMode m_searchMode = F2NewsSearchModeHidden;
    F2NewsSearchAnimationStyle m_animationStyle = F2NewsSearchAnimationStyleSearch;
    bool m_stateMachineLock = false;
    std::shared_ptr<F2NewsSearchParameters> m_searchParameters;
    std::shared_ptr<F2NewsSearchParameters> m_initialSearchParameters;
    std::shared_ptr<PrambleLazyCoreWithObservers> m_prambleLazyCore;
    std::shared_ptr<F2MessageSearchBarView> m_searchBarView;
    std::shared_ptr<F2TableView> m_criteriaTable;
    std::shared_ptr<platform::ui::View> m_tickerListHeader;
    std::shared_ptr<F2ActionItem> m_tickerListButton;
    std::shared_ptr<F2CaptureAllInteractionView> m_overlay;
    std::shared_ptr<F2NewsAutocompleteController> m_autocomplete;
    // What the base showed before the search came up.
    F2AppStackItem::BarItems m_capturedToolbarItems;
    std::string m_capturedSettingsAppName;
    std::shared_ptr<const platform::Date> m_capturedTimestamp;
};
