/*
 * Combines in one object the screen, the table's data source and delegate, and the receiver of
 * service replies and of cell and header events. Replies fill the chapter, header and cell lists,
 * and the table callbacks read them by section. Instances must be owned by a shared_ptr, since the
 * screen hands out shared pointers to itself as delegate. create() is the way in, because it also
 * attaches the data service and the offline provider.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/ui/ViewControllers/Views/F2QJChapterCellView.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

class F2QJChapterQuery;
class F2QJDataService;
class F2QJIndustry;
class F2QJOfflineDataProvider;
class F2QJRegion;
class F2QJRequest;
class F2TableView;

// The chapters of a research module of an industry in a region, one per section under its title;
// a tap on a chapter opens the story of the bit on show. "Loading Error" only while no chapter is
// shown. The cells are made once per reply and kept. Main thread.
class F2QJChapterListViewController : public F2ViewController,
                                      public platform::ui::TableViewDataSource,
                                      public F2TableViewDelegate,
                                      public F2QJDataServiceDelegate,
                                      public F2QJChapterCellViewDelegate,
                                      public F2SeeMoreTableSectionHeaderDelegate {
public:
    // Logged when a tapped header is not among the current header views.
    static constexpr const char* kSectionOutOfRange = "section out of range!!!";

    static std::shared_ptr<F2QJChapterListViewController> create(std::shared_ptr<F2QJLayoutElement> module,
                                                                 std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region,
                                                                 const std::shared_ptr<F2UserContext>& userContext);
    // Stores its arguments and nothing else; the service and the offline provider stay null until
    // create() sets them.
    F2QJChapterListViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2QJLayoutElement> module,
                                  std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region);
    ~F2QJChapterListViewController() override;

    // force is passed on to the query: false for the first load, the byUser flag for a refresh.
    void requestChapters(bool force);
    void refresh(bool byUser) override;
    bool overridesRefresh() const override { return true; }

    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    // Empty until the first successful reply; a failed request leaves it as it was.
    const List<F2QJChapter>& chapters() const { return m_chapters; }
    // Entry i is the cell of chapters()[i]. A new reply replaces the cells, so a pointer kept
    // across one no longer belongs to the table's content.
    const std::vector<std::shared_ptr<F2QJChapterCellView>>& cellViews() const { return m_cellViews; }
    const std::vector<std::shared_ptr<F2SeeMoreTableSectionHeader>>& headerViews() const { return m_headerViews; }

    void didGetChapters(const List<F2QJChapter>& chapters, const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;
    void qjDownloadCompleteForChapterCellView(F2QJChapterCellView& cell) override;
    void didTapSeeMoreButtonInSectionHeaderView(F2SeeMoreTableSectionHeader& header) override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Counted from the chapters, so the header and cell lists must hold an entry for each of them,
    // null chapters included.
    std::size_t numberOfSections(platform::ui::TableView&) override { return m_chapters.size(); }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didTapHeaderForSection(F2TableView& tableView, std::size_t section) override;

private:
    std::shared_ptr<F2QJLayoutElement> m_module;
    std::shared_ptr<F2QJIndustry> m_industry;
    std::shared_ptr<F2QJRegion> m_region;
    std::shared_ptr<F2QJDataService> m_dataService;
    // Replaced by the next request; a reply or a failure does not clear it.
    std::shared_ptr<F2QJRequest> m_currentRequest;
    // Set when a request is sent and dropped on its reply or failure.
    std::shared_ptr<F2QJChapterQuery> m_query;
    // Null until viewDidLoad, so the methods that can run earlier test it.
    std::shared_ptr<F2TableView> m_tableView;
    List<F2QJChapter> m_chapters;
    std::vector<std::shared_ptr<F2SeeMoreTableSectionHeader>> m_headerViews;
    std::vector<std::shared_ptr<F2QJChapterCellView>> m_cellViews;
    // Given to the queries and to the spare cells of cellForRow; the cells built from a reply ask
    // for a provider separately.
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
};
