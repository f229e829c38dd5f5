#include <gtest/gtest.h>

#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataModel.h"
#include "src/news/ui/UI/F2CollectionViewSectionHeader.h"
#include "src/news/ui/UI/F2LoadingCollectionViewCell.h"
#include "src/news/ui/UI/F2NewsCompanyDataCollectionViewHeader.h"
#include "src/news/ui/UI/F2NewsGridWidgetCellContentView.h"
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetCollectionViewCell.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCompanySectionViewFactory.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsHeadlineGridCellViewFactory.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/core/Utility/F2Parsekey.h"
#include "testing/harness/ScreenHarness.h"

namespace {

class GridCellsTest : public ::testing::Test {
protected:
    testing_support::ScreenHarness harness_{testing_support::ScreenHarness::Options::pad()};
};

TEST_F(GridCellsTest, CellWidthsAndHeightsFollowTheWidgetMode) {
    struct Case {
        std::int32_t orientation;
        bool banner;
        std::uint32_t embed;
        double width, height;
    };
    for (const auto& c : std::vector<Case>{{1, false, 0, 570, 66}, {3, false, 0, 680, 46}, {3, true, 0, 570, 46}, {4, false, 1, 570, 66},
                                           {2, true, 1, 340, 66}, {1, false, 2, 0, 66}}) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.banner << " " << c.embed);
        const F2NewsWidgetMode mode{c.orientation, c.banner, c.embed};
        EXPECT_EQ(F2NewsHeadlineGridCellViewFactory::cellWidthForWidgetMode(mode), c.width);
        EXPECT_EQ(F2NewsHeadlineGridCellViewFactory::typicalCellHeight(mode), c.height);
    }
}

TEST_F(GridCellsTest, BestRowsAreMarkedAndReuseRestoresThePlainLook) {
    auto cell = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    const auto grey = UIColorF2Theme::F2gray10();
    EXPECT_EQ(cell->rowSeparator()->backgroundColor(), grey);
    cell->setBest(true);
    cell->setRead(true);
    EXPECT_EQ(cell->rowSeparator()->backgroundColor(), platform::ui::Color::black());
    EXPECT_EQ(cell->newsContentView()->titleColor(), UIColorF2Theme::F2gray2()) << "a read best story is grey";
    EXPECT_EQ(cell->newsContentView()->backgroundColor(), grey);
    cell->setLastRow(true);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->rowSeparator()->isHidden());
    EXPECT_EQ(cell->contentHeight(), 66) << "no separator under a column's bottom item";
    cell->setHighlighted(true);
    EXPECT_TRUE(cell->rowSeparator()->isHidden());
    cell->prepareForReuse();
    EXPECT_FALSE(cell->rowSeparator()->isHidden());
    EXPECT_EQ(cell->rowSeparator()->backgroundColor(), grey) << "the black line does not pass to a plain row";
    EXPECT_FALSE(cell->isBest());
    cell->setBest(false);
    EXPECT_EQ(cell->rowSeparator()->backgroundColor(), grey);
    EXPECT_EQ(cell->newsContentView()->titleColor(), UIColorF2Theme::F2gray5());
}

TEST_F(GridCellsTest, AReusedCellKeepsNothingOfTheLastStory) {
    auto cell = F2NewsHeadlineGridWidgetCollectionViewCell::create(platform::ui::Rect(0, 0, 329, 66));
    const auto& content = cell->newsContentView();
    content->setKestrolanNewsExclusive(true);
    content->setInfoWithWire(std::string("BN"), platform::Date{1797577445.0});
    ASSERT_FALSE(content->badgeView()->isHidden());
    ASSERT_FALSE(content->infoLabel()->text().empty());
    cell->prepareForReuse();
    EXPECT_TRUE(content->badgeView()->isHidden());
    // A highlight shows the (now empty) info line, not the last story's.
    cell->setHighlighted(true);
    EXPECT_EQ(content->infoLabel()->text(), "");
    cell->setHighlighted(false);
    EXPECT_EQ(content->infoLabel()->text(), "");
}

TEST_F(GridCellsTest, LoadingCellModes) {
    auto cell = F2CollectionViewCell::make<F2NewsCollectionViewLoadingCell>(platform::ui::Rect(0, 0, 329, 66));
    EXPECT_EQ(cell->mode(), F2LoadingCollectionViewCell::kModeLoading);
    cell->layoutIfNeeded();
    EXPECT_TRUE(cell->spinner()->isAnimating());
    EXPECT_FALSE(cell->cellHighlightEnabled());
    cell->setMode(F2LoadingCollectionViewCell::kModeError);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->text(), "Failed to load headlines");
    EXPECT_FALSE(cell->spinner()->isAnimating());
    cell->setMode(F2LoadingCollectionViewCell::kModeLoadMore);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->text(), "Load more...");
    EXPECT_TRUE(cell->cellHighlightEnabled());
}

