/*
 * Exercises the headline summary, from its stored read flag through attachments, ordering, copying
 * and relative time to the small cell that shows its title. Tests that move the clock or need the
 * database use the fixture, which puts both back afterwards; the others are plain tests. Summaries
 * mostly come from headline(), and readNewsRows() looks at the table behind the read flag
 * directly.
 */
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "src/foundation/kxcpplib/database/DatabaseManager.h"
#include "src/foundation/kxcpplib/database/SqliteStatementHandler.h"
#include "src/news/Model/F2NewsModel.h"
#include "src/news/news/NewsArticleSummary.h"
#include "src/news/news/NewsRangeTypes.h"
#include "tests/datacore/DataCoreTestSupport.h"

namespace {

class LegacyNewsTest : public datacore_test::DataCoreTest {
protected:
    void TearDown() override {
        // The virtual clock is set through static calls and outlives a test, so without this later
        // tests in the same process would still see the frozen time. The database manager is reset
        // next, before the base class undoes its own set-up.
        platform::Clock::useReal();
        DatabaseManager::resetForTesting();
        DataCoreTest::TearDown();
    }
};

// A headline without the research fields.
std::shared_ptr<NewsArticleSummary> headline(std::string category, std::string title, std::string summary, std::string link,
                                             std::optional<platform::Date> pubDate, int type) {
    // The arguments after type are wire, wire number, document id, broker, rating, page count and
    // analysts, in that order.
    return NewsArticleSummary::create(std::move(category), std::move(title), std::move(summary), std::move(link), pubDate, type,
                                      "", 0, "", "", "", 0, {});
}

// The rows the read-news table holds for a story, as "readtime value".
std::vector<std::string> readNewsRows(const std::string& link) {
    auto database = DatabaseManager::getDatabase(DatabaseManager::READ_NEWS_DB);
    SqliteStatementHandler select(*database, "SELECT readtime, value FROM readnews WHERE news=?");
    // SQLite counts bound parameters from 1 but result columns from 0, as the reads below show.
    sqlite3_bind_text(select, 1, link.c_str(), static_cast<int>(link.size()), SQLITE_TRANSIENT);
    std::vector<std::string> rows;
    while (sqlite3_step(select) == SQLITE_ROW)
        rows.push_back(std::to_string(sqlite3_column_int64(select, 0)) + " " + std::to_string(sqlite3_column_int(select, 1)));
    return rows;
}

TEST_F(LegacyNewsTest, ReadFlagsLiveInTheReadNewsTableUntilTheWipe) {
    platform::Clock::useVirtual(platform::Date{5000});
    auto summary = headline("cat", "Title", "  text", "S1", platform::Date{1000}, 1);
    EXPECT_FALSE(summary->isRead());
    summary->markRead();
    EXPECT_TRUE(summary->isRead());
    // Already there: the first mark stays as it was.
    platform::Clock::advance(60);
    summary->markRead();
    // The second mark came at 5060, yet there is still one row with the time 5000: marking again
    // neither adds a row nor moves the read time.
    EXPECT_EQ(readNewsRows("S1"), std::vector<std::string>{"5000 1"});
    EXPECT_TRUE(summary->isRead());
    auto other = headline("cat", "Title", "", "S2", platform::Date{1000}, 1);
    // Same title and date but another link, so the mark on S1 does not count here; the server's
    // flag alone then makes it read.
    EXPECT_FALSE(other->isRead());
    other->setIsServerRead(true);
    EXPECT_TRUE(other->isRead());
    // Equal and hashed alike although their story ids differ.
    EXPECT_TRUE(summary->isEqualToSummary(*other));
    EXPECT_EQ(summary->hash(), other->hash());

    // Log-off with wipe: another user finds nothing read.
    F2NewsModel::wipeAllFiles();
    // Asks through a new summary for the same story, so that no state held by the earlier object
    // can answer.
    EXPECT_EQ(headline("c", "t", "", "S1", std::nullopt, 1)->getReadNewsValue(), 0);
}

TEST(LegacyNews, RangeTailsAndDocumentIds) {
    using namespace F2::News::NewsRangeTypes;
    // The tail text leads to a range value, which in turn picks the request string, so the two
    // tables have to stay in step.
    EXPECT_EQ(getRangeTailCommandMapper().at("1W"), ONE_WEEK);
    EXPECT_EQ(getNewsRangeTailRequestStrings()[ONE_WEEK], "ONE_WEEK");
    // A document id of "0" counts as having none. The extra parentheses keep the preprocessor from
    // splitting the macro argument at the comma inside the braces.
    EXPECT_FALSE((KXANewsArticleAttachment{"0", "x"}).hasValidDocId());
    EXPECT_TRUE((KXANewsArticleAttachment{"D1", "x"}).hasValidDocId());
    auto summary = headline("c", "t", "", "S", std::nullopt, 1);
    summary->replaceAttachments({{"D1", "a"}, {"D2", "b"}});
    // The first attachment supplies the id, D1 here and not D2.
    summary->setDocIdFromAttachments();
    EXPECT_EQ(summary->docid(), "D1");
    auto newer = headline("c", "u", "", "T", platform::Date{2000}, 1);
    auto older = headline("c", "v", "", "U", platform::Date{1000}, 1);
    // A negative result puts the later date first, so sorting by it lists the newest headline at
    // the top.
    EXPECT_LT(newer->compareDate(*older), 0);
}

TEST_F(LegacyNewsTest, CopyKeepsTheHeadlineButStartsItsOwnStateAndDescribesItself) {
    // The research fields are all filled with distinct values, so one that is dropped or swapped
    // in the copy shows up below.
    auto original = NewsArticleSummary::create("cat", "Title", "text", "S9", platform::Date{1000}, 3, "BRK", 7, "D7",
                                               "Demo Research", "BUY", 12, {"A. Demo"});
    original->setIsWeb(true);
    original->setIsServerRead(true);
    original->addAttachment({"D7", "doc"});
    original->markCached();
    auto copy = original->copy();
    // If copy() returned the same object, the field checks below would hold without proving
    // anything.
    ASSERT_NE(copy, original);
    EXPECT_TRUE(copy->isEqualToSummary(*original));
    EXPECT_EQ(copy->link(), "S9");
    EXPECT_EQ(copy->wire(), "BRK");
    EXPECT_EQ(copy->wireNum(), 7);
    EXPECT_EQ(copy->docid(), "D7");
    EXPECT_EQ(copy->broker(), "Demo Research");
    EXPECT_EQ(copy->rating(), "BUY");
    EXPECT_EQ(copy->pageCount(), 12);
    EXPECT_EQ(copy->analysts(), std::vector<std::string>{"A. Demo"});
    EXPECT_TRUE(copy->isWeb());
    EXPECT_TRUE(copy->isRead());  // the server's read flag came along
    EXPECT_TRUE(copy->attachments().empty());
    EXPECT_FALSE(copy->isCached());  // no transaction layer here: asked afresh, not taken over

    const std::string text = copy->description();
    // Searches within the text instead of comparing it whole, so what stands around this part is
    // left open. Date 1000 is 16 minutes and 40 seconds after the start of 1970.
    EXPECT_NE(text.find(" category: cat, title: Title, summary: text, link: S9, pubDate: 1970-01-01 00:16:40 +0000, "
                        "newsArticleType: 3 docid: D7"),
              std::string::npos)
        << text;
}

TEST_F(LegacyNewsTest, TheRelativeTimeIsThatOfTheMomentItIsAskedFor) {
    // Has to come before the headline is made, because its date is taken from this clock; the age
    // is then exactly zero and reads "now".
    platform::Clock::useVirtual(platform::Date{1773489600});
    auto summary = headline("c", "t", "", "S", platform::Date::now(), 1);
    EXPECT_EQ(summary->timeAgoString(), "now");
    platform::Clock::advance(5 * 3600);
    EXPECT_EQ(summary->timeAgoString(), "5 hours ago");
    // The copy is made five hours later but keeps the publication date, so its age is the same as
    // the original's.
    EXPECT_EQ(summary->copy()->timeAgoString(), "5 hours ago");
    EXPECT_EQ(headline("c", "t", "", "S", std::nullopt, 1)->timeAgoString(), "");
}

}  // namespace

