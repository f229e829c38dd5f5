// Research grid widgets without a network: their widget data (made, recognised, read strictly,
// compared), the report cell's texts and layout, the cell factory's sizes and last-best rule, and
// a picture of a column of cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/foundation/kxlib/F2Utils.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Converters/F2ResearchStoryHeader.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineGridWidget.h"
#include "src/research/ui/Widgets/F2ResearchGridViewFactories.h"
#include "src/research/ui/Widgets/F2ResearchGridWidgetCellContentView.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidget.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidgetCollectionViewCell.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineListLoader.h"
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineWidget.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineWidget.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineWidgetCell.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using testing_support::ScreenHarness;

// Starts from the default research parameters and narrows them to one company. The ticker is
// passed as both arguments of the list item, and the round trip below reads it back as the
// company's code. An empty string for the name is a given but empty name, which differs from no
// name at all.
std::shared_ptr<F2NewsSavedSearch> companySearch(const std::string& ticker, std::optional<std::string> name) {
    auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
    parameters->setCompanies({F2ListItem::itemWithName(ticker, ticker)});
    return F2NewsSavedSearch::savedSearchWithParameters(parameters, std::move(name));
}

// Fixes the application at "Research", so a case built here varies only in key, version and
// properties. The row for another application has to call dataWithApp itself.
std::shared_ptr<F2WidgetData> withProperties(const char* key, int version, platform::Value properties) {
    return F2WidgetData::dataWithApp(std::string("Research"), std::string(key), version, std::move(properties));
}

TEST(ResearchWidgetData, MadeRecognisedAndReadStrictly) {
    // Makes data from a search, then reads the search back out of that data, so a change to either
    // direction shows up as a lost name or company.
    const auto named = F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*companySearch("ABC US Equity", "ABC"));
    ASSERT_TRUE(named->properties());
    EXPECT_EQ(named->properties()->find("Widget title")->stringValue(), "ABC");
    EXPECT_TRUE(F2ResearchHeadlineGridWidget::isMyWidgetData(named));
    const auto back = F2ResearchHeadlineGridWidget::savedSearchFromWidgetData(named);
    ASSERT_TRUE(back && back->searchParameters());
    EXPECT_EQ(back->name(), "ABC");
    EXPECT_EQ(back->searchParameters()->companies().at(0)->code(), "ABC US Equity");
    // The same search always gives equal data; an empty name gives no title.
    EXPECT_TRUE(named->isEqual(F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*companySearch("ABC US Equity", "ABC"))));
    // An empty name must leave the title key out altogether. Storing an empty title would make
    // find return a value and fail the next check.
    const auto unnamed = F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*companySearch("ABC US Equity", ""));
    EXPECT_FALSE(unnamed->properties()->find("Widget title"));

    // The encoded text comes from data the widget made itself. The last row of the table stores it
    // under its key alone, which shows that reading the search back doesn't depend on the title
    // property.
    const std::string encoded = named->properties()->find("Encoded Saved Search")->stringValue();
    // Recognising and reading are separate answers. Application, key and version decide the first;
    // the second also needs an archive that decodes to a saved search. Data can therefore be the
    // widget's own and still yield no search.
    struct Case {
        const char* name;
        std::shared_ptr<F2WidgetData> data;
        bool recognised;
        bool readable;
    };
    // The first two rows carry the real, readable properties, so only the version or the
    // application can be the cause of their refusal. The middle rows have the right key and
    // version but a broken, wrongly typed, foreign or absent archive, and must give null instead
    // of failing.
    const Case cases[] = {
        {"version 2", withProperties("Research Widget", 2, *named->properties()), false, false},
        {"news app", F2WidgetData::dataWithApp(std::string("News"), std::string("Research Widget"), 1, *named->properties()), false, false},
        {"text that is no archive", withProperties("Research Widget", 1, platform::Value::dictionary({{"Encoded Saved Search", "<plist"}})),
         true, false},
        {"a number", withProperties("Research Widget", 1, platform::Value::dictionary({{"Encoded Saved Search", std::int64_t{7}}})), true,
         false},
        {"an archive of something else",
         withProperties("Research Widget", 1,
                        platform::Value::dictionary({{"Encoded Saved Search", F2Utils::encodedStringFromObject(platform::Value("x"))}})),
         true, false},
        {"no properties", withProperties("Research Widget", 1, platform::Value::dictionary({})), true, false},
        {"the real one", withProperties("Research Widget", 1, platform::Value::dictionary({{"Encoded Saved Search", encoded}})), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(F2ResearchHeadlineGridWidget::isMyWidgetData(c.data), c.recognised);
        // Null is the sole sign of unreadable data. It is also expected for the two unrecognised
        // rows, although their archive is intact, so the reader has to check whose data it was
        // given before decoding.
        EXPECT_EQ(F2ResearchHeadlineGridWidget::savedSearchFromWidgetData(c.data) != nullptr, c.readable);
    }
    // The last viewed security's data is recognised by key and application, any version.
    for (int version : {0, 1, 5}) {
        // Versions 0 and 5 are accepted here, while the saved search form turns version 2 away.
        // The two recognisers follow different rules and can't be merged without changing one of
        // them.
        SCOPED_TRACE(version);
        EXPECT_TRUE(F2ResearchCurrentCompanyHeadlineGridWidget::isMyWidgetData(
            withProperties("Last Security Research Grid Widget", version, platform::Value::dictionary({}))));
    }
    // Both kinds of data belong to the same application, so the key has to keep them apart.
    EXPECT_FALSE(F2ResearchCurrentCompanyHeadlineGridWidget::isMyWidgetData(named));
    // Freshly made data carries version 1 and an empty dictionary, although recognition would
    // accept other versions. Equality is the stricter test and pins what gets written.
    EXPECT_TRUE(F2ResearchCurrentCompanyHeadlineGridWidget::currentCompanyWidgetData()->isEqual(
        withProperties("Last Security Research Grid Widget", 1, platform::Value::dictionary({}))));
}

