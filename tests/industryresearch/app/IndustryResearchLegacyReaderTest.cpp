// The older chapter reader's model and fetcher against the test gateway: the conversion of a
// chapter, the bits' observable flags, a story's chapter, exhibits without pictures, read marks
// and a fetcher destroyed with replies outstanding.
#include "tests/industryresearch/app/IndustryResearchAppFixture.h"

#include <algorithm>
#include <cmath>

#include "src/foundation/kxlib/KXSystemLog.h"
#include "src/foundation/logging/KXConsole.h"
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
#include "src/industryresearch/ui/Legacy/QJBitView.h"
#include "src/news/news/NewsArticleRequest.h"
#include "src/news/ui/story/Legacy/F2NewsArticleView.h"
#include "src/industryresearch/ui/ViewControllers/F2QJChapterListViewController.h"
#include "src/industryresearch/ui/ViewControllers/Views/F2QJChapterCellView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Label.h"
#include "src/industryresearch/ui/ViewControllers/F2NewsQJChapterViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2NewsQJChapterViewControllerDelegate.h"
#include "src/industryresearch/ui/KXAIndustryResearchModule.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/ui/story/Container/F2NewsStoryContainerViewController.h"
#include "src/news/ui/story/Container/F2NewsStoryViewControllerFactory.h"
#include "src/news/ui/story/F2NewsStoryComponentFactory.h"
#include "src/news/ui/story/F2NewsStoryViewController.h"
#include "src/shell/core/KXAModuleRegistry.h"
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

    // A story reply raises the flag with the reply in place; dropping it lowers the flag again.
    told.clear();
    auto reply = std::make_shared<NewsArticleResponse>(NewsArticleRequest::create("S1", NewsArticleRequest::Story));
    auto held = bit->keyValueObservable().observe(QJBit::kStoryFlagKey, [&](const platform::KeyValueChange&) {
        told.push_back(bit->newsArticleResponse() == reply ? "reply held" : "no reply held");
    });
    bit->setNewsArticleResponse(reply);
    EXPECT_TRUE(bit->newsArticleResponseAvailable());
    EXPECT_EQ(bit->valueForKeyPath(QJBit::kStoryFlagKey).boolValue(), true);
    // A second reply stored over the held one is told too, though the flag stays raised.
    auto second = std::make_shared<NewsArticleResponse>(NewsArticleRequest::create("S1", NewsArticleRequest::Story));
    bit->setNewsArticleResponse(second);
    bit->setNewsArticleResponse(nullptr);
    EXPECT_FALSE(bit->newsArticleResponseAvailable());
    EXPECT_FALSE(bit->newsArticleResponse());
    EXPECT_EQ(told, (std::vector<std::string>{"story", "reply held", "story", "no reply held", "no story", "no reply held"}));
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
    // Each chapter is headed by its title, without the "see more" button.
    ASSERT_EQ(screen->headerViews().size(), screen->chapters().size());
    EXPECT_EQ(screen->headerViews()[0]->title()->text(), "INDUSTRY PRIMER");
    EXPECT_TRUE(screen->headerViews()[0]->seeMoreButton()->isHidden());
    // A "see more" of a header the screen does not hold goes to the system's own log.
    std::vector<std::string> systemLines;
    KXSystemLog::setSink([&](const std::string& line) { systemLines.push_back(line); });
    auto stray = F2SeeMoreTableSectionHeader::headerWithTitle("Stray", {}, 7);
    screen->didTapSeeMoreButtonInSectionHeaderView(*stray);
    KXSystemLog::setSink({});
    EXPECT_EQ(systemLines, std::vector<std::string>{"section out of range!!!"});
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
    // The gateway hears one connection's requests in order: when a later screen's request has
    // arrived, one from the bare screen would have arrived before it.
    auto asked = F2QJLayoutElement::initWithElementId(std::string("LATER"));
    asked->setElementType(std::string("RESEARCH"));
    asked->setChapterId(std::string("CH7"));  // never asked before, so not answered from the cache
    auto later = F2QJChapterListViewController::create(asked, industry, F2QJRegion::initWithRegion(2), userContext_);
    later->view();
    ASSERT_TRUE(waitUntil([&] { return requestCount("chaptersRequest") > before; }));
    harness_->runUntil([] { return false; }, 0.2);
    EXPECT_EQ(requestCount("chaptersRequest"), before + 1);
}

