/*
 * Runs the refine buttons of a news search, with one form for the phone and one for the pad. A tap
 * reaches the base class, and the screen that results goes to a present hook, which the phone form
 * answers with a modal sheet and the pad form with a popover at the tapped button. The screens
 * report back through the three delegate interfaces the base implements, and a changed search
 * leaves through refineBehaviourDidUpdateParameters. An object is ready only after two steps,
 * construction and then start(), since its buttons refer weakly to an object that must already be
 * shared.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "src/news/ui/HeadlineList/F2NewsViewControllerPresenter.h"
#include "src/news/ui/HeadlineList/Pickers/F2NewsSortItemsViewController.h"
#include "src/news/ui/HeadlineList/Pickers/F2NewsTickerListViewController.h"
#include "src/news/ui/NewsSearch/F2NewsSaveSearch.h"

class F2ActionItem;
class F2NewsProvider;
// Declared ahead because the delegate interface takes a reference to it before the class is
// defined.
class F2NewsRefineBehaviour;
class F2NewsSavedSearchManager;
class F2NewsSearchHeadlineListParameters;
class F2NewsSearchParameters;
class F2SearchBar;
class F2UserContext;
class PrambleLazyCoreWithObservers;
namespace platform::ui {
class Image;
class NavigationController;
class ViewController;
}  // namespace platform::ui

class F2NewsRefineBehaviourDelegate {
public:
    virtual ~F2NewsRefineBehaviourDelegate() = default;
    // The parameters passed already contain the change. The refine bar, as one receiver, copies
    // them, hands the copy back to the behaviour and then informs its own delegate.
    virtual void refineBehaviourDidUpdateParameters(F2NewsRefineBehaviour& behaviour,
                                                    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) = 0;
};

// Presents and dismisses the refine screens (a view controller overriding its own two operations
// serves as one).
class F2NewsTransientMessageDisplayer {
public:
    virtual ~F2NewsTransientMessageDisplayer() = default;
    // The phone form is given an implementation of this for its save reports. It keeps only a weak
    // reference, so the displayer's owner decides how long it lives.
    virtual void displayTransientMessage(const std::string& message, const platform::ui::Color& color,
                                         const std::shared_ptr<platform::ui::Image>& image, double duration) = 0;
};

// The refine actions of a shown news search: filters, the sort of a ticker-list search, a ticker
// list to search within, saving among the saved searches. It works on a fresh copy of the shown
// search (the working copy); only Apply, a sort choice or a ticker-list choice turn the copy into
// new parameters for the delegate. The device forms decide how the screens show. Main thread.
class F2NewsRefineBehaviour : public platform::Object,
                              public F2NewsSaveSearchViewControllerDelegate,
                              public F2NewsSortItemsViewControllerDelegate,
                              public F2NewsTickerListViewControllerDelegate {
public:
    static constexpr const char* kApply = "Apply";
    static constexpr const char* kCancel = "Cancel";

    // These are all strong references while the struct exists, but the behaviour's own fields keep
    // userContext, delegate and viewControllerPresenter weakly and the other three strongly. A
    // caller that stores the struct therefore prolongs the life of all six. One object may fill
    // two roles: the refine bar passes itself as both delegate and presenter. The bar can also
    // pass null for newsProvider, savedSearchManager and prambleLazyCore when it has no news app.
    struct Collaborators {
        std::shared_ptr<F2UserContext> userContext;
        std::shared_ptr<F2NewsRefineBehaviourDelegate> delegate;
        std::shared_ptr<F2NewsProvider> newsProvider;
        std::shared_ptr<F2NewsSavedSearchManager> savedSearchManager;
        std::shared_ptr<PrambleLazyCoreWithObservers> prambleLazyCore;
        std::shared_ptr<F2NewsViewControllerPresenter> viewControllerPresenter;
    };

    // Cannot make the buttons itself: setupButtons is pure virtual here, and a derived override is
    // not reachable while the base is being constructed. That work waits for start().
    explicit F2NewsRefineBehaviour(Collaborators collaborators);
    ~F2NewsRefineBehaviour() override;

    const std::shared_ptr<F2ActionItem>& saveButton() const { return m_saveButton; }
    const std::shared_ptr<F2ActionItem>& sortButton() const { return m_sortButton; }
    const std::shared_ptr<F2ActionItem>& filterButton() const { return m_filterButton; }
    const std::shared_ptr<F2ActionItem>& tickerListButton() const { return m_tickerListButton; }
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters() const { return m_parameters; }
    // Kept as a copy.
    void setParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters);
    const std::shared_ptr<F2NewsSearchParameters>& tempSearchParameters() const { return m_tempSearchParameters; }
    // Returns null once the delegate has gone, so test the result, and keep the returned pointer
    // for the length of the call so that the delegate stays alive during it.
    std::shared_ptr<F2NewsRefineBehaviourDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<F2NewsRefineBehaviourDelegate>& delegate) { m_delegate = delegate; }
    const std::shared_ptr<F2NewsSavedSearchManager>& savedSearchManager() const { return m_savedSearchManager; }

    // Button actions; the sender is what the screen opens from.
    void didTapFilter(const std::shared_ptr<platform::Object>& sender);
    void didTapSort(const std::shared_ptr<platform::Object>& sender);
    void didTapTickerList(const std::shared_ptr<platform::Object>& sender);
    void didTapSaveSearch(const std::shared_ptr<platform::Object>& sender);
    // Takes no sender, unlike the four tap methods, so it does not fit the member pointer that
    // action() accepts and needs another way of being bound.
    void didApplyFilter();

    void newsSaveSearchControllerDoSaveSearchWithName(F2NewsSaveSearchViewController& controller, const std::string& name) override;
    // The answer is returned directly to the save screen, so the lookup has to finish within the
    // call; there is no completion to answer through later.
    bool newsSaveSearchControllerSavedSearchExistsWithName(F2NewsSaveSearchViewController& controller, const std::string& name) override;
    void sortItemsViewControllerDidSelectSortItem(F2NewsSortItemsViewController& screen, const std::shared_ptr<F2ListItem>& item) override;
    void newsTickerListViewControllerDidSelectPrambleItem(F2NewsTickerListViewController& picker,
                                                          const std::shared_ptr<F2PrambleItem>& item) override;

protected:
    // The device form's hooks, in the order they come up.
    virtual void setupButtons() = 0;
    // The present hooks receive a finished navigation controller and settle only how it appears.
    // The sender matters to a form that needs an anchor, as the pad's popover does, and a sheet
    // can do without it.
    virtual void presentFilterNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                   const std::shared_ptr<platform::Object>& sender) = 0;
    virtual void presentSortNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                 const std::shared_ptr<platform::Object>& sender) = 0;
    virtual void presentSaveNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                 const std::shared_ptr<platform::Object>& sender) = 0;
    // Kept apart from presentSaveNavigationController so that a form can treat a search that is
    // already saved differently from one still to be named.
    virtual void presentSavedSearchExistsNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                              const std::shared_ptr<platform::Object>& sender) = 0;
    virtual void presentTickerListNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                       const std::shared_ptr<platform::Object>& sender) = 0;
    // Lets a form report a completed save. A form with nothing to report must still override it,
    // since it is pure virtual; the pad's override is empty.
    virtual void didSavedSearchWithSearchName(const std::string& name) = 0;
    // Counterpart of the present hooks: a form has to close screens by the same means it opened
    // them, a sheet through the presenter or a popover as a popover.
    virtual void dismiss() = 0;

    // Makes the buttons once the behaviour is shared (the buttons hold it weakly).
    void start() { setupButtons(); }
    // Starts the working copy afresh from the shown search. Edits left in a cancelled screen must
    // not turn up in the next one, so this belongs before a screen opens, not after it closes.
    void makeTempSearchParameters();
    // An action bound weakly to this behaviour.
    std::function<void(platform::ui::Control&, const platform::ui::Event*)> action(void (F2NewsRefineBehaviour::*tap)(const std::shared_ptr<platform::Object>&));
    // Null once the presenting screen has gone. Lock once and test the result rather than calling
    // this twice, since the second call can give a different answer.
    std::shared_ptr<F2NewsViewControllerPresenter> presenter() const { return m_presenter.lock(); }
    std::shared_ptr<F2UserContext> userContext() const { return m_userContext.lock(); }

    // The four buttons are protected because the device form's setupButtons fills them. They are
    // shared because the host also places them in its own views; the refine bar reads all four
    // while laying itself out and does not test them for null.
    std::shared_ptr<F2ActionItem> m_saveButton;
    std::shared_ptr<F2ActionItem> m_sortButton;
    std::shared_ptr<F2ActionItem> m_filterButton;
    std::shared_ptr<F2ActionItem> m_tickerListButton;

private:
    std::shared_ptr<F2NewsSearchHeadlineListParameters> m_parameters;
    // Weak because the presenter may own this behaviour, as the refine bar does. A strong
    // reference would close a cycle and neither object would be destroyed. The same holds for
    // m_delegate, which can be the same object.
    std::weak_ptr<F2NewsViewControllerPresenter> m_presenter;
    // Edited by the screens while m_parameters still describes the search on show, so cancelling
    // needs no undo.
    std::shared_ptr<F2NewsSearchParameters> m_tempSearchParameters;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2NewsSavedSearchManager> m_savedSearchManager;
    std::shared_ptr<PrambleLazyCoreWithObservers> m_prambleLazyCore;
    std::weak_ptr<F2NewsRefineBehaviourDelegate> m_delegate;
    std::shared_ptr<F2NewsProvider> m_newsProvider;
};

// Modal form sheets with "Cancel"; an already saved search gets a sheet saying so; a save is
// reported in a short message.
class F2NewsRefineBehaviourPhone : public F2NewsRefineBehaviour {
public:
    static constexpr const char* kSavedMessage = "Saved to Saved Searches";
    static constexpr double kSavedMessageDuration = 5;

    // Outside code has to come through here: the constructor is public, but start() is protected,
    // so an object built directly would have no way of getting its buttons from outside.
    static std::shared_ptr<F2NewsRefineBehaviourPhone> create(Collaborators collaborators,
                                                              const std::shared_ptr<F2NewsTransientMessageDisplayer>& displayer);
    // Fills the refine-behaviour slot (the phone command list's filter) with this behaviour.
    static void installSlot();
    F2NewsRefineBehaviourPhone(Collaborators collaborators, const std::shared_ptr<F2NewsTransientMessageDisplayer>& displayer);

protected:
    void setupButtons() override;
    void presentFilterNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                           const std::shared_ptr<platform::Object>& sender) override;
    void presentSortNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                         const std::shared_ptr<platform::Object>& sender) override;
    void presentSaveNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                         const std::shared_ptr<platform::Object>& sender) override;
    void presentSavedSearchExistsNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                      const std::shared_ptr<platform::Object>& sender) override;
    void presentTickerListNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                               const std::shared_ptr<platform::Object>& sender) override;
    void didSavedSearchWithSearchName(const std::string& name) override;
    void dismiss() override;

private:
    // Takes no sender, because a modal sheet is not attached to a button; the hooks that receive
    // one have no use for it on this path.
    void presentModally(const std::shared_ptr<platform::ui::NavigationController>& navigation);

    // Weak, so it must be locked and tested when a save is reported. The displaying screen may
    // have closed by then, and the message is then simply not shown.
    std::weak_ptr<F2NewsTransientMessageDisplayer> m_transientMessageDisplayer;
};

// Popovers pointing at the tapped button; the refine bar's field gives up the keyboard first.
class F2NewsRefineBehaviourPad : public F2NewsRefineBehaviour {
public:
    // The search bar must exist before this call, which is why the refine bar creates its field
    // first and the behaviour second.
    static std::shared_ptr<F2NewsRefineBehaviourPad> create(Collaborators collaborators, const std::shared_ptr<F2SearchBar>& searchBar);
    F2NewsRefineBehaviourPad(Collaborators collaborators, const std::shared_ptr<F2SearchBar>& searchBar);

protected:
    void setupButtons() override;
    void presentFilterNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                           const std::shared_ptr<platform::Object>& sender) override;
    void presentSortNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                         const std::shared_ptr<platform::Object>& sender) override;
    void presentSaveNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                         const std::shared_ptr<platform::Object>& sender) override;
    void presentSavedSearchExistsNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                                      const std::shared_ptr<platform::Object>& sender) override;
    void presentTickerListNavigationController(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                               const std::shared_ptr<platform::Object>& sender) override;
    // A save gives no message on the pad. The cast to void only marks the parameter as
    // deliberately unused.
    void didSavedSearchWithSearchName(const std::string& name) override { (void)name; }
    void dismiss() override;

private:
    // Needs the sender, unlike the phone's presentModally, because the popover has to point at
    // something.
    void presentInSharedPopover(const std::shared_ptr<platform::ui::NavigationController>& navigation,
                                const std::shared_ptr<platform::Object>& sender);

    // Held weakly, as the field belongs to the refine bar's screen. Lock it before asking it to
    // give up the keyboard, and carry on without that step if it has gone.
    std::weak_ptr<F2SearchBar> m_searchBar;
};