// The link is derived from the headline, so two reports with different headlines get different
// links. Broker, rating and docid are set even when empty, which lets the tests tell an empty text
// from a field that was never filled.
std::shared_ptr<F2ResearchStoryHeader> report(const std::string& headline, platform::Date date, const std::string& broker,
                                              const std::string& rating, const std::string& docid) {
    auto header = F2ResearchStoryHeader::create();
    header->setLink("RSCH" + headline);
    header->setHeadline(headline);
    header->setPublicationDate(date);
    header->setBroker(broker);
    header->setRating(rating);
    header->setDocid(docid);
    return header;
}

// Gives each cell test a fresh harness with the pad options and a fixed clock. The "Today" texts
// depend on that clock, and the dates in the tests are written as offsets from the same number,
// 1552557600.
class ResearchGridCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<ScreenHarness>(ScreenHarness::Options::pad());
        // 14 Mar 2019, 10:00 UTC.
        platform::Clock::set(platform::Date{1552557600});
    }
    void TearDown() override { harness_.reset(); }
    std::unique_ptr<ScreenHarness> harness_;
};

TEST_F(ResearchGridCellTest, TextsAndLayoutByWidth) {
    // The left edges change in one step between widths 627 and 628 and don't scale with the width:
    // 570 gives the same positions as 627, and 680 the same as 628. The widths 570 and 680 are the
    // two that the cell factory hands out.
    struct Case {
        double width;
        double sourceLeft, ratingLeft;
    };
    for (const Case c : {Case{628, 180, 470}, Case{627, 145, 386}, Case{570, 145, 386}, Case{680, 180, 470}}) {
        SCOPED_TRACE(c.width);
        auto view = F2ResearchGridWidgetCellContentView::create(platform::ui::Rect(0, 0, c.width, 49));
        view->setSource("Kestrel Securities");
        view->setRating("");
        view->setHasDocument(false);
        // The view isn't hosted by the harness here, so layout is asked for directly. The frames
        // are read only after it, since they depend on the width and the texts set above.
        view->layoutSubviews();
        EXPECT_DOUBLE_EQ(view->sourceLabel()->frame().x(), c.sourceLeft);
        EXPECT_DOUBLE_EQ(view->ratingLabel()->frame().x(), c.ratingLeft);
        EXPECT_DOUBLE_EQ(view->infoLabel()->frame().maxY(), 49 - 6);
        // An empty rating becomes three dashes after its prefix. The list row further down uses
        // two dashes and no prefix, so the placeholders aren't interchangeable.
        EXPECT_EQ(view->ratingLabel()->text(), "Rating: ---");
        EXPECT_EQ(view->sourceLabel()->text(), "Source: Kestrel Securities");
        // The title stops short of the document icon even when the icon is hidden.
        EXPECT_TRUE(view->documentIcon()->isHidden());
        // At width 628 the icon ends at 618 and the title ends at 618 less the icon's width.
        // Because that space is kept while the icon is hidden, showing it later doesn't move the
        // title.
        EXPECT_DOUBLE_EQ(view->titleLabel()->frame().maxX(), c.width - 10 - view->documentIcon()->frame().width());
        EXPECT_DOUBLE_EQ(view->documentIcon()->frame().maxX(), c.width - 10);
    }
    // Today after midnight, else the date; then the time.
    auto view = F2ResearchGridWidgetCellContentView::create(platform::ui::Rect(0, 0, 570, 49));
    // One hour before the fixed clock is 9:00 on the same day, so the day is written as "Today".
    // Going back 86400 seconds lands on 10:00 the day before and gives the date. Both expected
    // texts assume that times are shown in UTC.
    view->setDate(platform::Date{1552557600 - 3600});
    EXPECT_EQ(view->infoLabel()->text(), "Today, 9:00 AM");
    view->setDate(platform::Date{1552557600 - 86400});
    EXPECT_EQ(view->infoLabel()->text(), "3/13/2019, 10:00 AM");
    view->setHasDocument(true);
    EXPECT_FALSE(view->documentIcon()->isHidden());
    EXPECT_GT(view->documentIcon()->frame().width(), 0);
}