struct DownloadsHeard : F2QJChapterCellViewDelegate {
    int count = 0;
    void qjDownloadCompleteForChapterCellView(F2QJChapterCellView&) override { ++count; }
};

// Paging a chapter of four bits there and back shows bits in pages taken from the pool; each of
// them still says when its story has loaded, so the list can size the row for it.
TEST_F(IndustryResearchAppTest, ChapterCellPagesTakenFromThePoolSayWhenTheirStoryLoaded) {
    auto chapter = F2QJChapter::initWithChapterId("CH1", "Primer");
    for (const char* suid : {"QJAUTO0002", "QJMETL0002", "QJMETL0003", "QJAUTO0001"})
        chapter->addBit(F2QJBit::initWithSuid(std::string(suid), 0, std::nullopt, std::nullopt, {}));
    auto cell = F2QJChapterCellView::create(userContext_, nullptr, nullptr);
    auto heard = std::make_shared<DownloadsHeard>();
    cell->setDelegate(heard);
    cell->setFrame(platform::ui::Rect{0, 0, 700, 196});
    cell->setChapter(chapter);
    cell->layoutIfNeeded();
    cell->goToPage(3);
    cell->goToPage(0);
    const auto page = [&](long index) -> std::shared_ptr<QJBitView> {
        for (const auto& view : cell->pagedView()->loadedViews())
            if (PagedView::pageNumberOfView(*view) == index) return std::static_pointer_cast<QJBitView>(view);
        return nullptr;
    };
    ASSERT_TRUE(page(0));
    heard->count = 0;
    ASSERT_TRUE(waitUntil([&] { return page(0)->getDataModel() && page(0)->getDataModel()->newsArticleResponseAvailable(); }));
    EXPECT_TRUE(waitUntil([&] { return heard->count > 0; }));
    // A bit without an exhibit is as tall as its loaded page says, not the default.
    EXPECT_GT(cell->pagedView()->optimumHeight(), 0);
    EXPECT_FLOAT_EQ(cell->optimumHeight(), static_cast<float>(cell->pagedView()->optimumHeight()));
    EXPECT_NE(cell->optimumHeight(), F2QJChapterCellView::kDefaultHeight);
}

