/*
 * Declares the most read list screen, which is also the delegate of its range picker. Callers may
 * set a range, or request one and so set it too; the title, list id and fetched stories all follow
 * that one value. The tablet and phone classes add nothing but their type.
 */
#pragma once

#include <memory>

#include "src/news/API/F2NewsMostReadRequest.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMostReadTimeViewController.h"

class F2AsyncTask;
class F2NewsMostReadHeadlineList;
namespace platform::ui {
class BarButtonItem;
}

// The stories read most within a time range, "Most Read (1 Day)"; "Range" opens the picker (a
// popover on the tablet, a sheet on the phone). A new range cancels the old range's request,
// empties the list and loads the new one. `controllerWith...` makes the form of the device.
class F2NewsMostReadHeadlineListViewController : public F2NewsHeadlineListViewController,
                                                 public F2NewsMostReadTimeDelegate {
public:
    static std::shared_ptr<F2NewsMostReadHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
        std::shared_ptr<F2NewsNode> node, MostReadNewsTimeRange timeRange);
    F2NewsMostReadHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                             std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNode> node,
                                             MostReadNewsTimeRange timeRange);
    ~F2NewsMostReadHeadlineListViewController() override;

    MostReadNewsTimeRange timeRange() const { return m_timeRange; }
    void setTimeRange(MostReadNewsTimeRange range);
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }
    const std::shared_ptr<platform::ui::BarButtonItem>& rangeButton() const { return m_rangeButton; }
    platform::Value articleListId() const override;

    void loadView() override;
    void viewDidUnload() override;
    void requestHeadlinesCached(bool cached) override;
    // Switches to the range as well as fetching it; requestHeadlinesCached is the same call with
    // the current range.
    void requestHeadlinesForTimeRange(MostReadNewsTimeRange range, bool cached);
    // An overload beside the base method of that name, not an override: it takes the provider's
    // list type and the date of the fetch.
    void updateHeadlineList(const std::shared_ptr<F2NewsMostReadHeadlineList>& list, platform::Date fetchedDate);
    void resetHeadlines();
    void didTapRange();
    void didSelectItem(MostReadNewsTimeRange range) override;

private:
    // The initial 1 lasts only until the constructor body stores the range it was given.
    MostReadNewsTimeRange m_timeRange = 1;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    // Exists from loadView to viewDidUnload and anchors the tablet's popover, so didTapRange
    // belongs between the two.
    std::shared_ptr<platform::ui::BarButtonItem> m_rangeButton;
    // Expires by itself once the picker is closed and released, so lock it before use.
    std::weak_ptr<F2NewsMostReadTimeViewController> m_picker;
};

class F2NewsMostReadHeadlineListViewControllerPhone : public F2NewsMostReadHeadlineListViewController {
public:
    using F2NewsMostReadHeadlineListViewController::F2NewsMostReadHeadlineListViewController;
};

class F2NewsMostReadHeadlineListViewControllerPad : public F2NewsMostReadHeadlineListViewController {
public:
    using F2NewsMostReadHeadlineListViewController::F2NewsMostReadHeadlineListViewController;
};
