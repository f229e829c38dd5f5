#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSourceSection.h"
#include "src/news/Model/Headlines/F2NewsArticleInfoListObserver.h"

class F2AsyncTask;
class F2NewsHeadlineList;
class F2NewsProvider;
class F2QJSqrl;
class F2UserContext;

// The headlines of one query string as headline rows (kind 0): no rows until the first reply,
// then one per article; after a failure with nothing to show, one error row. A load while the
// last one is pending sends nothing and completes with "not loaded". The header (tapped: the
// list's own screen) shows while there is something to show.
class F2QJOverviewSqrlNewsSection : public platform::Object,
                                    public F2QJOverviewDataSourceSection,
                                    public F2NewsArticleInfoListObserverProtocol {
public:
    static constexpr const char* kCellIdentifier = "F2News2HeadlinesTableViewCell";
    static constexpr std::int32_t kDefaultHeadlineCount = 10;

    static std::shared_ptr<F2QJOverviewSqrlNewsSection> initWithSqrl(std::shared_ptr<F2QJSqrl> sqrl, std::uint32_t sectionIndex,
                                                                     const std::shared_ptr<F2UserContext>& userContext);
    F2QJOverviewSqrlNewsSection();
    ~F2QJOverviewSqrlNewsSection() override;

    std::int32_t typeOfSection() const override { return 0; }
    std::int32_t numberOfRowsInSection() const override;
    std::optional<std::string> titleForHeaderInSection() const override;
    float heightForRow(platform::ui::TableView& tableView, std::uint32_t row) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, std::uint32_t row) override;
    void loadSectionForce(bool force, Completion completion) override;
    std::shared_ptr<F2Segue> segueForSection() override;
    std::shared_ptr<F2Segue> segueForRow(std::uint32_t row) override;

    void articleInfoListObserverDidChangeArticle(F2NewsArticleInfoListObserver& observer,
                                                 const std::shared_ptr<F2NewsArticleListArticleInfo>& article, int index) override;

    const std::shared_ptr<F2QJSqrl>& sqrl() const { return m_sqrl; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }
    const std::optional<platform::Error>& downloadError() const { return m_downloadError; }
    // The number of headlines asked for: the query string's maximum when 1 or more, else 10.
    static std::int32_t headlineCount(const F2QJSqrl& sqrl);
    // The News app's provider of the user.
    static std::shared_ptr<F2NewsProvider> newsProvider(const std::shared_ptr<F2UserContext>& userContext);

protected:
    // Kind 1 fetches its bits here; kind 0 redraws.
    virtual void headlinesArrived(bool force);
    void subscribeToArticleChangesInHeadlineList(const std::shared_ptr<F2NewsHeadlineList>& list);
    bool hasArticles() const;
    std::size_t articleCount() const;
    std::shared_ptr<platform::ui::TableViewCell> loadingCell(platform::ui::TableView& tableView) const;
    virtual void willRequestHeadlines() {}

    std::shared_ptr<F2QJSqrl> m_sqrl;
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::shared_ptr<F2NewsArticleInfoListObserver> m_articleInfoListObserver;
    std::optional<platform::Error> m_downloadError;
};