// A page of the reader at the widths around the wide layout's threshold: text above the exhibit
// up to 780 points (the text never taller than 250), text left of a 750 by 464 exhibit beyond.
TEST_F(IndustryResearchAppTest, BitViewPutsTheExhibitBesideTheTextOnlyBeyond780Points) {
    namespace ui = platform::ui;
    auto bit = QJBit::initWithStoryID(std::string("QJMETL0002"), 3302, std::string("QJ AUTOG RTN"), std::nullopt, {});
    auto page = QJBitView::initWithFrame(ui::Rect{}, userContext_);
    page->setDataModel(bit);
    const double imageHeight780 = 758 / QJBitView::kImageAspect;
    struct Case {
        double width, height;
        int layout;
        ui::Rect exhibit, text;
    };
    const Case cases[] = {
        {780, 700, 1, {7, 700 - imageHeight780 - 8 - 19 + 12, 766, imageHeight780 + 8}, {7, 7, 766, 700 - imageHeight780 - 8 - 19}},
        {780, 1000, 1, {7, 262, 766, imageHeight780 + 8}, {7, 7, 766, 250}},
        {781, 700, 2, {16, 7, 758, 750 / QJBitView::kImageAspect + 8}, {7, 7, 4, 750 / QJBitView::kImageAspect + 8}},
        {1024, 700, 2, {259, 7, 758, 750 / QJBitView::kImageAspect + 8}, {7, 7, 247, 750 / QJBitView::kImageAspect + 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        page->setFrame(ui::Rect{0, 0, c.width, c.height});
        page->layoutIfNeeded();
        EXPECT_EQ(QJBitView::bitLayoutForFrame(page->frame()), c.layout);
        const auto exhibit = page->imageAndTitleView()->frame();
        const auto text = page->textAndMetaDataView()->frame();
        EXPECT_FALSE(page->imageAndTitleView()->isHidden());
        EXPECT_NEAR(exhibit.x(), c.exhibit.x(), 1e-3);
        EXPECT_NEAR(exhibit.y(), c.exhibit.y(), 1e-3);
        EXPECT_NEAR(exhibit.width(), c.exhibit.width(), 1e-3);
        EXPECT_NEAR(exhibit.height(), c.exhibit.height(), 1e-3);
        EXPECT_NEAR(text.x(), c.text.x(), 1e-3);
        EXPECT_NEAR(text.y(), c.text.y(), 1e-3);
        EXPECT_NEAR(text.width(), c.text.width(), 1e-3);
        EXPECT_NEAR(text.height(), c.text.height(), 1e-3);
        // The picture fills the exhibit area but its 4-point border; the story its area likewise.
        EXPECT_NEAR(page->imageView()->frame().width(), c.exhibit.width() - 8, 1e-3);
        EXPECT_NEAR(page->newsArticleView()->frame().height(), c.text.height() - 8, 1e-3);
        // What the viewer reserves for a page agrees with where the page puts its parts.
        const auto needed = QJBitView::sizeForFrame(page->frame());
        if (c.layout == 1) EXPECT_NEAR(needed.height, exhibit.y() + exhibit.height() + 7, 1e-3);
        else EXPECT_NEAR(needed.width, exhibit.x() + exhibit.width() + 7, 1e-3);
    }
    // The story fades out at its bottom; in widget mode only a story taller than its view keeps the fade.
    EXPECT_TRUE(page->showsBottomFade());
    page->setIsWidget(true);
    page->setFrame(ui::Rect{0, 0, 700, 196});
    page->layoutIfNeeded();
    const auto& web = page->newsArticleView()->webView();
    for (const bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "tall story" : "short story");
        std::string body = "<p>One line.</p>";
        for (int line = 0; tall && line < 40; ++line) body += "<p>More of the story.</p>";
        web->loadHTMLString("<html><body>" + body + "</body></html>", std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return !web->isLoading(); }));
        EXPECT_EQ(page->showsBottomFade(), tall);
    }
    page->setIsWidget(false);

    // Without exhibit the text takes the page but a 7-point margin, in either layout.
    page->setDataModel(QJBit::initWithStoryID(std::string("QJAUTO0002"), 0, std::nullopt, std::nullopt, {}));
    for (const double width : {780.0, 781.0}) {
        page->setFrame(ui::Rect{0, 0, width, 600});
        page->layoutIfNeeded();
        EXPECT_TRUE(page->imageAndTitleView()->isHidden());
        EXPECT_EQ(page->textAndMetaDataView()->frame(), (ui::Rect{7, 7, width - 14, 586}));
    }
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
    // The loading spinner stays in the middle of the size the screen is given.
    EXPECT_DOUBLE_EQ(viewer->spinner()->frame().midX(), 512);
    EXPECT_DOUBLE_EQ(viewer->spinner()->frame().midY(), 350);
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
    // The story screens' items: send, bookmark and font size, in that order.
    const auto right = viewer->stackItem()->rightActionItems();
    ASSERT_TRUE(right);
    EXPECT_EQ(*right, (F2AppStackItem::ActionItems{viewer->sendArticleActionItem(), viewer->bookmarkArticleActionItem(),
                                                   viewer->adjustFontSizeActionItem()}));
    EXPECT_FALSE(viewer->stackItem()->hidesActionBar());
    EXPECT_EQ(viewer->sendArticleActionItem()->newsStory(), story);  // the chapter's story until a page's story has come

    // The page's story arrives while it is on screen: its exhibit is marked read, as an exhibit.
    const auto& current = viewer->chapter()->bits()[1];
    ASSERT_TRUE(waitUntil([&] { return current->hasBeenRead(); }));
    ASSERT_TRUE(waitUntil([&] { return !news_test::NewsGatewayScenario::services_->readType(kUser, "QJAUTO0002").empty(); }));
    EXPECT_EQ(news_test::NewsGatewayScenario::services_->readType(kUser, "QJAUTO0002"), "QJ");
    // Send follows the exhibit on screen once its story is there.
    const auto& first = viewer->chapter()->bits()[0];
    ASSERT_TRUE(waitUntil([&] { return first->newsArticleResponseAvailable(); }));
    viewer->goToPage(0);
    ASSERT_TRUE(viewer->sendArticleActionItem()->newsStory());
    EXPECT_EQ(viewer->sendArticleActionItem()->newsStory()->suid, "QJAUTO0001");
    EXPECT_TRUE(first->hasBeenRead());  // on screen with its story: read at once
    viewer->goToPage(1);
    EXPECT_EQ(viewer->sendArticleActionItem()->newsStory()->suid, "QJAUTO0002");

    // The font slider rebuilds the pages with the new factor on the same page.
    viewer->adjustFontSizeActionItem()->didAdjustFontSize(1.5f);
    EXPECT_FLOAT_EQ(viewer->fontSizeFactor(), 1.5f);
    EXPECT_EQ(viewer->pagedView()->currentPageIndex(), 1);
    for (const auto& view : viewer->pagedView()->loadedViews())
        EXPECT_FLOAT_EQ(std::static_pointer_cast<QJBitView>(view)->fontSizeFactor(), 1.5f);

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

