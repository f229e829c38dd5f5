#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Clock.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/news/NewsArticleSummary.h"
#include "src/news/news/NewsRangeTypes.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

class LegacyNewsTest : public datacore_test::DataCoreTest {
protected:
    void TearDown() override {
        DatabaseManager::resetForTesting();
        DataCoreTest::TearDown();
    }
};

TEST_F(LegacyNewsTest, ReadFlagsLiveInTheReadNewsTableUntilTheWipe) {
    auto summary = NewsArticleSummary::create("cat", "Title", "  text", "S1", platform::Date{1000}, 1);
    EXPECT_FALSE(summary->isRead());
    summary->markRead();
    EXPECT_TRUE(summary->isRead());
    summary->markRead();  // already there: nothing more written
    EXPECT_EQ(summary->getReadNewsValue(), 1);
    auto other = NewsArticleSummary::create("cat", "Title", "", "S2", platform::Date{1000}, 1);
    EXPECT_FALSE(other->isRead());
    other->isServerRead = true;
    EXPECT_TRUE(other->isRead());
    // Equal and hashed alike although their story ids differ.
    EXPECT_TRUE(summary->isEqualToSummary(*other));
    EXPECT_EQ(summary->hash(), other->hash());

    // Log-off with wipe: another user finds nothing read.
    F2NewsModel::wipeAllFiles();
    EXPECT_EQ(NewsArticleSummary::create("c", "t", "", "S1", std::nullopt, 1)->getReadNewsValue(), 0);
}

TEST(LegacyNews, RangeTailsAndDocumentIds) {
    using namespace F2::News::NewsRangeTypes;
    EXPECT_EQ(getRangeTailCommandMapper().at("1W"), ONE_WEEK);
    EXPECT_EQ(getNewsRangeTailRequestStrings()[ONE_WEEK], "ONE_WEEK");
    EXPECT_FALSE((KXANewsArticleAttachment{"0", "x"}).hasValidDocId());
    EXPECT_TRUE((KXANewsArticleAttachment{"D1", "x"}).hasValidDocId());
    auto summary = NewsArticleSummary::create("c", "t", "", "S", std::nullopt, 1);
    summary->replaceAttachments({{"D1", "a"}, {"D2", "b"}});
    summary->setDocIdFromAttachments();
    EXPECT_EQ(summary->docid, "D1");
    auto newer = NewsArticleSummary::create("c", "u", "", "T", platform::Date{2000}, 1);
    auto older = NewsArticleSummary::create("c", "v", "", "U", platform::Date{1000}, 1);
    EXPECT_LT(newer->compareDate(*older), 0);
}

TEST_F(LegacyNewsTest, CopyKeepsTheHeadlineButStartsItsOwnStateAndDescribesItself) {
    auto original = NewsArticleSummary::create("cat", "Title", "text", "S9", platform::Date{1000}, 3);
    original->isWeb = true;
    original->isServerRead = true;
    original->docid = "D7";
    original->addAttachment({"D7", "doc"});
    original->markCached();
    auto copy = original->copy();
    ASSERT_NE(copy, original);
    EXPECT_TRUE(copy->isEqualToSummary(*original));
    EXPECT_EQ(copy->link(), "S9");
    EXPECT_EQ(copy->docid, "D7");
    EXPECT_TRUE(copy->isWeb);
    EXPECT_TRUE(copy->isRead());  // the server's read flag came along
    EXPECT_TRUE(copy->attachments().empty());
    EXPECT_FALSE(copy->isCached());  // no transaction layer here: asked afresh, not taken over

    const std::string text = copy->description();
    EXPECT_NE(text.find(" category: cat, title: Title, summary: text, link: S9, pubDate: 1970-01-01 00:16:40 +0000, "
                        "newsArticleType: 3 docid: D7"),
              std::string::npos)
        << text;
    // Made at creation from the publication date: a date long past is "ago", none gives nothing.
    EXPECT_NE(original->timeAgoString().find("ago"), std::string::npos) << original->timeAgoString();
    EXPECT_EQ(NewsArticleSummary::create("c", "t", "", "S", std::nullopt, 1)->timeAgoString(), "");
}

}  // namespace

#include "platform/ui/Label.h"
#include "src/news/ui/NewsHeadlineSmallCell.h"

namespace {

TEST(LegacyNews, SmallHeadlineCellShowsTheTitleAcrossTheCellAndNoSelection) {
    auto cell = NewsHeadlineSmallCell::initCellWithFrame(platform::ui::Rect(0, 0, 200.6, 30.4), "small");
    ASSERT_TRUE(cell->titleLabel());
    EXPECT_EQ(cell->titleLabel()->text(), "");
    cell->setSummary(NewsArticleSummary::create("c", "Markets rally", "", "S", std::nullopt, 1));
    EXPECT_EQ(cell->titleLabel()->text(), "Markets rally");
    cell->layoutSubviews();
    EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().width(), 200);
    EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().height(), 30);
    cell->setSelected(true, false);
    EXPECT_FALSE(cell->isSelected());
    cell->setSummary(nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), "");

    const auto font = platform::ui::Font::boldSystemFont(12);
    auto label = NewsHeadlineSmallCell::makeTextLabel(3, 20, 50, font, platform::ui::TextAlignment::Left, true);
    EXPECT_DOUBLE_EQ(label->frame().origin.y, 20 - font.ascender());
    EXPECT_DOUBLE_EQ(label->frame().height(), font.ascender() - font.descender() + 2);
}

}  // namespace
