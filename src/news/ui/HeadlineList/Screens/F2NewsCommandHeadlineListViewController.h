#pragma once

#include <memory>
#include <optional>

#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"

class F2AsyncTask;
class F2NewsCommandParameters;
class F2NewsProvider;
class F2NewsRefinableHeadlineList;
class F2NewsSearchHeadlineListParameters;

// The headlines of one command ("CN IBM", "TOP", "ERH"...), 50 at a time: the next 50 are asked
// for when the load-more row comes to rest on screen, continuing after the last story. The full
// request and the "more" request are guarded separately. An empty answer leaves "No results found"
// in the loading overlay. `controllerWith...` makes the form of the device.
//
// Refining the list (the news search's refine behaviour on a phone, the interactive search on a
// tablet) belongs to the news search, which is not part of this build: the screen keeps the
// search form of a list that carries a query or keywords, but shows no Refine control.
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
    ~F2NewsCommandHeadlineListViewController() override;

    const std::shared_ptr<F2NewsCommandParameters>& commandParameters() const { return m_commandParameters; }
    const std::shared_ptr<F2NewsRefinableHeadlineList>& headlineList() const { return m_headlineList; }
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& searchParameters() const { return m_searchParameters; }
    void setSearchParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }
    const std::shared_ptr<F2AsyncTask>& refreshMoreTask() const { return m_refreshMoreTask; }

    void viewDidLoad() override;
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
};

class F2NewsCommandHeadlineListViewControllerPhone : public F2NewsCommandHeadlineListViewController {
public:
    using F2NewsCommandHeadlineListViewController::F2NewsCommandHeadlineListViewController;
};

// The tablet form: the settings button opens the news settings.
class F2NewsCommandHeadlineListViewControllerPad : public F2NewsCommandHeadlineListViewController {
public:
    F2NewsCommandHeadlineListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext,
                                               std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNode> node,
                                               std::shared_ptr<F2NewsCommandParameters> parameters);
};