TEST_F(ResearchGridCellTest, FactorySizesLastBestAndPicture) {
    F2ResearchHeadlineGridCellViewFactory factory;
    // Orientations 1 and 2 give 570 and orientations 3 and 4 give 680, unless the banner flag is
    // set: orientation 3 then drops to 570. The embed value changes between rows without affecting
    // the width.
    struct Mode {
        std::int32_t orientation;
        bool banner;
        std::uint32_t embed;
        double width;
    };
    for (const Mode m : {Mode{1, false, 0, 570}, Mode{2, false, 1, 570}, Mode{3, false, 0, 680}, Mode{4, false, 1, 680},
                         Mode{3, true, 0, 570}}) {
        // One factory serves all the rows, so each call has to replace the former mode completely.
        // The last row would keep the width of 680 if the banner flag were ignored.
        factory.setWidgetMode({m.orientation, m.banner, m.embed});
        // The list is empty, yet a size is still asked for row 0. The size comes from the mode and
        // not from an article.
        const auto model = F2NewsHeadlineListModel::create(F2NewsArrayHeadlineList::create({}));
        EXPECT_DOUBLE_EQ(factory.sizeForItem(0, 0, *model).width, m.width);
        EXPECT_DOUBLE_EQ(factory.sizeForItem(0, 0, *model).height, 50);
    }

    // These are 9:30 on the clock's day and, 90000 seconds or 25 hours back, 9:00 on the day
    // before. Both forms of the date text thus appear in the picture.
    const platform::Date today{1552557600 - 1800};
    const platform::Date yesterday{1552557600 - 90000};
    // The rows differ in best flag, rating, broker and docid, so the picture covers filled and
    // empty texts together.
    const std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> infos = {
        F2NewsArticleListArticleInfo::create(report("ABC Motors: margins recover as new models ship", today, "Kestrel Securities", "BUY", "D1"),
                                             true),
        F2NewsArticleListArticleInfo::create(report("XYZ Foods upgraded on pricing power", today, "Harbour Research", "", "0"), true),
        F2NewsArticleListArticleInfo::create(report("Sector note: autos into the second half", yesterday, "", "HOLD", "D3"), false),
        F2NewsArticleListArticleInfo::create(report("ABC Motors: capital markets day takeaways", yesterday, "Kestrel", "SELL", ""), true),
    };
    const auto model = F2NewsHeadlineListModel::create(F2NewsArrayHeadlineList::create(infos));
    // The best flags run true, true, false, true. Row 1 is the last best story because a plain one
    // follows it. Row 0 isn't, since another best one follows, and row 3 is flagged best at the
    // end of the list but still doesn't count.
    const bool lastBest[] = {false, true, false, false};
    for (std::size_t i = 0; i < infos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(F2ResearchHeadlineGridCellViewFactory::isArticleLastBestStory(i, 0, *model), lastBest[i]);
    }

    // A column of cells as the grid lays them out.
    auto root = platform::ui::View::create(platform::ui::Rect(0, 0, 680, 50 * infos.size()));
    for (std::size_t i = 0; i < infos.size(); ++i) {
        auto cell = F2ResearchHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 50.0 * i, 680, 50));
        // The cast returns a temporary, and binding it to a const reference keeps it alive until
        // the end of the loop body. The cast itself is unchecked; it holds because report() made
        // each of these headers. That function also sets the date that is dereferenced below.
        const auto& header = std::static_pointer_cast<F2ResearchStoryHeader>(infos[i]->header());
        cell->setTitle(header->headline());
        cell->setDate(*header->publicationDate());
        cell->setRead(i == 2);
        cell->setBest(infos[i]->isBest());
        cell->setLastBest(lastBest[i]);
        cell->setFirstRow(i == 0);
        cell->setSource(header->broker());
        cell->setRating(header->rating());
        cell->setHasDocument(header->isValidDocId());
        cell->setLastRow(i + 1 == infos.size());
        // Called once all the values are in place, so the flags for best, last best and first or
        // last row are applied together.
        cell->update();
        root->addSubview(cell);
        if (i == 0) {
            cell->layoutSubviews();
            // A best report in the first row is inset by a point on three sides.
            EXPECT_EQ(cell->researchContentView()->frame(), platform::ui::Rect(1, 1, 678, 48));
        }
        // The last row hides its separator for good. Ending a highlight must not simply show it
        // again, so the cell has to remember why the separator was hidden.
        if (i + 1 == infos.size()) {
            EXPECT_TRUE(cell->rowSeparator()->isHidden());
            cell->setHighlighted(true);
            cell->setHighlighted(false);
            EXPECT_TRUE(cell->rowSeparator()->isHidden());
        } else if (i == 2) {
            // A middle row hides the separator only while it is highlighted and gets it back
            // afterwards, the opposite outcome to the last row for the same two calls.
            cell->setHighlighted(true);
            EXPECT_TRUE(cell->rowSeparator()->isHidden());
            cell->setHighlighted(false);
            EXPECT_FALSE(cell->rowSeparator()->isHidden());
        }
    }
    // Up to here the cells were checked off screen. Now the whole column is shown and pumped
    // before the picture is taken.
    harness_->show(root);
    harness_->pump();
    harness_->savePng("research-grid-cells-pad");
}

