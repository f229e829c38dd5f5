#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Value.h"

#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"

class F2AsyncTask;
class F2NewsCommandParameters;
class F2NewsModalSearchSlot;
class F2NewsRefineBehaviourSlot;
class F2NewsProvider;
class F2NewsRefinableHeadlineList;
class F2NewsSearchHeadlineListParameters;

// The headlines of one command ("CN IBM", "TOP", "ERH"...), 50 at a time: the next 50 are asked
// for when the load-more row comes to rest on screen, continuing after the last story. The full
// request and the "more" request are guarded separately. An empty answer leaves "No results found"
// in the loading overlay. `controllerWith...` makes the form of the device.
//
// Refining: a list that carries a query or keywords keeps its search form, which enables "Refine"
// (the tablet opens the interactive news search; the phone the modal search, and a filter button
// whose filter then steers every full request). The refine controls exist only while the news
// search fills its slots (the segues on a tablet, the refine behaviour on a phone).
class F2NewsCommandHeadlineListViewController : public F2NewsHeadlineListViewControllerBase,
                                                public F2NewsHeadlineListTableControllerDelegate {
public:
    static constexpr const char* kNoResultsText = "No results found";

    static std::shared_ptr<F2NewsCommandHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
        std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters);
    F2NewsCommandHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                            std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNode> node,
                                            std::shared_ptr<F2NewsCommandParameters> parameters);

    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return m_provider; }
    const std::shared_ptr<F2NewsCommandParameters>& commandParameters() const { return m_commandParameters; }
    const std::shared_ptr<F2NewsRefinableHeadlineList>& headlineList() const { return m_headlineList; }
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& searchParameters() const { return m_searchParameters; }
    void setSearchParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }
    const std::shared_ptr<F2AsyncTask>& refreshMoreTask() const { return m_refreshMoreTask; }

    const std::shared_ptr<platform::ui::BarButtonItem>& refineButton() const { return m_refineButton; }
    // The list's article list id, from its search form (none without one).
    const platform::Value& articleListId();

    void loadView() override;
    void viewDidLoad() override;
    virtual void updateButtons();
    virtual void didTapRefine() {}
    void requestHeadlinesCached(bool cached) override;
    void requestMoreHeadlinesCached(bool cached);
    void updateHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list, std::optional<platform::Date> fetchedDate);

    void tableControllerLoadMoreForSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                           const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                           std::size_t index) override;

private:
    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsCommandParameters> m_commandParameters;
    std::shared_ptr<F2NewsRefinableHeadlineList> m_headlineList;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> m_searchParameters;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::shared_ptr<F2AsyncTask> m_refreshMoreTask;
    std::shared_ptr<platform::ui::BarButtonItem> m_refineButton;
    platform::Value m_articleListId;

protected:
    // The master pane stays beside a command list unless the opener asks otherwise.
    static void keepMasterViewBeside(F2NewsCommandHeadlineListViewController& screen);
    // Slides the table's top edge to `top` (under a refine search's bar, or back to 0);
    // `completion` runs once it is there.
    void moveTableTopTo(double top, std::function<void()> completion);

    // Phone: the refinement the user applied; while set, full requests are the refined search.
    std::shared_ptr<F2NewsSearchHeadlineListParameters> m_filterParameters;
};

class F2NewsCommandHeadlineListViewControllerPhone : public F2NewsCommandHeadlineListViewController {
public:
    using F2NewsCommandHeadlineListViewController::F2NewsCommandHeadlineListViewController;

    const std::shared_ptr<F2NewsRefineBehaviourSlot>& refineBehaviour() const { return m_refineBehaviour; }
    const std::shared_ptr<F2NewsModalSearchSlot>& searchController() const { return m_searchController; }
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& filterParameters() const { return m_filterParameters; }

    void loadView() override;
    void updateButtons() override;
    void didTapRefine() override;
    void refresh(bool byUser) override;
    void refineBehaviourDidUpdateParameters(const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters);
    void updateParametersForRefineBehaviour();
    // The table moves down under the refine search's bar while it shows, and back when it hides;
    // the list is asked for again once it is back.
    void newsSearchModalControllerDidShowNewsSearch();
    void newsSearchModalControllerDidHideNewsSearch();

private:
    std::shared_ptr<F2NewsRefineBehaviourSlot> m_refineBehaviour;
    std::shared_ptr<F2NewsModalSearchSlot> m_searchController;
};

// The tablet form: the settings button opens the news settings.
class F2NewsCommandHeadlineListViewControllerPad : public F2NewsCommandHeadlineListViewController {
public:
    F2NewsCommandHeadlineListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext,
                                               std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNode> node,
                                               std::shared_ptr<F2NewsCommandParameters> parameters);
    void didTapRefine() override;
    void didSucceedRefreshingList() override;
    void updateWidgetData();
};
