/*
 * Joins the pad's search field, its suggestions and the refine behaviour into one screen that owns
 * the current parameters. The class implements the delegate interfaces of all these parts, so
 * their events meet here and leave as a single call, refineViewControllerParametersUpdated. Until
 * loadView has run there is no field, container or behaviour, though parameters and delegate can
 * already be set. The suggestion objects come and go with typing.
 */
#pragma once

#include <memory>

#include "platform/ui/PopoverControllerDelegate.h"
#include "src/news/ui/NewsSearch/F2NewsAutocompleteController.h"
#include "src/news/ui/NewsSearch/F2NewsRefineBehaviour.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/popover/F2PopoverControllerDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

class F2NewsApp;
class F2NewsRefineViewController;
class F2PopoverController;
class F2TableView;

class F2NewsRefineViewControllerDelegate {
public:
    virtual ~F2NewsRefineViewControllerDelegate() = default;
    // The argument is the object the bar itself keeps, not a further copy, so a receiver that
    // wants to alter it should copy it first.
    virtual void refineViewControllerParametersUpdated(F2NewsRefineViewController& bar,
                                                       const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) = 0;
    // The results table, whose insets follow the keyboard.
    virtual std::shared_ptr<F2TableView> refineTableView() = 0;
};

// The pad's refine bar over a search's results: a field narrowing the search with typed words and
// suggestions (in a popover under it), then Sort, Filter, Ticker List and Save. Main thread.
class F2NewsRefineViewController : public F2ViewController,
                                   public F2NewsViewControllerPresenter,
                                   public F2NewsRefineBehaviourDelegate,
                                   public F2SearchBarDelegate,
                                   public F2NewsAutocompleteControllerDelegate,
                                   public F2PopoverControllerDelegate,
                                   public KXKeyboardEventCallbacks {
public:
    static constexpr double kViewPadding = 10;
    static constexpr double kSearchBarHeight = 32;
    static double viewPadding() { return kViewPadding; }
    static double searchBarHeight() { return kSearchBarHeight; }
    // With a height of 32 and a padding of 10 this gives 52, which matches the container loadView
    // builds. A host can reserve the space before the view is loaded.
    static double viewHeight() { return kSearchBarHeight + 2 * kViewPadding; }

    // Without parameters: the default news search.
    static std::shared_ptr<F2NewsRefineViewController> refineViewControllerWithParameters(
        const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters,
        const std::shared_ptr<F2NewsRefineViewControllerDelegate>& delegate, const std::shared_ptr<F2UserContext>& userContext);
    // Leaves the parameters null; the factory above fills them in, using the default search when
    // it is given none.
    explicit F2NewsRefineViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2NewsRefineViewController() override;

    // Null until loadView has run, as are searchContainerView() and refineBehaviour().
    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters() const { return m_parameters; }
    // Kept as a copy, the ticker list named from the user's lists.
    void setParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters);
    void setDelegate(const std::shared_ptr<F2NewsRefineViewControllerDelegate>& delegate) { m_delegate = delegate; }
    const std::shared_ptr<F2NewsRefineBehaviourPad>& refineBehaviour() const { return m_refineBehaviour; }
    // Null until the first keystroke and again after a row is chosen or the search key is used, so
    // do not hold on to it between searches. The same applies to the navigation controller.
    const std::shared_ptr<F2NewsAutocompleteController>& autocompleteController() const { return m_autocompleteController; }
    const std::shared_ptr<F2NewsAutocompleteController>& autocompleteDrillDownController() const { return m_autocompleteDrillDownController; }
    const std::shared_ptr<platform::ui::NavigationController>& autocompleteNavController() const { return m_autocompleteNavController; }
    const std::shared_ptr<platform::ui::View>& searchContainerView() const { return m_searchContainerView; }
    // Has no effect before the behaviour exists. It reads m_parameters, so it has to run after
    // they change; setParameters takes care of that.
    void updateSortButton();

    void loadView() override;
    void refineBehaviourDidUpdateParameters(F2NewsRefineBehaviour& behaviour,
                                            const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) override;
    // Returns true in every case: it watches the edit to feed the suggestions and does not filter
    // what is typed.
    bool searchBarShouldChangeTextInRange(F2SearchBar& searchBar, platform::text::Range range, const std::string& replacement) override;
    void searchBarSearchButtonClicked(F2SearchBar& searchBar) override;
    // A drill-down row only opens a narrower list. Any other row changes the search, informs the
    // delegate and ends the round of suggestions. A null row is ignored.
    void autocompleteControllerDidSelectRow(F2NewsAutocompleteController& controller, const std::shared_ptr<F2AutoCompleteRow>& row,
                                            bool isDrillDownRow) override;
    // The suggestions closed by a tap outside: the controllers stay for the next keystroke.
    void popoverControllerDidDismissPopover(F2PopoverController& popover) override;
    void keyboardWillShow(const platform::Notification& notification) override;
    void keyboardWillHide(const platform::Notification& notification) override;

    // As the behaviour's presenter: this screen's own.
    void presentViewController(std::shared_ptr<platform::ui::ViewController> controller, bool animated,
                               std::function<void()> completion = {}) override;
    // Overrides the screen's own method and the presenter's at once, so a call through either base
    // ends up in the same place.
    void dismissViewController(bool animated, std::function<void()> completion = {}) override;

private:
    bool drillDownOnTop() const;
    // Closes the popover but keeps the controllers, while releaseAutocomplete also drops them. Use
    // the latter when the next keystroke must start at the top level.
    void closeAutocomplete();
    void releaseAutocomplete();
    void tellDelegate();

    std::shared_ptr<F2SearchBar> m_searchBar;
    // Replaced as a whole on a change of search rather than edited in place, because the delegate
    // may still hold the former object.
    std::shared_ptr<F2NewsSearchHeadlineListParameters> m_parameters;
    // Weak, so that a results screen owning this bar can be its delegate without a cycle.
    std::weak_ptr<F2NewsRefineViewControllerDelegate> m_delegate;
    std::shared_ptr<F2NewsAutocompleteController> m_autocompleteController;
    // May still be set after the user has stepped back to the top level; ask drillDownOnTop()
    // before acting on it.
    std::shared_ptr<F2NewsAutocompleteController> m_autocompleteDrillDownController;
    std::shared_ptr<F2NewsAutocompleteViewController> m_autocompleteDrillDownViewController;
    std::shared_ptr<platform::ui::NavigationController> m_autocompleteNavController;
    // Empty while the suggestions are closed, whether by the code or by the user.
    std::shared_ptr<F2PopoverController> m_autocompletePopover;
    std::shared_ptr<platform::ui::View> m_searchContainerView;
    std::shared_ptr<PrambleLazyCoreWithObservers> m_prambleLazyCore;
    std::shared_ptr<F2NewsApp> m_newsApp;
    // A strong reference outwards, while the behaviour refers back to this screen weakly; keep
    // that direction, or neither is released.
    std::shared_ptr<F2NewsRefineBehaviourPad> m_refineBehaviour;
};