#include "platform/ui/Label.h"
#include "src/news/ui/NewsHeadlineSmallCell.h"

namespace {

TEST(LegacyNews, SmallHeadlineCellShowsTheTitleAcrossTheCellAndNoSelection) {
    auto cell = NewsHeadlineSmallCell::initCellWithFrame(platform::ui::Rect(0, 0, 200.6, 30.4), "small");
    ASSERT_TRUE(cell->titleLabel());
    EXPECT_EQ(cell->titleLabel()->text(), "");
    cell->setSummary(headline("c", "Markets rally", "", "S", std::nullopt, 1));
    EXPECT_EQ(cell->titleLabel()->text(), "Markets rally");
    cell->layoutSubviews();
    // The cell's 200.6 by 30.4 becomes 200 by 30: sizes are cut down to whole points, as rounding
    // to the nearest would give a width of 201.
    EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().width(), 200);
    EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().height(), 30);
    cell->setSelected(true, false);
    EXPECT_FALSE(cell->isSelected());
    // A null summary is accepted and clears the title, so the text of the previous headline does
    // not linger.
    cell->setSummary(nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), "");

    const auto font = platform::ui::Font::boldSystemFont(12);
    auto label = NewsHeadlineSmallCell::makeTextLabel(3, 20, 50, font, platform::ui::TextAlignment::Left, true);
    // The 20 passed in is the baseline, not the top edge. With an ascender of 11 and a descender
    // of -3, the label would start at 9 and be 11 + 3 + 2 = 16 high.
    EXPECT_DOUBLE_EQ(label->frame().origin.y, 20 - font.ascender());
    EXPECT_DOUBLE_EQ(label->frame().height(), font.ascender() - font.descender() + 2);
}

}  // namespace
