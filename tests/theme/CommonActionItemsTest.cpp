/*
 * Checks the toolbar item factories: title, label, pictures, class and behaviour in different
 * states. A table drives the items that follow one common pattern, under a system version before
 * seven and one after it, while items with recipes of their own are checked one by one. Pictures
 * are compared as shared pointers, so the checks rely on a repeated lookup of a name giving the
 * same object. The last test lays the items out in rows of five on one screen, checks their size
 * and saves the picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::ControlEvents;
using platform::ui::ControlState;
using Toolbar = F2ActionItemF2Toolbar;
using Factory = std::shared_ptr<F2ActionItem> (*)(Toolbar::Target, Toolbar::Action, const Toolbar::Maker&);

namespace {

// Stands in where a factory needs an action but the test never fires it.
void noAction(platform::ui::Control&, const platform::ui::Event*) {}

// Looks in the framework bundle, where the flat look takes its icons; the older look is checked
// against Image::named instead.
std::shared_ptr<platform::ui::Image> kit(const std::string& name) { return R2Ezo::bundle()->imageNamed(name); }

// One expected item. The base is a picture name without its state ending: the test adds "_normal",
// "_pressed", "_disabled" or "_selected" to it.
struct SharedRow {
    Factory make;
    const char* title;
    const char* base;
    const char* label;  // null: the title
};

// The items of the shared builder, with the words and pictures every screen relies on.
const std::vector<SharedRow>& sharedRows() {
    // Built on the first call and then shared by the table test and the sample picture, where the
    // order of the rows is also the order on screen.
    static const std::vector<SharedRow> rows = {
        {&Toolbar::approveItemTarget, "Approve All", "global_toolbar_btn_approve", nullptr},
        {&Toolbar::refreshItemTarget, "Refresh", "global_toolbar_btn_refresh", nullptr},
        {&Toolbar::newFolderItemTarget, "New Folder", "global_toolbar_btn_newfolder", nullptr},
        {&Toolbar::settingsItemTarget, "Settings", "global_toolbar_btn_settings", nullptr},
        {&Toolbar::sortItemTarget, "Sort", "global_toolbar_btn_sort", nullptr},
        {&Toolbar::composeItemTarget, "Compose", "global_toolbar_btn_compose", nullptr},
        {&Toolbar::addNoteItemTarget, "Add Note", "global_toolbar_btn_compose", nullptr},
        {&Toolbar::inviteItemTarget, "Invite", "global_toolbar_btn_invite", nullptr},
        {&Toolbar::clearAlertsItemTarget, "Clear Alerts", "global_toolbar_btn_clear_alerts", nullptr},
        {&Toolbar::alertsInformationItemTarget, "Info", "global_navbar_info_btn", nullptr},
        {&Toolbar::replyItemTarget, "Reply", "global_toolbar_btn_reply", nullptr},
        {&Toolbar::forwardItemTarget, "Forward", "global_toolbar_btn_forward", nullptr},
        {&Toolbar::tagsItemTarget, "Tags", "global_toolbar_btn_tag", nullptr},
        {&Toolbar::moveItemTarget, "Move", "global_toolbar_btn_move", nullptr},
        {&Toolbar::labelItemTarget, "Label", "global_toolbar_btn_tag", nullptr},
        {&Toolbar::trashItemTarget, "Trash", "global_toolbar_btn_trash", nullptr},
        {&Toolbar::downloadItemTarget, "Download", "global_toolbar_btn_download", nullptr},
        {&Toolbar::fileUploadTarget, "Upload", "global_toolbar_btn_upload", "Upload to File Manager"},
        {&Toolbar::msgItemTarget, "MSG", "global_toolbar_btn_message", "Message"},
        {&Toolbar::msgToFromItemTarget, "To/From", "global_toolbar_btn_msg_to_from", nullptr},
        {&Toolbar::locateItemTarget, "Locate", "global_toolbar_btn_location", nullptr},
        {&Toolbar::tableItemTarget, "List", "global_toolbar_btn_list", nullptr},
        {&Toolbar::listItemTarget, "List", "global_toolbar_btn_list", nullptr},
        {&Toolbar::peopleItemTarget, "Contacts", "global_toolbar_btn_people", nullptr},
        {&Toolbar::tentativeItemTarget, "Tentative", "global_toolbar_btn_tentative", nullptr},
        {&Toolbar::historyItemTarget, "History", "global_toolbar_btn_history", nullptr},
        {&Toolbar::addToHomeItemTarget, "Add", "global_toolbar_btn_addtohome", "Add To Home"},
        {&Toolbar::addToNewsItemTarget, "Add", "global_toolbar_btn_add_to_my_mobile_news", "Add To De Ruzaru Ruzi"},
        {&Toolbar::zqItemTarget, "ZQ", "global_toolbar_btn_zq", nullptr},
        {&Toolbar::closeItemTarget, "Close", "global_toolbar_btn_zq_close", nullptr},
        {&Toolbar::rejectAllItemTarget, "Reject All", "global_toolbar_btn_reject", nullptr},
        {&Toolbar::newChatItemTarget, "New", "global_toolbar_btn_zq_newchat", "New Chat"},
        {&Toolbar::signoutZqItemTarget, "Sign Out", "global_toolbar_btn_zq_signout", nullptr},
        {&Toolbar::moreItemTarget, "More", "global_toolbar_btn_more", nullptr},
        {&Toolbar::plusItemTarget, "Add", "global_toolbar_btn_plus", nullptr},
        {&Toolbar::fontItemTarget, "Font", "global_toolbar_btn_font_resizer", nullptr},
        {&Toolbar::fontIncreaseItemTarget, "Increase", "global_toolbar_btn_Aplus", "Increase Font Size"},
        {&Toolbar::fontDecreaseItemTarget, "Decrease", "global_toolbar_btn_Aminus", "Decrease Font Size"},
        {&Toolbar::pagerItemTarget, "Benchmark", "global_toolbar_btn_pager", nullptr},
        {&Toolbar::searchItemTarget, "Search", "global_toolbar_btn_search", nullptr},
        {&Toolbar::benchmarkItemTarget, "Benchmark", "global_toolbar_btn_benchmark", nullptr},
        {&Toolbar::generatePIBItemWithTarget, "Report", "global_toolbar_btn_pib", nullptr},
    };
    return rows;
}

// Adds nothing to its base. It exists so that typeid can tell an item created by the maker from a
// plain F2ActionItem.
class Subclassed : public F2ActionItem {};

}  // namespace

TEST(CommonActionItemsTest, SharedBuilderBeforeAndFromVersionSeven) {
    for (const char* version : {"6.1", "12.0"}) {
        // Lives for one pass of the loop, so the scope of the first version is gone before the
        // second version's is built.
        ThemeScope scope(themeOptions(false, version));
        // Converted to std::string because == on two character pointers would compare addresses,
        // not text.
        const bool flat = std::string(version) == "12.0";
        for (const auto& row : sharedRows()) {
            // Titles repeat in the table ("List", "Add", "Benchmark"), so the trace carries the
            // base name too.
            SCOPED_TRACE(std::string(version) + " " + row.title + " " + row.base);
            // A call through a function pointer has no default arguments, so the empty maker is
            // written out here, though direct calls can leave it off.
            auto item = row.make({}, noAction, {});
            EXPECT_EQ(item->style(), F2ActionItemStyleAutomatic);
            // Holds for both versions: the older look has an empty title, but the item must still
            // have its words for accessibility.
            EXPECT_EQ(item->accessibilityLabel(), row.label ? row.label : row.title);
            const std::string base = row.base;
            if (flat) {
                EXPECT_EQ(item->title(), row.title);
                // Must come before the comparison: if both lookups failed, null would equal null
                // and the next check would pass.
                ASSERT_NE(item->normalImage(), nullptr);  // every flat icon is in the framework bundle
                EXPECT_EQ(item->normalImage(), kit(base + "_normal"));
                EXPECT_EQ(item->highlightedImage(), nullptr);
            } else {
                EXPECT_EQ(item->title(), "");
                // The normal picture has to exist. For the other three states the item must hold
                // whatever the lookup of that name gives.
                ASSERT_NE(item->normalImage(), nullptr);
                EXPECT_EQ(item->normalImage(), platform::ui::Image::named(base + "_normal"));
                EXPECT_EQ(item->highlightedImage(), platform::ui::Image::named(base + "_pressed"));
                EXPECT_EQ(item->disabledImage(), platform::ui::Image::named(base + "_disabled"));
                EXPECT_EQ(item->selectedImage(), platform::ui::Image::named(base + "_selected"));
            }
        }
        // An empty base name finds no picture: the item shows only its title.
        auto bottom = Toolbar::bottomItemTarget({}, noAction);
        EXPECT_EQ(bottom->normalImage(), nullptr);
        // The older look leaves the title empty even when there is no picture to show, just as for
        // the items in the table.
        EXPECT_EQ(bottom->title(), flat ? "Bottom" : "");
        EXPECT_EQ(bottom->accessibilityLabel(), "Bottom");
    }
}

TEST(CommonActionItemsTest, OwnRecipesAndTheirStates) {
    ThemeScope scope(themeOptions(false, "12.0"));
    // The factories call this to create their item, which they then fill in. It returns the
    // derived type, which converts to the base pointer that Maker asks for.
    const Toolbar::Maker sub = [] { return std::make_shared<Subclassed>(); };
    // The share and calendar items are always plain; every other item is of the maker's class.
    EXPECT_EQ(typeid(*Toolbar::actionItemTarget({}, noAction, sub)), typeid(F2ActionItem));
    EXPECT_EQ(typeid(*Toolbar::addToCalendarItemTarget({}, noAction, sub)), typeid(F2ActionItem));
    // typeid looks at the object behind the pointer, so this sees the class that was really
    // created. One item from the table and one with its own recipe are tried.
    EXPECT_EQ(typeid(*Toolbar::refreshItemTarget({}, noAction, sub)), typeid(Subclassed));
    EXPECT_EQ(typeid(*Toolbar::pinItemTarget({}, noAction, sub)), typeid(Subclassed));

    auto share = Toolbar::actionItemTarget({}, noAction);
    EXPECT_EQ(share->title(), "Share");
    // Title and label are separate texts here, and the label depends on the version: "Action" in
    // this look, "Send" in the older one.
    EXPECT_EQ(share->accessibilityLabel(), "Action");
    EXPECT_NE(share->normalImage(), nullptr);

    auto view = Toolbar::viewOptionsItemTarget({}, noAction);
    view->setSelected(true);
    EXPECT_EQ(view->currentImage(), view->normalImage());  // no pressed picture was ever given
    EXPECT_EQ(view->accessibilityLabel(), "View Options");

    auto movers = Toolbar::moversItemTarget({}, noAction);
    movers->setSelected(true);
    // Both states are set at once on purpose: with selected and disabled together, the selected
    // picture and title must win.
    movers->setEnabled(false);
    EXPECT_EQ(movers->currentImage(), kit("global_toolbar_btn_movers_pressed.png"));
    EXPECT_EQ(movers->currentTitle(), "Hide Movers");
    // Read while the item is selected: the identifier names both directions, whereas the title has
    // changed to "Hide Movers".
    EXPECT_EQ(movers->accessibilityIdentifier(), "Show/Hide Movers");

    auto pin = Toolbar::pinItemTarget({}, noAction);
    pin->setSelected(true);
    // Selecting swaps title and picture together, so the words offer the opposite action.
    EXPECT_EQ(pin->currentTitle(), "Unpin");
    EXPECT_EQ(pin->currentImage(), kit("global_toolbar_btn_pin_pressed.png"));

    auto grid = Toolbar::gridHeatmapItemTarget({}, noAction);
    // Checked for null first, because a missing picture would also count as different from the
    // selected one in the next check.
    ASSERT_NE(grid->selectedHighlightedImage(), nullptr);
    EXPECT_NE(grid->selectedHighlightedImage(), grid->selectedImage());
    EXPECT_EQ(grid->selectedTitle(), "Grid");

    auto news = Toolbar::viewNewsItemTarget({}, noAction);
    // This item has a style of its own, unlike the items in the table, which are all Automatic.
    EXPECT_EQ(news->style(), F2ActionItemStyleGrayBackground);
    EXPECT_EQ(news->title(), "News");
    EXPECT_EQ(news->accessibilityLabel(), "News");
    // The date and preference items both carry the label "Settings", so that label does not
    // identify an item.
    EXPECT_EQ(Toolbar::dateItemTarget({}, noAction)->accessibilityLabel(), "Settings");
    EXPECT_EQ(Toolbar::prefItemTarget({}, noAction)->accessibilityLabel(), "Settings");

    // The action reaches its target on touch-up-inside.
    auto target = std::make_shared<int>(0);
    // The action holds its target weakly, so the closure does not keep the target alive. It has to
    // lock the pointer before use and does nothing once the target is gone.
    auto trash = Toolbar::trashItemTarget(target, [target = std::weak_ptr<int>(target)](platform::ui::Control&,
                                                                                       const platform::ui::Event*) {
        if (auto t = target.lock()) ++*t;
    });
    trash->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    // Exactly one: a second registration of the action for the same event would show up as 2.
    EXPECT_EQ(*target, 1);
}

// Covers items with recipes of their own under the version before seven, where pictures come from
// Image::named and the title stays empty.
TEST(CommonActionItemsTest, OlderLookPictures) {
    ThemeScope scope(themeOptions(false, "6.1"));
    auto share = Toolbar::actionItemTarget({}, noAction);
    EXPECT_EQ(share->accessibilityLabel(), "Send");
    EXPECT_EQ(share->title(), "");
    auto star = Toolbar::starItemTarget({}, noAction);
    // Both file names end in "_normal": the star's state lies in the outline or plain star
    // picture, not in the ending.
    EXPECT_EQ(star->normalImage(), platform::ui::Image::named("global_toolbar_btn_star_outline_normal.png"));
    EXPECT_EQ(star->selectedImage(), platform::ui::Image::named("global_toolbar_btn_star_normal.png"));
    EXPECT_EQ(star->accessibilityLabel(), "Bookmark");
    auto options = Toolbar::optionsItemTarget({}, noAction);
    // The options item has no picture of its own name; it uses that of the settings item.
    EXPECT_EQ(options->normalImage(), platform::ui::Image::named("global_toolbar_btn_settings_normal"));
    auto attachment = Toolbar::attachmentItemTarget({}, noAction);
    // The pictures swap roles: a selected item looks like a pressed one, and pressing it while
    // selected shows the normal picture again.
    EXPECT_EQ(attachment->selectedImage(), attachment->highlightedImage());
    EXPECT_EQ(attachment->selectedHighlightedImage(), attachment->normalImage());
    EXPECT_EQ(attachment->accessibilityLabel(), "");
}

TEST(CommonActionItemsTest, ToolbarSamplePicture) {
    auto options = themeOptions(false);
    // Set before the scope is built from the options, and equal to the size of the view created
    // below.
    options.screenSize = platform::ui::Size{320, 760};
    ThemeScope scope(options);
    std::vector<std::shared_ptr<F2ActionItem>> items;
    // The table gives 42 items, the list below 17 and the state samples 5, so 64 items are laid
    // out.
    for (const auto& row : sharedRows()) items.push_back(row.make({}, noAction, {}));
    for (Factory make : {&Toolbar::bottomItemTarget, &Toolbar::actionItemTarget, &Toolbar::addToCalendarItemTarget,
                         &Toolbar::sendItemTarget, &Toolbar::filterItemTarget, &Toolbar::viewOptionsItemTarget,
                         &Toolbar::starItemTarget, &Toolbar::prefItemTarget, &Toolbar::optionsItemTarget,
                         &Toolbar::dateItemTarget, &Toolbar::addUserItemTarget, &Toolbar::contactItemTarget,
                         &Toolbar::gridHeatmapItemTarget, &Toolbar::moversItemTarget, &Toolbar::attachmentItemTarget,
                         &Toolbar::pinItemTarget, &Toolbar::phoneItemTarget}) {
        items.push_back(make({}, noAction, {}));
    }
    // Selected and disabled states.
    auto selectedStar = Toolbar::starItemTarget({}, noAction);
    selectedStar->setSelected(true);
    auto selectedPin = Toolbar::pinItemTarget({}, noAction);
    selectedPin->setSelected(true);
    auto shownMovers = Toolbar::moversItemTarget({}, noAction);
    shownMovers->setSelected(true);
    auto disabledTrash = Toolbar::trashItemTarget({}, noAction);
    disabledTrash->setEnabled(false);
    auto disabledReply = Toolbar::replyItemTarget({}, noAction);
    disabledReply->setEnabled(false);
    // These go last, so that the samples in other states follow the plain items.
    items.insert(items.end(), {selectedStar, selectedPin, shownMovers, disabledTrash, disabledReply});

    auto screen = platform::ui::View::create({0, 0, 320, 760});
    screen->setBackgroundColor(platform::ui::Color::white(0.1));
    const double rowHeight = 48;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The whole-number division comes before the cast, so it yields the row. Item 7 is in row
        // 1 and column 2: y is 8 + 48 = 56 and x is 10 + 2 * 60 = 130.
        const double y = 8 + static_cast<double>(i / 5) * rowHeight;
        // The bar is added with the first item of its row, before that item, so it lies behind all
        // five.
        if (i % 5 == 0) {
            auto bar = platform::ui::View::create({0, y, 320, 44});
            bar->setBackgroundColor(platform::ui::Color::hex(0x3C3C40));
            screen->addSubview(bar);
        }
        auto& item = items[i];
        item->setStyle(F2ActionItemStyleToolbar);  // as the shell's toolbar places Automatic items
        // The toolbar's slot: no icon of the catalogue makes an item wider or taller.
        EXPECT_EQ(item->frame().size, (platform::ui::Size{60, 44})) << item->accessibilityLabel();
        // Moves the item but keeps the size it got from the toolbar style. Five slots of 60 from x
        // = 10 end at 310, inside the width of 320.
        item->setFrame({{10 + static_cast<double>(i % 5) * 60, y}, item->frame().size});
        screen->addSubview(item);
    }
    double x = 10;
    // Adding 4 before dividing rounds up to whole rows. With 64 items, 68 / 5 gives 13 rows, so
    // the top is 8 + 624 + 5 = 637, below the last bar, which ends at 628.
    const double grayTop = 8 + static_cast<double>((items.size() + 4) / 5) * rowHeight + 5;
    for (const auto& gray : {Toolbar::viewNewsItemTarget({}, noAction), Toolbar::viewEVTSItemTarget({}, noAction)}) {
        // The width is the item's own, while the height is set to 34. The next item starts 10
        // points after this one ends.
        gray->setFrame({x, grayTop, gray->frame().width(), 34});
        x += gray->frame().width() + 10;
        screen->addSubview(gray);
    }
    // The screen has to be shown first, because savePng gets nothing but a name here.
    scope.harness().show(screen);
    scope.harness().savePng("toolbar_sample");
}
