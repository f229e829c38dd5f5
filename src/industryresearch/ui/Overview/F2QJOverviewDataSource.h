#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSourceSectionDelegate.h"

class F2QJIndustry;
class F2QJOfflineDataProvider;
class F2QJOverview;
class F2QJRegion;
class F2QJSqrl;
class F2QJOverviewDataSourceSection;
class F2Segue;
class F2TableView;
class F2UserContext;

// The table of an overview (or of a "Latest Analysis" list): one section object per piece of
// content, always in the order overview query string, chapters, query strings, grids (grids in
// the service's order), whatever order the reply gave. Sections load one after the other, each
// once the one before has called its completion. Not the table's delegate: the screen is.
class F2QJOverviewDataSource : public platform::Object,
                               public platform::ui::TableViewDataSource,
                               public F2QJOverviewDataSourceSectionDelegate {
public:
    using Sections = std::vector<std::shared_ptr<F2QJOverviewDataSourceSection>>;

    static std::shared_ptr<F2QJOverviewDataSource> initWithOverview(std::shared_ptr<F2QJOverview> overview,
                                                                    std::shared_ptr<F2QJIndustry> industry,
                                                                    std::shared_ptr<F2QJRegion> region,
                                                                    std::shared_ptr<F2TableView> tableView,
                                                                    const std::shared_ptr<F2UserContext>& userContext);
    F2QJOverviewDataSource();
    ~F2QJOverviewDataSource() override;

    // Builds the sections and starts a load that is not forced; the overview already held does nothing.
    void setOverview(std::shared_ptr<F2QJOverview> overview);
    void reloadData(bool force);
    // "TOGGLER" query strings show as one chapter.
    static bool useChapterViewForSqrl(const F2QJSqrl& sqrl);

    const std::shared_ptr<F2QJOverview>& overview() const { return m_overview; }
    const Sections& sections() const { return m_sections; }
    const std::shared_ptr<F2QJOfflineDataProvider>& offlineDataProvider() const { return m_offlineDataProvider; }
    // Whether a load is running through the sections.
    bool isLoading() const { return m_loadsRunning > 0; }

    std::int32_t typeOfSection(std::size_t section) const;
    std::optional<double> heightForRowAtIndexPath(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath);
    std::shared_ptr<F2Segue> segueForRowAtIndexPath(const platform::ui::IndexPath& indexPath);
    std::shared_ptr<F2Segue> segueForSection(std::size_t section);

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;

    void reloadSection(F2QJOverviewDataSourceSection& section) override;

private:
    std::shared_ptr<F2QJOverviewDataSourceSection> sectionAt(std::size_t section) const;
    std::shared_ptr<F2QJOverviewDataSourceSection> sqrlSection(const std::shared_ptr<F2QJSqrl>& sqrl, std::uint32_t index);
    // The load's own list of the sections is weak: its steps live in the requests' callbacks,
    // which may end on a worker, and must not be the last owner of a section and its cells.
    using SectionsLoading = std::vector<std::weak_ptr<F2QJOverviewDataSourceSection>>;
    static void loadSection(std::weak_ptr<F2QJOverviewDataSource> source, std::shared_ptr<const SectionsLoading> sections,
                            std::size_t index, bool force);

    std::shared_ptr<F2QJOverview> m_overview;
    std::shared_ptr<F2QJIndustry> m_industry;
    std::shared_ptr<F2QJRegion> m_region;
    Sections m_sections;
    std::shared_ptr<F2QJOfflineDataProvider> m_offlineDataProvider;
    std::shared_ptr<F2TableView> m_tableView;
    std::weak_ptr<F2UserContext> m_userContext;
    int m_loadsRunning = 0;
};
