#pragma once

// Rows, sections and factories that write down what they are asked, for the headline-list
// framework's tests.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeader.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"

namespace news_ui_test {

// The story id goes in as the header's link, which is also what the recorders below print. An
// empty headline is replaced, so article("S1") reads "Headline S1" and a row with a truly empty
// headline can't be made here.
inline std::shared_ptr<F2NewsArticleListArticleInfo> article(const std::string& suid, bool best = false,
                                                             const std::string& headline = {}) {
    auto header = F2NewsStoryHeader::create();
    header->setLink(suid);
    header->setHeadline(headline.empty() ? "Headline " + suid : headline);
    header->setWire("KXN");
    return F2NewsArticleListArticleInfo::create(header, best);
}

// Ids count from zero: articles("S", 3) gives S0, S1 and S2, and a count of 0 gives an empty list.
inline std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> articles(const std::string& prefix, std::size_t count) {
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> list;
    for (std::size_t i = 0; i < count; ++i) list.push_back(article(prefix + std::to_string(i)));
    return list;
}

// A task that stays pending until the test acts: clearing `pending` stands for a normal end, while
// cancel() also sets `cancelled`, so the two endings can be told apart. Neither calls anyone back.
class FakeTask : public F2AsyncTask {
public:
    bool isPending() const override { return pending; }
    void cancel() override {
        pending = false;
        cancelled = true;
    }
    bool pending = true;
    bool cancelled = false;
};

// A section with the optional `hasMore` when `more` is set.
class FakeSection : public F2NewsHeadlineListSectionModelProtocol {
public:
    FakeSection(std::string title, std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> rows)
        : name(std::move(title)), rows(std::move(rows)) {}
    // Hands out a copy of the vector with the same row objects in it: later changes to `rows`
    // don't reach a list already taken, but changes to a story do.
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const override { return rows; }
    std::string title() const override { return name; }
    bool shouldRefresh() const override { return refresh; }
    void setShouldRefresh(bool value) override { refresh = value; }
    std::shared_ptr<F2AsyncTask> refreshTask() const override { return task; }
    // Replacing the task only drops the old one; it is not cancelled, so a test can still look at
    // its `cancelled` flag if it kept a pointer.
    void setRefreshTask(std::shared_ptr<F2AsyncTask> value) override { task = std::move(value); }
    bool respondsToHasMore() const override { return more.has_value(); }
    bool hasMore() const override { return more.value_or(false); }

    std::string name;
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> rows;
    bool refresh = false;
    // Three states: unset means the section doesn't answer `hasMore` at all, false means it
    // answers that there is no more, true that there is. hasMore() gives false for the first two,
    // so respondsToHasMore() has to be asked to tell them apart.
    std::optional<bool> more;
    std::shared_ptr<F2AsyncTask> task;
};

// Sections are kept as FakeSection, so a test can reach their fields through the model. Indexes
// past the end give 0 rows or null, but the section pointers themselves must not be null, as they
// are followed unchecked.
class FakeModel : public F2NewsHeadlineListModelProtocol {
public:
    explicit FakeModel(std::vector<std::shared_ptr<FakeSection>> sections) : sections(std::move(sections)) {}
    std::size_t numberOfSections() const override { return sections.size(); }
    std::size_t numberOfRowsInSection(std::size_t section) const override {
        return section < sections.size() ? sections[section]->rows.size() : 0;
    }
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override {
        // The row count covers the section check too: with two sections, section 5 has 0 rows, so
        // row 0 fails 0 < 0 and sections[5] is never read.
        return row < numberOfRowsInSection(section) ? sections[section]->rows[row] : nullptr;
    }
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override {
        return section < sections.size() ? sections[section] : nullptr;
    }
    std::vector<std::shared_ptr<FakeSection>> sections;
};

// Plain cells titled by the story id (or "more"); heights 77 and 44; taps written down.
class RecordingCellFactory : public F2NewsHeadlineListCellFactoryProtocol {
public:
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath,
                                                                       const F2NewsHeadlineListModelProtocol& model,
                                                                       TableView&) override {
        // A new cell is made for each call and the table is not asked for a used one, so no text
        // carries over from another row. "?" marks an index path for which the model has no story.
        auto cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "row");
        auto info = model.articleInfoAtIndexPath(indexPath.section(), indexPath.row());
        cell->textLabel()->setText(info ? info->header()->link() : "?");
        return cell;
    }
    std::shared_ptr<platform::ui::TableViewCell> loadingCellForRowAtIndexPath(
        const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, TableView&) override {
        auto cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "more");
        cell->textLabel()->setText("more");
        return cell;
    }
    double heightForRowAtIndexPath(const IndexPath&, const std::shared_ptr<F2NewsArticleListArticleInfo>&,
                                   TableView&) override {
        // Differs from the 44 of the load-more row, so a measured row height shows which of the
        // two methods was asked.
        return 77;
    }
    double heightForLoadMoreAtIndexPath(const IndexPath&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&,
                                        TableView&) override {
        return 44;
    }
    void performActionForRowAtIndexPath(const IndexPath& indexPath, const std::shared_ptr<F2NewsArticleListArticleInfo>& info,
                                        TableView&, const std::shared_ptr<F2NewsHeadlineListModelProtocol>&) override {
        // A tap on the third row of the first section, story S5, is written as "0.2 S5"; a tap
        // that comes without a story ends in "-".
        actions.push_back(std::to_string(indexPath.section()) + "." + std::to_string(indexPath.row()) + " " +
                          (info ? info->header()->link() : "-"));
    }
    std::vector<std::string> actions;
};