// The news corpus's industry-research story opens on its own exhibit, the first of three, whose
// picture comes from the image service; a picture the service cannot find leaves its page without
// one; a story of no chapter goes back to the container.
TEST_F(IndustryResearchAppTest, ChapterViewerShowsTheExhibitsPictures) {
    auto story = F2NewsStory::create();
    story->suid = "NEWSDEMO0104";
    auto viewer = F2NewsQJChapterViewController::create(userContext_, story, nullptr);
    harness_->show(viewer);
    ASSERT_TRUE(waitUntil([&] { return viewer->chapter() && !viewer->chapter()->bits().empty(); }));
    harness_->pump();
    EXPECT_EQ(viewer->stackItem()->title(), "Copper Outlook");
    EXPECT_EQ(viewer->pagedView()->currentPageIndex(), 0);
    EXPECT_EQ(viewer->labelForPageIndex(0), "Exhibit 1 of 3");
    const auto pageView = [&](long index) -> std::shared_ptr<QJBitView> {
        for (const auto& view : viewer->pagedView()->loadedViews())
            if (PagedView::pageNumberOfView(*view) == index) return std::static_pointer_cast<QJBitView>(view);
        return nullptr;
    };
    ASSERT_TRUE(pageView(0));
    ASSERT_TRUE(waitUntil([&] { return pageView(0)->imageView()->image() && pageView(0)->getDataModel()->newsArticleResponseAvailable(); }));
    EXPECT_FALSE(pageView(0)->imageView()->isHidden());
    EXPECT_FALSE(pageView(0)->spinner()->isAnimating());
    // The story's page shows once loaded.
    ASSERT_TRUE(waitUntil([&] { return !pageView(0)->newsArticleView()->webView()->isHidden(); }));
    viewer->view()->layoutIfNeeded();
    // The exhibit's story shows beside the picture.
    EXPECT_EQ(pageView(0)->newsArticleView()->webView()->visibleLines().back(), "Supply stays tight.");
    harness_->savePng("qj-chapter-viewer-exhibit-pad");

    viewer->goToPage(2);
    ASSERT_TRUE(pageView(2));
    ASSERT_TRUE(waitUntil([&] { return pageView(2)->imageView()->isHidden(); }));
    EXPECT_FALSE(pageView(2)->imageView()->image());
    EXPECT_FALSE(pageView(2)->spinner()->isAnimating());
    EXPECT_EQ(viewer->labelForPageIndex(2), "Exhibit 3 of 3");

    // The story screens' failures are the news category's warnings.
    auto logged = std::make_shared<std::vector<std::string>>();
    kxConsole_resetForTesting();
    platform::Value level = platform::Value::dictionary();
    level["stdoutLevel"] = "WARN";
    level["logfileLevel"] = "NONE";
    kxConsole_overrideConfig(platform::Value::dictionary({{"NEWS", level}}));
    kxConsole_installTap([logged](LogLevelType, const std::string& text) { logged->push_back(text); });
    auto handed = std::make_shared<HandedBack>();
    auto bare = F2NewsStory::create();
    bare->suid = "NEWSDEMO0107";
    auto other = F2NewsQJChapterViewController::create(userContext_, bare, nullptr);
    other->setDelegate(handed);
    other->view()->setFrame(platform::ui::Rect{0, 0, 1024, 700});
    ASSERT_TRUE(waitUntil([&] { return !handed->suids.empty(); }));
    kxConsole_installTap(KXConsoleTap());
    kxConsole_resetForTesting();
    EXPECT_EQ(handed->suids, std::vector<std::string>{"NEWSDEMO0107"});
    EXPECT_TRUE(std::any_of(logged->begin(), logged->end(), [](const std::string& line) {
        return line.find("NEWS: Could not load chapter for story with suid: NEWSDEMO0107") != std::string::npos;
    })) << testing::PrintToString(*logged);
}

