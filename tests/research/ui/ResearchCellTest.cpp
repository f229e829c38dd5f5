// The research row: its texts ("--" for missing values, page counts), the download check box only
// for a valid document id, the document icon only once downloaded, a header set twice, reuse,
// selection, and pictures on both idioms.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "src/datacore/TarvoKey/Store.h"
#include "src/dataservices/news/F2DocumentDownloadController.h"
#include "src/dataservices/news/F2ResearchDownloadCellButton.h"
#include "src/dataservices/news/KXAResearchArticleHeaderInfo.h"
#include "src/dataservices/news/KXAResearchDocument.h"
#include "src/dataservices/news/KXAResearchManager.h"
#include "src/news/Model/Converters/F2ResearchStoryHeader.h"
#include "src/research/ui/ViewControllers/F2ResearchDownloadCellButtonView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "src/research/ui/ViewControllers/F2ResearchHeadlineCellView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// Builds a header whose link is "RSCH" followed by the document id. The stored document in the
// test uses the same pair, "RSCH123" and "123", which lets the row recognise its report as
// downloaded. The date works out at 08:30 UTC, the time expected in the row.
std::shared_ptr<F2ResearchStoryHeader> report(const std::string& docid, const std::string& broker, const std::string& ticker,
                                              const std::string& rating, int pages) {
    auto header = F2ResearchStoryHeader::create();
    header->setLink("RSCH" + docid);
    header->setHeadline("ABC Motors: margins recover as new models ship");
    header->setPublicationDate(platform::Date{1552555800 - 3600});
    header->setDocid(docid);
    header->setBroker(broker);
    header->setTicker(ticker);
    header->setRating(rating);
    header->setPageCount(pages);
    return header;
}

// The stack the rows' screen was presented by: it keeps the segues a tap asks for.
class RecordingStack : public F2AppStackController {
public:
    using F2AppStackController::F2AppStackController;
    // Doesn't call the base class, so a tap opens no screen; the test reads from the list what was
    // asked for.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool) override { performed.push_back(segue); }
    std::vector<std::shared_ptr<F2Segue>> performed;
};

// Runs each test once per idiom: the parameter is true for the pad and false for the phone.
class ResearchCellTest : public ::testing::TestWithParam<bool> {
protected:
    static constexpr std::int64_t kOwner = 4242;
    void SetUp() override {
        harness_ = std::make_unique<ScreenHarness>(GetParam() ? ScreenHarness::Options::pad() : ScreenHarness::Options::phone());
        keyStore_ = Tarvo::Key::Store::create(kOwner);
        // Unlocked before the manager is given the store, since the manager is then used to save a
        // document. A failure here stops the set-up.
        ASSERT_TRUE(keyStore_->unlock());
        manager_ = KXAResearchManager::create(kOwner, nullptr, keyStore_, {.documentBaseUrl = {}, .caFile = {}});
    }
    void TearDown() override {
        // Released in reverse of the set-up: the manager goes before the key store it was given.
        // The files are wiped after both, so the document saved in the phone run isn't found by
        // the pad run.
        manager_.reset();
        keyStore_.reset();
        KXAResearchManager::wipeAllFiles();
        harness_.reset();
    }
    // A table of the rows, shown at the idiom's width on a screen of the recording stack.
    std::shared_ptr<platform::ui::View> showRows(const std::vector<std::shared_ptr<F2ResearchHeadlineCellView>>& cells) {
        // Stacks the rows by hand at multiples of the cell height (0, h, 2h for three rows) over
        // an empty table, so no data source is involved. The rows are set up here without headers;
        // the caller sets those afterwards.
        const double width = GetParam() ? 768 : 320;
        auto root = platform::ui::View::create(platform::ui::Rect(0, 0, width, F2ResearchHeadlineCellView::kCellHeight * cells.size()));
        root->setBackgroundColor(platform::ui::Color::white(0.1));
        auto table = platform::ui::TableView::create(root->bounds());
        root->addSubview(table);
        double top = 0;
        for (const auto& cell : cells) {
            cell->setFrame(platform::ui::Rect(0, top, width, F2ResearchHeadlineCellView::kCellHeight));
            cell->setup();
            root->addSubview(cell);
            top += F2ResearchHeadlineCellView::kCellHeight;
        }
        screen_ = std::make_shared<F2ViewController>(context_);
        // Set before any tap: a row's segue has to end up at the recording stack, which is reached
        // through the screen the row is on.
        screen_->setPresentingAppStack(stack_);
        harness_->show(screen_);
        screen_->view()->addSubview(root);
        harness_->pump();
        return root;
    }

    std::unique_ptr<ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_ = F2UserContext::create({});
    // Built from context_, so it must stay declared after it; members are initialised in the order
    // of declaration.
    std::shared_ptr<RecordingStack> stack_ = std::make_shared<RecordingStack>(nullptr, context_);
    std::shared_ptr<F2ViewController> screen_;
    std::shared_ptr<Tarvo::Key::Store> keyStore_;
    std::shared_ptr<KXAResearchManager> manager_;
};