// Gives no header view but a height of 30 unless the test sets another. `asked` adds up the calls
// for views and for heights, so it shows whether the factory was consulted, not which question was
// put.
class RecordingSectionFactory : public F2NewsHeadlineListSectionFactoryProtocol {
public:
    std::shared_ptr<platform::ui::View> viewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&,
                                                       std::size_t, platform::ui::TableView&) override {
        ++asked;
        return nullptr;
    }
    double heightOfViewForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, std::size_t,
                                  platform::ui::TableView&) override {
        ++asked;
        return height;
    }
    double height = 30;
    int asked = 0;
};

// Both kinds of event share one vector, so the order between them is kept: "refresh 0" before
// "more 1" means the refresh was asked for first.
class RecordingTableDelegate : public F2NewsHeadlineListTableControllerDelegate {
public:
    void tableControllerLoadMoreForSection(F2NewsHeadlineListTableControllerProtocol&,
                                           const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&,
                                           std::size_t index) override {
        events.push_back("more " + std::to_string(index));
    }
    void tableControllerRefreshSection(F2NewsHeadlineListTableControllerProtocol&,
                                       const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&,
                                       std::size_t index) override {
        events.push_back("refresh " + std::to_string(index));
    }
    std::vector<std::string> events;
};

}  // namespace news_ui_test

#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsSectionParameters.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/shell/F2Segue/F2Segue.h"

namespace news_ui_test {

// Writes down every news segue asked for ("story S1 of 7", "section T1/TOP Markets") and answers a
// plain segue; installed for the life of the object.
class RecordingNewsSegues : public F2NewsSegues {
public:
    std::shared_ptr<F2Segue> storySegue(const std::string& suid, std::shared_ptr<F2NewsHeadlineList> list, bool) override {
        // The count has to be taken before `list` is moved into lastList below. A null list and an
        // empty one both read "of 0"; lastList tells them apart.
        asked.push_back("story " + suid + " of " + std::to_string(list ? list->articleInfoList().size() : 0));
        lastList = std::move(list);
        return F2Segue::segueWithApp("News");
    }
    std::shared_ptr<F2Segue> segueForNewsSectionParameters(const F2NewsSectionParameters& parameters,
                                                           const std::string& fallbackTitle, bool) override {
        // For the example above, "T1" is the parameters' ticl, "TOP" their contentType and
        // "Markets" the fallback title.
        asked.push_back("section " + parameters.ticl + "/" + parameters.contentType + " " + fallbackTitle);
        return F2Segue::segueWithApp("News");
    }
    std::shared_ptr<F2Segue> modalSegueForSearchHeadlineListParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters>,
                                                                       const std::string& title) override {
        // The parameters are not recorded, here or for commands; a test can check the title alone.
        asked.push_back("search " + title);
        return F2Segue::segueWithApp("News");
    }
    std::shared_ptr<F2Segue> segueForCommandParameters(std::shared_ptr<F2NewsCommandParameters>,
                                                       const std::string& title) override {
        asked.push_back("command " + title);
        return F2Segue::segueWithApp("News");
    }
    std::shared_ptr<platform::ui::ViewController> detailViewControllerForNode(const std::shared_ptr<F2NewsNode>& node,
                                                                              const std::shared_ptr<F2NewsAppAccess>&,
                                                                              const std::shared_ptr<F2UserContext>&) override {
        // A null node and a node without a title both become the empty string, which is then
        // recorded and looked up like any other title.
        const std::string title = node && node->title() ? *node->title() : std::string();
        asked.push_back("detail " + title);
        // Looked up with find, so asking for an unknown title answers null and leaves `details` as
        // the test filled it.
        auto found = details.find(title);
        return found == details.end() ? nullptr : found->second;
    }
    std::vector<std::string> asked;
    std::shared_ptr<F2NewsHeadlineList> lastList;
    // The screens `detailViewControllerForNode` answers, by node title.
    std::map<std::string, std::shared_ptr<platform::ui::ViewController>> details;
};

// Ends by setting the shared segues to null, not to what was there before, so scopes can't be
// nested: the end of an inner one would leave the outer one without its recorder.
class NewsSeguesScope {
public:
    NewsSeguesScope() { F2NewsSegues::setShared(segues); }
    ~NewsSeguesScope() { F2NewsSegues::setShared(nullptr); }
    std::shared_ptr<RecordingNewsSegues> segues = std::make_shared<RecordingNewsSegues>();
};

// Performs nothing; it keeps the segues in the order they came, nulls included, so a test can
// compare them with the ones it expects.
class RecordingPerformer : public F2NewsActionItemSeguePerformer {
public:
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override {
        performed.push_back(segue);
        (void)animated;
    }
    std::vector<std::shared_ptr<F2Segue>> performed;
};

// Records what the screens ask of the home screen's widget-data slot while it lives, then
// empties the slot again.
struct WidgetDataRequests {
    // Shared with the maker, which captures the pointer by value and not `this`: a copy of the
    // maker that outlives this object still writes to a living vector.
    std::shared_ptr<std::vector<std::pair<platform::Value, std::string>>> asked =
        std::make_shared<std::vector<std::pair<platform::Value, std::string>>>();
    WidgetDataRequests() {
        F2NewsWidgetDataSlot::setMaker([asked = asked](const platform::Value& id, const std::string& title, bool) {
            asked->emplace_back(id, title);
            // Each request gets a new object with the same content, whatever id and title were
            // asked for; the differences are found in `asked`.
            return std::make_shared<F2WidgetData>(std::string("News"), std::string("key"), 1, std::nullopt);
        });
    }
    ~WidgetDataRequests() { F2NewsWidgetDataSlot::setMaker({}); }
    // Not copyable, because the destructor of a copy would empty the slot while the first object
    // still counts on it.
    WidgetDataRequests(const WidgetDataRequests&) = delete;
    WidgetDataRequests& operator=(const WidgetDataRequests&) = delete;
};

}  // namespace news_ui_test