// Turning the pad moves the page control to just above the exhibit laid out in the new size, and
// the unavailable message keeps the exhibit's error font.
TEST_F(IndustryResearchAppTest, TurningThePadMovesThePageControlWithTheExhibit) {
    auto story = F2NewsStory::create();
    story->suid = "NEWSDEMO0104";
    auto viewer = F2NewsQJChapterViewController::create(userContext_, story, nullptr);
    harness_->show(viewer);
    ASSERT_TRUE(waitUntil([&] { return viewer->chapter() && !viewer->chapter()->bits().empty(); }));
    harness_->pump();
    const auto expectedInset = [&] {
        auto bounds = viewer->pagedView()->bounds();
        bounds.size.height -= 42;
        return static_cast<long>(std::trunc(bounds.height() - QJBitView::sizeForFrame(bounds).height));
    };
    const struct {
        platform::DeviceOrientation orientation;
        const char* picture;
    } turns[] = {{platform::DeviceOrientation::Portrait, "qj-chapter-viewer-portrait-pad"},
                 {platform::DeviceOrientation::LandscapeLeft, "qj-chapter-viewer-landscape-pad"}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.picture);
        const double before = viewer->pagedView()->bounds().height();
        harness_->rotate(turn.orientation);
        harness_->pump();
        EXPECT_NE(viewer->pagedView()->bounds().height(), before);
        EXPECT_EQ(viewer->pagedView()->pageControlInset(), expectedInset());
        harness_->savePng(turn.picture);
    }
    viewer->chapterForStoryIDReady(F2QJChapter::initWithChapterId("CH0", "Empty"), std::string("NEWSDEMO0104"));
    EXPECT_EQ(viewer->errorMessage()->font(), QJBitView::errorFont());
    EXPECT_EQ(viewer->errorMessage()->font(), platform::ui::Font::systemFont(17));
    harness_->savePng("qj-chapter-viewer-unavailable-pad");
}

// On the pad a container opens an industry-research story in the chapter viewer; a story that
// belongs to no chapter goes back to the container's story screen.
TEST_F(IndustryResearchAppTest, AStoryOfNoChapterIsShownByTheContainersStoryScreen) {
    KXAModuleRegistry modules;
    registerIndustryResearchModule(modules);
    auto factory = F2NewsStoryViewControllerFactory::create(userContext_, model_->provider,
                                                           F2NewsStoryComponentFactory::create(userContext_, nullptr));
    const struct {
        const char* suid;
        bool chapter;
    } cases[] = {{"NEWSDEMO0104", true}, {"NEWSDEMO0107", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suid);
        auto container = F2NewsStoryContainerViewController::create(
            c.suid, factory, F2NewsStoryContainerLoader::withProvider(model_->provider), userContext_);
        harness_->show(container);
        ASSERT_TRUE(waitUntil([&] { return container->childViewController() != nullptr; }));
        if (c.chapter) {
            auto viewer = std::dynamic_pointer_cast<F2NewsQJChapterViewController>(container->childViewController());
            ASSERT_TRUE(viewer);
            ASSERT_TRUE(waitUntil([&] { return viewer->chapter() && !viewer->chapter()->bits().empty(); }));
            harness_->pump();
            EXPECT_EQ(container->childViewController(), viewer);
        } else {
            EXPECT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<F2NewsStoryViewController>(container->childViewController()) != nullptr; }));
        }
    }
    F2NewsStoryViewControllerFactory::setQJChapterMaker(nullptr);
}

}  // namespace