TEST_F(GridCellsTest, CompanyHeadersShowPricesOrTheLockAndNothingForEmptyCompanies) {
    auto header = F2CollectionViewSectionHeader::make<F2NewsCompanyDataCollectionViewHeader>(platform::ui::Rect(0, 0, 570, 44));
    auto priced = std::make_shared<F2NewsCompanyData>(F2Parsekey::create("IBM US Equity"), "Demo Machines", "IBM", 101.5, -1.25, -1.2);
    header->updateWithCompanyData(priced, 2);
    EXPECT_FALSE(header->marketDataView()->isHidden());
    EXPECT_TRUE(header->marketDataLockedLabel()->isHidden());
    EXPECT_EQ(header->companyName()->text(), "Demo Machines");
    EXPECT_EQ(header->lastValue()->text(), "101.50");
    EXPECT_EQ(header->changeValue()->textColor(), UIColorF2Theme::F2red());
    header->updateWithCompanyData(priced, F2NewsCompanyDataCollectionViewHeader::kLockStatusLocked);
    EXPECT_TRUE(header->marketDataView()->isHidden());
    EXPECT_FALSE(header->marketDataLockedLabel()->isHidden());
    EXPECT_EQ(header->marketDataLockedLabel()->text(), "Market Data Locked");
    auto unpriced = std::make_shared<F2NewsCompanyData>(F2Parsekey::create("PRIV US Equity"), "Demo Private", "", std::nullopt,
                                                        std::nullopt, std::nullopt);
    header->updateWithCompanyData(unpriced, 0);
    for (const auto& label : {header->lastValue(), header->changeValue(), header->percentChangeValue()}) EXPECT_EQ(label->text(), "N.A.");

    auto empty = std::make_shared<F2NewsCompanyData>(*unpriced);
    empty->emptySection = true;
    auto model = F2NewsCompanyDataModel::create({priced, empty});
    auto factory = F2NewsGridCompanySectionViewFactory::create(nullptr);
    EXPECT_EQ(factory->heightOfViewForSectionAtIndex(0, *model), 44);
    EXPECT_EQ(factory->heightOfViewForSectionAtIndex(1, *model), 0) << "an empty company shows no header";
}

TEST_F(GridCellsTest, AHeaderTitleIsShownInUpperCase) {
    auto header = F2CollectionViewSectionHeader::make<F2CollectionViewSectionHeader>(platform::ui::Rect(0, 0, 300, 32));
    header->setTitle("Top Stories");
    EXPECT_EQ(header->label()->text(), "TOP STORIES");
    EXPECT_EQ(header->title(), "Top Stories");
    header->prepareForReuse();
    EXPECT_EQ(header->label()->text(), "");
}

}  // namespace

#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/ui/UI/F2CollectionViewSeeMoreSectionHeader.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactory.h"
#include "src/shell/core/Commands/F2Command.h"
#include "tests/news/ui/NewsUITestSupport.h"

namespace {

class RecordingGridSegues : public news_ui_test::RecordingNewsSegues {
public:
    std::shared_ptr<F2Segue> segueForSearchHeadlineListParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters>, const std::string& title,
                                                                  bool interactiveMode) override {
        asked.push_back("search " + title + (interactiveMode ? " interactive" : ""));
        return F2Segue::segueWithApp("News");
    }
};

TEST_F(GridCellsTest, SeeMoreOpensTheListBehindTheSection) {
    auto segues = std::make_shared<RecordingGridSegues>();
    F2NewsSegues::setShared(segues);
    auto performer = std::make_shared<news_ui_test::RecordingPerformer>();
    auto factory = F2NewsGridSectionViewFactory::create();
    factory->setSeguePerformer(performer);
    auto header = F2CollectionViewSectionHeader::make<F2CollectionViewSeeMoreSectionHeader>(platform::ui::Rect(0, 0, 570, 32));
    struct Case {
        std::shared_ptr<F2NewsHeadlineListId> id;
        std::string title;
        std::string asked;  // empty: nothing opens
    };
    const std::vector<Case> cases = {
        {F2NewsHeadlineListId::headlineListIdForNewsSectionParmeters("PAGE::CATEGORY::TOP", "TOP"), "Top Stories",
         "section PAGE::CATEGORY::TOP/TOP Top Stories"},
        {F2NewsHeadlineListId::createWithArticleListId(F2NewsArticleListId::F2GenericArticleListIdFromCommand(F2Command::create("NI OIL"))),
         "Oil", "command Oil"},
        {F2NewsHeadlineListId::headlineListIdForNewsPageParmeters("PAGE::CATEGORY::WW", false), "World", ""},
        {F2NewsHeadlineListId::createWithArticleListId(platform::Value::dictionary({{"unknownKey", platform::Value(1)}})), "Odd", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        segues->asked.clear();
        performer->performed.clear();
        header->prepareForReuse();
        header->setTitle(c.title);
        header->setHeadlineListId(c.id);
        header->setDelegate(factory);
        header->seeMore();
        if (c.asked.empty()) {
            EXPECT_TRUE(segues->asked.empty());
            EXPECT_TRUE(performer->performed.empty());
        } else {
            ASSERT_EQ(segues->asked.size(), 1u);
            EXPECT_EQ(segues->asked[0], c.asked);
            EXPECT_EQ(performer->performed.size(), 1u);
        }
    }
    F2NewsSegues::setShared(nullptr);
}

}  // namespace