// The list and grid forms of the saved search widget write equal data, so each can open what the
// other stored. The last viewed security's forms differ in this: their keys aren't the same,
// though the list form also accepts a version other than 1.
TEST(ResearchWidgetData, ListAndGridFormsShareTheirData) {
    const auto saved = companySearch("ABC US Equity", "ABC");
    EXPECT_TRUE(F2ResearchHeadlineWidget::widgetDataWithSavedSearch(*saved)->isEqual(
        F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved)));
    EXPECT_TRUE(F2ResearchHeadlineWidget::savedSearchFromWidgetData(F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved)));
    EXPECT_TRUE(F2ResearchCurrentCompanyHeadlineWidget::isMyWidgetData(
        withProperties("Last Security Research Widget", 3, platform::Value::dictionary({}))));
    EXPECT_EQ(F2ResearchCurrentCompanyHeadlineWidget::widgetPrototypeFromData(F2ResearchCurrentCompanyHeadlineWidget::currentCompanyWidgetData())
                  ->title(),
              "Last Security Research Widget");

    // Without parameters the last viewed security's loader fails at once and asks nothing; it
    // never joins the offline download.
    F2ResearchCurrentCompanyHeadlineListLoader loader(nullptr, nullptr);
    std::optional<platform::Error> failed;
    // The failure callback has to run before the call returns, because the error is examined
    // straight afterwards. The false result says that no load was started.
    EXPECT_FALSE(loader.loadHeadlineListForce(false, [](const auto&) {}, [&](const platform::Error& error) { failed = error; }));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->domain, "Unsupported security type");
    EXPECT_EQ(failed->code, 0);
    // With parameters set, this loader no longer lacks a search, so its absence from the download
    // is a rule of its type. The saved search loader gets the same parameters and the same
    // configuration, and accounts for the single entry counted at the end.
    loader.setSearchParameters(saved->searchParameters());
    auto configuration = F2NewsAutoDownloadConfiguration::create();
    loader.addListToAutoDownload(*configuration);
    F2ResearchHeadlineListLoader search(nullptr, saved->searchParameters());
    search.addListToAutoDownload(*configuration);
    EXPECT_EQ(configuration->researchSearchParameters().size(), 1u);
}

