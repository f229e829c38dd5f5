/*
 * Declares a table section that is also the data service's delegate: the table asks it for rows,
 * height and cell, and the service hands it the reply to its chapter request. The loaded chapter,
 * the loading flag and the current cell are kept as shared state between those two sides.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "src/industryresearch/API/F2QJDataServiceDelegate.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSourceSection.h"

class F2QJChapterCellView;
class F2QJDataService;
class F2QJIndustry;
class F2QJOfflineDataProvider;
class F2QJRegion;
class F2QJRequest;
class F2UserContext;

// One research chapter of an overview (kind 2) in a chapter cell, 196 points high: a loading row
// while its request is out, then the chapter (every returned chapter's bits merged into it). A
// chapter without industry or region sends nothing and does not enter loading.
class F2QJOverviewChapterSection : public platform::Object, public F2QJOverviewDataSourceSection, public F2QJDataServiceDelegate {
public:
    // F2QJOverviewDataSource passes the chapter's own title and chapterId as title and moduleId,
    // and the section's position in its list as sectionIndex. The offline provider is the one it
    // gives to its other sections.
    static std::shared_ptr<F2QJOverviewChapterSection> initWithTitle(std::string title, std::string moduleId,
                                                                     std::shared_ptr<F2QJIndustry> industry, std::shared_ptr<F2QJRegion> region,
                                                                     std::uint32_t sectionIndex,
                                                                     std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider,
                                                                     const std::shared_ptr<F2UserContext>& userContext);
    F2QJOverviewChapterSection();
    ~F2QJOverviewChapterSection() override;

    std::int32_t typeOfSection() const override { return 2; }
    std::int32_t numberOfRowsInSection() const override;
    std::optional<std::string> titleForHeaderInSection() const override;
    float heightForRow(platform::ui::TableView& tableView, std::uint32_t row) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, std::uint32_t row) override;
    // The data source starts the next section only from completion, so a load that never calls it
    // holds up the sections after it and keeps the data source's isLoading() true.
    void loadSectionForce(bool force, Completion completion) override;
    std::shared_ptr<F2Segue> segueForRow(std::uint32_t row) override;

    void fetchChapter(bool force);
    void didGetChapters(const List<F2QJChapter>& chapters, const Query& query) override;
    void qjQueryFailed(const Query& query, const platform::Error& error) override;

    // Refers to the member itself, so copy the pointer to keep a chapter beyond the next change or
    // the section's life.
    const std::shared_ptr<F2QJChapter>& chapter() const { return m_chapter; }
    bool isLoading() const { return m_isLoading; }

private:
    std::shared_ptr<F2QJChapter> m_chapter;
    std::shared_ptr<F2QJIndustry> m_industry;
    std::shared_ptr<F2QJRegion> m_region;
    // Weak, so a section does not keep the user's context alive; lock it for each use and expect
    // null.
    std::weak_ptr<F2UserContext> m_userContext;
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
    std::shared_ptr<F2QJDataService> m_dataService;
    std::shared_ptr<F2QJRequest> m_chapterRequest;
    std::shared_ptr<F2QJChapterCellView> m_currentCell;
    bool m_isLoading = false;
};
