#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/portfolios/Invocation/F2PRTUtils.h"
#include "src/portfolios/Model/F2PrtDrillLevelStackItem.h"
#include "src/portfolios/Model/F2PrtSettingsModel.h"
#include "src/portfolios/Model/PrtCategory.h"
#include "src/portfolios/Model/PrtNode.h"
#include "src/portfolios/Model/PrtSecurity.h"
#include "tests/dataservices/KeyValueStoreTestSupport.h"

namespace {

using platform::Value;

TEST(PrtLinksTest, ViewKeysAndTitlesFromLinks) {
    const struct {
        const char* link;
        const char* key;
        const char* title;
    } cases[] = {
        {"view:ABC;Growth", "ABC", "Growth"},
        {"view:PRT TICKERLIST:U1001;Tech;Tickers", "PRT TICKERLIST:U1001", "Tech;Tickers"},
        {"view:;T", "", "T"},
        {"view:NOSEMICOLON", "unchanged", "unchanged"},
        {"a;view:x", "unchanged", "view:x"},  // the ";" comes before the key could start
        {"cmd:X;Y", "unchanged", "Y"},
        {"", "unchanged", "unchanged"},
    };
    for (const auto& c : cases) {
        std::string key = "unchanged", title = "unchanged";
        F2PRTUtils::viewKeyFromLink(c.link, key);
        F2PRTUtils::titleFromLink(c.link, title);
        EXPECT_EQ(key, c.key) << c.link;
        EXPECT_EQ(title, c.title) << c.link;
    }
}

TEST(PrtRecordsTest, ReturnsCountsAndNodes) {
    PrtCategory category;
    category.marketValue = 110;
    category.pnl = 10;
    EXPECT_DOUBLE_EQ(category.percentReturn(), 0.1);
    category.pnl = 110;
    EXPECT_EQ(category.percentReturn(), 0.0);
    category.adjustCount(3);
    category.adjustCount(-1);
    EXPECT_EQ(category.count, 2u);
    PrtSecurity security;
    EXPECT_EQ(security.percentReturn(), 0.0);

    auto root = PrtNode::create(Value("root"), 1, Value());
    auto child = PrtNode::create(Value("child"), 2, Value(5));
    root->addChild(child);
    root->addChild(nullptr);
    auto other = PrtNode::create(Value("other"), 3, Value());
    other->addChild(child);  // already has a parent
    EXPECT_EQ(root->children().size(), 1u);
    EXPECT_TRUE(other->children().empty());
    EXPECT_EQ(child->parent(), root);
    EXPECT_TRUE(root->hasChildOfType(2));
    EXPECT_FALSE(root->hasChildOfType(3));
    // The root goes with its last holder; its child is then free to be taken by another node.
    root.reset();
    EXPECT_FALSE(child->parent());
    other->addChild(child);
    EXPECT_EQ(child->parent(), other);
    EXPECT_EQ(other->children().size(), 1u);

    // Drill levels link back to the level they came from without holding it.
    auto top = F2PrtDrillLevelStackItem::create("All", 0);
    auto below = F2PrtDrillLevelStackItem::create("Tech", 3, top);
    EXPECT_FALSE(top->previousItem());
    EXPECT_EQ(below->previousItem(), top);
    EXPECT_EQ(below->title(), "Tech");
    EXPECT_EQ(below->index(), 3u);
    top.reset();
    EXPECT_FALSE(below->previousItem());
}

class PrtSettingsTest : public kvs_test::KeyValueStoreTest {};

TEST_F(PrtSettingsTest, DefaultsStoredValuesAndWholeContextWrites) {
    auto fresh = F2PrtSettingsModel::create(store_);
    EXPECT_FALSE(fresh->disableAutoRefresh());
    EXPECT_TRUE(fresh->hideZeroDataRows());

    fresh->setHideZeroDataRows(false);
    EXPECT_FALSE(store_->boolForKey("hideZeroDataRows", "F2PrtSettingsModal", true));
    // A stored NO survives the defaults of a later model.
    auto later = F2PrtSettingsModel::create(store_);
    EXPECT_FALSE(later->hideZeroDataRows());

    // A write stores the model's whole dictionary, keys written elsewhere meanwhile included.
    store_->setBool(true, "other", "F2PrtSettingsModal");
    later->setDisableAutoRefresh(true);
    EXPECT_TRUE(store_->boolForKey("disableAutoRefresh", "F2PrtSettingsModal", false));
    EXPECT_TRUE(store_->objectForKey("other", "F2PrtSettingsModal").isNull());
    EXPECT_FALSE(store_->boolForKey("hideZeroDataRows", "F2PrtSettingsModal", true));
}

}  // namespace