TEST_F(ResearchGridCellTest, ListRowTexts) {
    auto cell = F2ResearchHeadlineWidgetCell::initWithReuseIdentifier();
    cell->setFrame(platform::ui::Rect(0, 0, 191, 191));
    // Broker and rating are empty here, which brings out the two-dash placeholders. The time is 30
    // minutes before the fixed clock, 9:30.
    cell->showResearchStoryHeader(*report("ABC Motors: margins recover as new models ship", platform::Date{1552557600 - 1800}, "", "", "D1"));
    cell->layoutSubviews();
    EXPECT_EQ(cell->ratingLabel()->text(), "--");
    EXPECT_EQ(cell->sourceLabel()->text(), "--");
    // The escape is a narrow no-break space, so a text with an ordinary space before AM would not
    // match.
    EXPECT_EQ(cell->dateLabel()->text(), "9:30\u202FAM");  // the short time style of the locale
    EXPECT_LE(cell->sourceLabel()->frame().maxX(), F2ResearchHeadlineWidgetCell::kRightEdge);
    // Positions are chained: the rating title hangs 2 points below the headline, and the source
    // starts 4 points after the date. A change to the headline's height or the date's width
    // therefore moves its neighbours.
    EXPECT_DOUBLE_EQ(cell->ratingTitle()->frame().y(), cell->headlineLabel()->frame().maxY() + 2);
    EXPECT_DOUBLE_EQ(cell->sourceLabel()->frame().x(), cell->dateLabel()->frame().maxX() + 4);
    EXPECT_FALSE(cell->headlineLabel()->adjustsFontSizeToFitWidth()) << "a short headline keeps its font";
    // A broker name wider than the row is cut back at its right edge.
    cell->showResearchStoryHeader(*report("ABC Motors", platform::Date{1552557600 - 1800},
                                          "Kestrel Securities International Equity Research Partners", "BUY", "D2"));
    cell->layoutSubviews();
    // The left edge still follows the date, so the source's width is what gives way. The short
    // case above only has to stay within this edge; the long one has to end exactly on it.
    EXPECT_DOUBLE_EQ(cell->sourceLabel()->frame().maxX(), F2ResearchHeadlineWidgetCell::kRightEdge);
    EXPECT_DOUBLE_EQ(cell->sourceLabel()->frame().x(), cell->dateLabel()->frame().maxX() + 4);
    cell->prepareForReuse();

    // A headline longer than four lines shrinks to fit; the next report on the reused row starts over.
    cell->showResearchStoryHeader(*report("ABC Motors: margins recover as new models ship to every market the group serves, "
                                          "while the outlook for next year's dividend, capital spending and debt stays unchanged and the board "
                                          "names a new chief executive to lead the push into electric vans and buses",
                                          platform::Date{1552557600 - 1800}, "", "", "D1"));
    cell->layoutSubviews();
    EXPECT_TRUE(cell->headlineLabel()->adjustsFontSizeToFitWidth());
    EXPECT_TRUE(cell->headlineLabel()->adjustsLetterSpacingToFitWidth());
    // The frame is held at 68 points, so the long text has to fit through the two shrinking flags
    // and not by growing the row.
    EXPECT_DOUBLE_EQ(cell->headlineLabel()->frame().height(), 68);
    cell->prepareForReuse();
    // The flags must already be off after prepareForReuse, before another report arrives.
    // Otherwise a short headline on a reused row would inherit the shrinking.
    EXPECT_FALSE(cell->headlineLabel()->adjustsFontSizeToFitWidth());
    EXPECT_FALSE(cell->headlineLabel()->adjustsLetterSpacingToFitWidth());
    // Shows the first report again on the same cell, so the picture is of a row that has been
    // reused twice.
    cell->showResearchStoryHeader(*report("ABC Motors: margins recover as new models ship", platform::Date{1552557600 - 1800}, "", "", "D1"));
    harness_->show(cell);
    harness_->pump();
    harness_->savePng("research-list-widget-row-pad");
}

}  // namespace