TEST_P(ResearchCellTest, TextsCheckBoxAndDocumentIcon) {
    // A downloaded document for the first report.
    KXAResearchArticleHeaderInfo info;
    // Link and id must equal those report("123", ...) produces, or the first row would count as
    // not downloaded.
    info.link = "RSCH123";
    info.docid = "123";
    info.headline = "ABC Motors";
    auto document = manager_->createDocumentForResearchArticleHeader(info);
    ASSERT_TRUE(document);
    // Marked complete and given a file name by hand, so that nothing has to be downloaded. It is
    // saved before the row gets its header, when the row's controller takes up the document.
    document->complete = true;
    document->filename = "123.pdf";
    ASSERT_TRUE(manager_->saveDocument(document));

    auto downloaded = F2ResearchHeadlineCellView::initWithResearchManager(manager_);
    auto plain = F2ResearchHeadlineCellView::initWithResearchManager(manager_);
    auto empty = F2ResearchHeadlineCellView::initWithResearchManager(manager_);
    showRows({downloaded, plain, empty});
    downloaded->setResearchArticleHeader(report("123", "Demo Research", "ABC US", "BUY", 12));
    plain->setResearchArticleHeader(report("77", "Demo Research", "XYZ US", "Hold", 1));
    // The check is set on the button's model, and refresh brings the box's picture into line. Only
    // this row is checked, so the first one serves as the unchecked comparison.
    plain->documentButton()->setChecked(true);
    plain->documentButtonView()->refresh();
    empty->setResearchArticleHeader(report("0", "", "", "", 0));
    harness_->pump();

    EXPECT_EQ(downloaded->documentController()->state(), F2DocumentDownloadController::kStateComplete);
    EXPECT_FALSE(downloaded->iconButton()->isHidden());
    // The page count has three forms across the rows: 12 gives "12 pages", 1 gives "1 page", and 0
    // gives an empty text and not "--".
    EXPECT_EQ(downloaded->pageCountLabel()->text(), "12 pages");
    EXPECT_EQ(downloaded->tickerButton()->title(platform::ui::ControlState::Normal), "ABC US");
    EXPECT_EQ(downloaded->dateLabel()->text(), "8:30\u202FAM");  // ICU puts a narrow no-break space before AM

    EXPECT_TRUE(plain->iconButton()->isHidden());
    EXPECT_EQ(plain->pageCountLabel()->text(), "1 page");
    EXPECT_FALSE(plain->documentButtonView()->isHidden());
    EXPECT_EQ(plain->documentButtonView()->checkBox()->image(), platform::ui::Image::named("global_checkbox_filled"));
    EXPECT_EQ(downloaded->documentButtonView()->checkBox()->image(), platform::ui::Image::named("global_checkbox"));
    // The headline runs to 10 before the panel's right edge without the icon, to the icon with it.
    EXPECT_DOUBLE_EQ(plain->textLabel()->frame().origin.x + plain->textLabel()->frame().size.width,
                     plain->innerBorderView()->frame().origin.x + plain->innerBorderView()->frame().size.width - 10);
    EXPECT_DOUBLE_EQ(downloaded->textLabel()->frame().origin.x + downloaded->textLabel()->frame().size.width,
                     downloaded->iconButton()->frame().origin.x - 5);

    EXPECT_EQ(empty->sourceLabel()->text(), "--");
    EXPECT_EQ(empty->ratingLabel()->text(), "--");
    EXPECT_EQ(empty->tickerButton()->title(platform::ui::ControlState::Normal), "--");
    EXPECT_EQ(empty->pageCountLabel()->text(), "");
    // The id "0" is not empty, yet it doesn't count as a document, so there is nothing to offer
    // for download.
    EXPECT_TRUE(empty->documentButtonView()->isHidden());
    // A tap on a ticker opens its quote; on "--" it opens nothing.
    harness_->tap(empty->tickerButton());
    harness_->pump();
    EXPECT_TRUE(stack_->performed.empty());
    harness_->tap(downloaded->tickerButton());
    harness_->pump();
    ASSERT_EQ(stack_->performed.size(), 1u);
    EXPECT_EQ(stack_->performed[0]->defaultApp(), "Security");

    // Research is a tablet app: its rows are only ever drawn at the pad's widths.
    if (GetParam()) harness_->savePng("research-cells-pad");

    // The same header again does not redraw; reuse clears the texts.
    const auto header = plain->researchArticleHeader();
    // A counter kept by the row, compared before and after, because a needless redraw couldn't be
    // seen in the texts.
    const int updates = plain->contentUpdates();
    plain->setResearchArticleHeader(header);
    EXPECT_EQ(plain->contentUpdates(), updates);
    // Besides the texts, the header and the document id are dropped, so a recycled row can't act
    // on the report it showed before.
    plain->prepareForReuse();
    EXPECT_EQ(plain->pageCountLabel()->text(), "");
    EXPECT_FALSE(plain->researchArticleHeader());
    EXPECT_EQ(plain->documentButton()->documentId(), "");

    // Selection colours the panel.
    downloaded->setSelected(true, false);
    EXPECT_EQ(downloaded->innerBorderView()->backgroundColor(), UIColorF2Theme::gridSelectionColor());
    downloaded->setSelected(false, false);
    EXPECT_EQ(downloaded->innerBorderView()->backgroundColor(), F2ResearchHeadlineCellView::innerBorderViewcolor());
}

// Names the two runs "Phone" and "Pad" in the test output in place of plain indexes.
INSTANTIATE_TEST_SUITE_P(Idioms, ResearchCellTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pad" : "Phone"; });

}  // namespace
