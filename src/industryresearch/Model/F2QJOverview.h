#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class F2QJChapter;
class F2QJSqrl;
class F2QJView;

// The overview of an industry: its own news query, and the news queries, research chapters and
// grid views (by section title; a later view under a title replaces the earlier) of its sections.
class F2QJOverview {
public:
    using Sqrls = std::vector<std::shared_ptr<F2QJSqrl>>;
    using Chapters = std::vector<std::shared_ptr<F2QJChapter>>;
    using GridViews = std::map<std::string, std::shared_ptr<F2QJView>>;

    static std::shared_ptr<F2QJOverview> initWithTitle(std::string title) {
        auto overview = std::make_shared<F2QJOverview>();
        overview->title_ = std::move(title);
        return overview;
    }

    const std::string& title() const { return title_; }
    void setTitle(std::string v) { title_ = std::move(v); }
    const std::shared_ptr<F2QJSqrl>& overviewSqrl() const { return overviewSqrl_; }
    void setOverviewSqrl(std::shared_ptr<F2QJSqrl> v) { overviewSqrl_ = std::move(v); }
    const Sqrls& sqrls() const { return sqrls_; }
    void setSqrls(Sqrls v) { sqrls_ = std::move(v); }
    const Chapters& chapters() const { return chapters_; }
    void setChapters(Chapters v) { chapters_ = std::move(v); }
    const GridViews& gridViews() const { return gridViews_; }
    void setGridViews(GridViews v) {
        gridViews_ = std::move(v);
        gridTitles_.clear();
        for (const auto& entry : gridViews_) gridTitles_.push_back(entry.first);
    }
    // The grids' titles in the order the service gave them.
    const std::vector<std::string>& gridTitles() const { return gridTitles_; }

    void addSqrl(std::shared_ptr<F2QJSqrl> sqrl) { sqrls_.push_back(std::move(sqrl)); }
    void addChapter(std::shared_ptr<F2QJChapter> chapter) { chapters_.push_back(std::move(chapter)); }
    void setView(std::shared_ptr<F2QJView> view, const std::string& section) {
        if (!gridViews_.count(section)) gridTitles_.push_back(section);
        gridViews_[section] = std::move(view);
    }

private:
    std::string title_;
    std::shared_ptr<F2QJSqrl> overviewSqrl_;
    Sqrls sqrls_;
    Chapters chapters_;
    GridViews gridViews_;
    std::vector<std::string> gridTitles_;
};
