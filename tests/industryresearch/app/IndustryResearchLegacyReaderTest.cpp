// The older chapter reader's model and fetcher against the test gateway: the conversion of a
// chapter, the bits' observable flags, a story's chapter, exhibits without pictures, read marks
// and a fetcher destroyed with replies outstanding.
#include "tests/industryresearch/app/IndustryResearchAppFixture.h"

#include "src/industryresearch/Legacy/QJBit.h"
#include "src/industryresearch/Legacy/QJChapter.h"
#include "src/industryresearch/Legacy/QJFetcher.h"
#include "src/industryresearch/Legacy/QJFetcherDelegate.h"
#include "src/industryresearch/Model/F2QJBit.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/ui/Legacy/PagedView.h"
#include "src/industryresearch/ui/ViewControllers/F2QJChapterListViewController.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "platform/ui/Label.h"
#include "src/industryresearch/ui/ViewControllers/F2NewsQJChapterViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2NewsQJChapterViewControllerDelegate.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"

namespace {

using industryresearch_app_test::IndustryResearchAppTest;

struct Heard : QJFetcherDelegate {
    std::vector<std::string> calls;
    std::shared_ptr<F2QJChapter> chapter;
    void chapterForStoryIDReady(const std::shared_ptr<F2QJChapter>& c, const std::optional<std::string>& id) override {
        chapter = c;
        calls.push_back("chapter " + id.value_or("-"));
    }
    void newsArticleResponseForStoryIDReady(const std::shared_ptr<NewsArticleResponse>&, const std::string& id) override {
        calls.push_back("story " + id);
    }
    void newsImageResponseForImageIDReady(const std::shared_ptr<F2::News::NewsImageResponse>& r, std::int32_t id) override {
        calls.push_back(std::string(r ? "image " : "no image ") + std::to_string(id));
    }
    void newsImageDownloadDidFailForImageID(std::int32_t id) override { calls.push_back("image failed " + std::to_string(id)); }
    void requestDidFailWithConnectionErrorForStoryId(const std::optional<std::string>& id) override {
        calls.push_back("failed " + id.value_or("-"));
    }
};

TEST_F(IndustryResearchAppTest, LegacyChapterConversionAndBitFlags) {
    auto chapter = F2QJChapter::initWithChapterId("CH1", "Industry Primer");
    chapter->addBit(F2QJBit::initWithSuid(std::string("S1"), 3101, std::string("QJ AUTOG RTN"), std::string("GRID"), {}));
    chapter->addBit(F2QJBit::initWithSuid(std::string("S2"), 0, std::nullopt, std::nullopt, {}));
    chapter->addBit(F2QJBit::initWithSuid(std::string("S1"), 0, std::nullopt, std::nullopt, {}));
    const auto legacy = legacyChapter(*chapter);
    EXPECT_EQ(legacy->title(), "Industry Primer");
    ASSERT_EQ(legacy->bits().size(), 3u);
    EXPECT_EQ(legacy->bits()[0]->pictureLink(), "QJ AUTOG RTN");
    EXPECT_EQ(legacy->bitIndexForStoryID("S1"), 0);  // the first of two
    EXPECT_EQ(legacy->bitIndexForStoryID("s1"), -1);  // exact
    EXPECT_EQ(legacy->bitIndexForImageID(0), 1);      // bits without exhibit share their id
    EXPECT_EQ(legacy->bitIndexForImageID(7), -1);
    EXPECT_EQ(legacyChapter(*F2QJChapter::initWithChapterId("X", "Empty"))->bits().size(), 0u);
    EXPECT_FALSE(QJChapter::create()->title());

    // The exhibit's observers hear every storing, a null one included; the story flag follows its reply.
    const auto& bit = legacy->bits()[0];
    std::vector<std::string> told;
    auto image = bit->keyValueObservable().observe(QJBit::kImageSetKey, [&](const platform::KeyValueChange&) {
        told.push_back(bit->newsImageResponseAvailable() ? "image" : "no image");
    });
    auto story = bit->keyValueObservable().observe(QJBit::kStoryFlagKey, [&](const platform::KeyValueChange& change) {
        told.push_back(change.newValue.boolValue() ? "story" : "no story");
    });
    bit->setNewsImageResponse(nullptr);
    bit->setNewsImageResponse(nullptr);
    EXPECT_EQ(told, (std::vector<std::string>{"no image", "no image"}));
    EXPECT_FALSE(bit->newsArticleResponseAvailable());
}

TEST_F(IndustryResearchAppTest, FetcherAnswersLaterOnTheMainQueue) {
    auto heard = std::make_shared<Heard>();
    auto fetcher = QJFetcher::initWithDelegate(heard, transport_, nullptr);
    fetcher->fetchChapterForStoryID("QJAUTO0001");
    ASSERT_TRUE(waitUntil([&] { return !heard->calls.empty(); }));
    EXPECT_EQ(heard->calls.front(), "chapter QJAUTO0001");
    ASSERT_TRUE(heard->chapter);
    EXPECT_EQ(legacyChapter(*heard->chapter)->bitIndexForStoryID("QJAUTO0002"), 1);

    // No exhibit: a null reply after the current turn, never inside the call.
    heard->calls.clear();
    auto bare = QJBit::initWithStoryID(std::string("QJAUTO0002"), 0, std::nullopt, std::nullopt, {});
    fetcher->fetchImageForBit(*bare);
    EXPECT_TRUE(heard->calls.empty());
    harness_->pump();
    EXPECT_EQ(heard->calls, std::vector<std::string>{"no image 0"});

    // The read mark is set before anything is sent.
    EXPECT_FALSE(bare->hasBeenRead());
    fetcher->markAsRead(*bare);
    EXPECT_TRUE(bare->hasBeenRead());

    // A failed chapter request names its story.
    heard->calls.clear();
    qj_->setFault("errorResponse");
    fetcher->fetchChapterForStoryID("QJAUTO0009");
    ASSERT_TRUE(waitUntil([&] { return !heard->calls.empty(); }));
    EXPECT_EQ(heard->calls.front(), "failed QJAUTO0009");
    qj_->setFault("");

    // A fetcher destroyed with a story and an exhibit outstanding tells nobody.
    heard->calls.clear();
    auto picture = QJBit::initWithStoryID(std::string("QJAUTO0001"), 3101, std::nullopt, std::nullopt, {});
    fetcher->fetchNewsStoryForBit(*picture);
    fetcher->fetchImageForBit(*picture);
    fetcher.reset();
    harness_->runUntil([] { return false; }, 0.5);
    EXPECT_TRUE(heard->calls.empty());
}

TEST_F(IndustryResearchAppTest, ChapterListShowsEachChapterAsPagedBits) {
    auto module = F2QJLayoutElement::initWithElementId(std::string("PRIMER"));
    module->setElementType(std::string("RESEARCH"));
    module->setChapterId(std::string("CH1"));
    auto industry = F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos");
    auto screen = F2QJChapterListViewController::create(module, industry, F2QJRegion::initWithRegion(2), userContext_);
    screen->view()->setFrame(platform::ui::Rect{0, 0, 700, 600});
    ASSERT_TRUE(waitUntil([&] { return !screen->chapters().empty(); }));
    ASSERT_EQ(screen->cellViews().size(), screen->chapters().size());
    EXPECT_EQ(screen->tableView()->numberOfSections(), screen->chapters().size());
    const auto& cell = screen->cellViews()[0];
    ASSERT_TRUE(cell->chapter());
    EXPECT_EQ(cell->chapter()->bits().size(), 2u);
    EXPECT_EQ(cell->currentSUID(), "QJAUTO0001");  // a new chapter opens on its first bit
    EXPECT_TRUE(cell->hasImage());
    EXPECT_FLOAT_EQ(cell->optimumHeight(), 196);  // a bit with an exhibit keeps the default height
    EXPECT_FALSE(screen->headerViews()[0]->isHidden());
    // Two bits: the page control shows.
    harness_->pump();
    EXPECT_FALSE(cell->pagedView()->pageControlHidden());
    cell->changeFontSizeToSize(12);
    EXPECT_FLOAT_EQ(cell->fontSizeFactor(), 1.0f);
    // A chapter without bits leaves the one on show.
    cell->setChapter(F2QJChapter::initWithChapterId("CH9", "Empty"));
    EXPECT_EQ(cell->chapter()->bits().size(), 2u);

    // A module without a chapter id sends nothing.
    const auto before = requestCount("chaptersRequest");
    auto bare = F2QJChapterListViewController::create(F2QJLayoutElement::initWithElementId(std::string("X")), industry,
                                                      F2QJRegion::initWithRegion(2), userContext_);
    bare->view();
    harness_->pump();
    EXPECT_EQ(requestCount("chaptersRequest"), before);
}

struct HandedBack : F2NewsQJChapterViewControllerDelegate {
    std::vector<std::string> suids;
    void qjChapterViewControllerDidFailToRetrieveChaptersForStoryWithStoryId(F2NewsQJChapterViewController&, const std::string& suid) override {
        suids.push_back(suid);
    }
};

TEST_F(IndustryResearchAppTest, ChapterViewerOpensOnTheStorysExhibit) {
    auto story = F2NewsStory::create();
    story->suid = "QJAUTO0002";
    auto viewer = F2NewsQJChapterViewController::create(userContext_, story, nullptr);
    viewer->view()->setFrame(platform::ui::Rect{0, 0, 1024, 700});
    EXPECT_EQ(viewer->title(), "QJ");
    ASSERT_TRUE(waitUntil([&] { return viewer->chapter() && !viewer->chapter()->bits().empty(); }));
    harness_->pump();
    EXPECT_EQ(viewer->stackItem()->title(), "Industry Primer");
    EXPECT_EQ(viewer->pagedView()->currentPageIndex(), 1);  // the story's own exhibit
    EXPECT_EQ(viewer->labelForPageIndex(1), "Exhibit 2 of 2");
    EXPECT_TRUE(viewer->errorMessage()->isHidden());
    harness_->savePng("qj-chapter-viewer-pad", *viewer->view());
    // A reply for a story asked for earlier changes nothing.
    const auto shown = viewer->chapter();
    viewer->chapterForStoryIDReady(F2QJChapter::initWithChapterId("CH2", "Outlook"), std::string("QJAUTO0001"));
    EXPECT_EQ(viewer->chapter(), shown);
    // The font change keeps the page.
    viewer->setFontSizeFactor(1.5f);
    EXPECT_EQ(viewer->pagedView()->currentPageIndex(), 1);

    // No exhibits: back to the container, or without one the unavailable message.
    auto empty = F2QJChapter::initWithChapterId("CH0", "Empty");
    auto handed = std::make_shared<HandedBack>();
    viewer->setDelegate(handed);
    viewer->chapterForStoryIDReady(empty, std::string("QJAUTO0002"));
    EXPECT_EQ(handed->suids, std::vector<std::string>{"QJAUTO0002"});
    viewer->setDelegate({});
    viewer->chapterForStoryIDReady(empty, std::string("QJAUTO0002"));
    EXPECT_FALSE(viewer->errorMessage()->isHidden());
    EXPECT_EQ(viewer->errorMessage()->text(), " This article is currently unavailable.");
}

}  // namespace
