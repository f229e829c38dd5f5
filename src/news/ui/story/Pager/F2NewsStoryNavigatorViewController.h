#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <string>

#include "src/shell/bars/F2SegmentedNavigatorDelegate.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2BarButtonItemNavigator;
class F2NewsHeadlineList;
class F2NewsStoryContainerViewController;
class F2NewsStoryContainerLoader;
class F2NewsStoryViewControllerFactory;
class F2ViewControllerPropertiesMirror;

// The story pager: one story container at a time for a story of the headline list it was opened
// from, an up/down control to step through the list as it stands at each step, and "<n> of
// <count>" as its title. A story opened by id alone, or one the list does not hold, is shown
// alone ("1 of 1", both buttons off); a step onto a position without a story keeps the page shown
// but moves the position all the same.
class F2NewsStoryNavigatorViewController : public F2ViewController, public F2SegmentedNavigatorDelegate {
public:
    static constexpr int kNotFound = INT_MAX;

    static std::shared_ptr<F2NewsStoryNavigatorViewController> create(std::shared_ptr<F2NewsHeadlineList> headlineList,
                                                                     std::optional<std::string> initialSuid,
                                                                     std::shared_ptr<F2NewsStoryViewControllerFactory> factory,
                                                                     std::shared_ptr<F2NewsStoryContainerLoader> loader,
                                                                     const std::shared_ptr<F2UserContext>& userContext);
    F2NewsStoryNavigatorViewController(std::shared_ptr<F2NewsHeadlineList> headlineList, std::optional<std::string> initialSuid,
                                       std::shared_ptr<F2NewsStoryViewControllerFactory> factory, std::shared_ptr<F2NewsStoryContainerLoader> loader,
                                       const std::shared_ptr<F2UserContext>& userContext);

    int currentHeadlineIndex() const { return currentHeadlineIndex_; }
    const std::optional<std::string>& initialSuid() const { return initialSuid_; }
    const std::shared_ptr<F2NewsStoryContainerViewController>& storyContainerViewController() const { return container_; }
    const std::shared_ptr<F2BarButtonItemNavigator>& navigator() const { return navigator_; }
    bool upEnabled() const { return upEnabled_; }
    bool downEnabled() const { return downEnabled_; }

    void navigatorDidPressUp(F2SegmentedNavigator* navigator) override;
    void navigatorDidPressDown(F2SegmentedNavigator* navigator) override;
    void nextStory();
    void previousStory();
    std::optional<std::string> suidForIndex(int index) const;
    int indexForStoryId(const std::string& suid) const;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    int count() const;
    void updateNewsStoryContainerWithSuid(const std::optional<std::string>& suid);
    void updateTitle();
    void updateNavigatorButtons();
    void updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation);

    std::shared_ptr<F2NewsHeadlineList> headlineList_;
    std::optional<std::string> initialSuid_;
    std::shared_ptr<F2NewsStoryViewControllerFactory> factory_;
    std::shared_ptr<F2NewsStoryContainerLoader> loader_;
    std::shared_ptr<F2NewsStoryContainerViewController> container_;
    std::shared_ptr<F2ViewControllerPropertiesMirror> mirror_;
    std::shared_ptr<F2BarButtonItemNavigator> navigator_;
    int currentHeadlineIndex_ = 0;
    bool alone_ = false;  // the initial story is not in the list: it is shown by itself
    bool upEnabled_ = false;
    bool downEnabled_ = false;
};
