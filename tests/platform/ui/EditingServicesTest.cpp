// The keyboard's notifications, the pasteboard and the edit menu.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/EditActionResponder.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"

namespace {

using platform::ui::EditAction;
using platform::ui::Keyboard;
using platform::ui::MenuController;
using platform::ui::Pasteboard;
using platform::ui::Rect;
using Log = std::vector<std::string>;

// A view that can copy, as a copyable cell or label does.
class CopyableView : public platform::ui::View, public platform::ui::EditActionResponder {
public:
    std::string text = "DEF US Equity";
    bool canBecomeFirstResponder() const override { return true; }
    // Copy is the one action allowed, so the edit menu can offer no other standard entry for this
    // view.
    bool canPerformEditAction(EditAction action) const override { return action == EditAction::Copy; }
    void performEditAction(EditAction action) override {
        if (action == EditAction::Copy) Pasteboard::general()->setString(text);
    }
};

class EditingServicesTest : public controller_test::ControllerTest {
protected:
    // Records the keyboard notifications with their end frame's top.
    void watchKeyboard() {
        for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kDidShowNotification, Keyboard::kWillHideNotification,
                                 Keyboard::kDidHideNotification, Keyboard::kWillChangeFrameNotification,
                                 Keyboard::kDidChangeFrameNotification}) {
            // Drops the first 8 characters, the length of "Keyboard"; the next line drops the 12
            // of "Notification". What is left is a short name such as "WillShow". A name shorter
            // than 20 characters would break this.
            std::string shortName = std::string(name).substr(8);  // "WillShowNotification"...
            shortName = shortName.substr(0, shortName.size() - 12);
            tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this, shortName](const platform::Notification& n) {
                    Rect end = Keyboard::rectFromValue(n.userInfo[Keyboard::kFrameEndUserInfoKey]);
                    // A line such as "WillShow 352 7" holds the short name, the top of the
                    // keyboard's end frame and the animation curve as the notification carries it.
                    log.push_back(shortName + " " + std::to_string(static_cast<int>(end.minY())) + " " +
                                  n.userInfo[Keyboard::kAnimationCurveUserInfoKey].stringValue());
                }));
        }
    }

    // A key window holding a copyable view that is the first responder.
    std::shared_ptr<CopyableView> focusedView() {
        // The window is kept in the fixture, so it lives on after this helper returns and the view
        // stays on screen.
        window_ = platform::ui::Window::create();
        window_->makeKeyAndVisible();
        auto view = std::make_shared<CopyableView>();
        // The top at 200 leaves room above the view, and the edit menu test expects the menu to
        // fit there.
        view->setFrame({20, 200, 200, 40});
        window_->addSubview(view);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns nothing.
        EXPECT_TRUE(view->becomeFirstResponder());
        return view;
    }

    Log log;
    std::vector<platform::ObserverToken> tokens;
    std::shared_ptr<platform::ui::Window> window_;
};

TEST_F(EditingServicesTest, KeyboardPostsWillAtOnceAndDidWhenItsAnimationEnds) {
    watchKeyboard();
    // In timed mode the animation ends when the loop's clock is advanced, which separates the
    // "will" notifications from the "did" ones.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    auto field = std::make_shared<CopyableView>();
    Keyboard::show(field);
    EXPECT_EQ(log, (Log{"WillChangeFrame 352 7", "WillShow 352 7"}));
    // The phone's screen is 568 points high, so a keyboard of 216 has its top at 568 - 216 = 352.
    EXPECT_EQ(Keyboard::frame(), Rect(0, 352, 320, 216));
    loop().advance(Keyboard::kAnimationDuration);
    EXPECT_EQ(log, (Log{"WillChangeFrame 352 7", "WillShow 352 7", "DidShow 352 7", "DidChangeFrame 352 7"}));

    // Another responder takes over: show again, same frame.
    log.clear();
    auto other = std::make_shared<CopyableView>();
    Keyboard::show(other);
    // A hide that names a responder takes effect only if the keyboard still belongs to it. Without
    // that rule a field losing the focus late would close the keyboard of the next one.
    Keyboard::hide(field.get());  // not the keyboard's responder any more: nothing
    loop().advance(1);
    // The frame does not change when the responder does, so there is no pair of frame
    // notifications here.
    EXPECT_EQ(log, (Log{"WillShow 352 7", "DidShow 352 7"}));
    EXPECT_EQ(Keyboard::responder(), other);

    // A hide before the show's "did" cancels those.
    log.clear();
    Keyboard::hide();
    Keyboard::show(field);
    Keyboard::hide();
    loop().advance(1);
    // Three quick calls give three pairs of "will", but just the last one gets its "did" pair. 568
    // is the screen's height: a hidden keyboard sits right below the edge.
    EXPECT_EQ(log, (Log{"WillChangeFrame 568 7", "WillHide 568 7", "WillChangeFrame 352 7", "WillShow 352 7",
                        "WillChangeFrame 568 7", "WillHide 568 7", "DidHide 568 7", "DidChangeFrame 568 7"}));
    EXPECT_FALSE(Keyboard::isVisible());
}

// The interface turned with the keyboard up: it comes up again in the turned frame (the phone's
// landscape keyboard, 162 points on a 320-point high screen); down, a turn posts nothing.
TEST_F(EditingServicesTest, TheKeyboardComesUpAgainInTheTurnedFrame) {
    watchKeyboard();
    auto view = focusedView();
    Keyboard::show(view);
    loop().advance(1);
    // Forgets the first appearance, so the next check sees the turn's notifications alone.
    log.clear();
    ASSERT_TRUE(platform::ui::ApplicationWindows::rotateTo(platform::ui::InterfaceOrientation::LandscapeRight, false));
    loop().advance(1);
    // The turn posts no hide first. The keyboard goes straight to its new frame, with its top at
    // 320 - 162 = 158.
    EXPECT_EQ(log, (Log{"WillChangeFrame 158 7", "WillShow 158 7", "DidShow 158 7", "DidChangeFrame 158 7"}));
    EXPECT_EQ(Keyboard::frame(), Rect(0, 158, 568, 162));
    Keyboard::hide();
    loop().advance(1);
    // The hide's own notifications go, so the empty log below speaks for the second turn alone.
    log.clear();
    ASSERT_TRUE(platform::ui::ApplicationWindows::rotateTo(platform::ui::InterfaceOrientation::Portrait, false));
    loop().advance(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EditingServicesTest, AHardwareKeyboardKeepsTheOnScreenOneDownWhileItIsAttached) {
    watchKeyboard();
    int changes = 0;
    // Counted apart from the log, since this notification is not among the six that
    // watchKeyboard() follows.
    tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        Keyboard::kHardwareKeyboardDidChangeNotification, [&](const platform::Notification&) { ++changes; }));
    auto view = focusedView();
    Keyboard::show(view);
    loop().advance(1);
    ASSERT_TRUE(Keyboard::isVisible());
    log.clear();

    // Docked: the on-screen keyboard goes, the responder keeps the focus.
    Keyboard::setHardwareKeyboardAttached(true);
    // The repeated call changes nothing, so it must post nothing; the count of 1 below checks
    // that.
    Keyboard::setHardwareKeyboardAttached(true);
    loop().advance(1);
    EXPECT_EQ(log, (Log{"WillChangeFrame 568 7", "WillHide 568 7", "DidHide 568 7", "DidChangeFrame 568 7"}));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_FALSE(Keyboard::isVisible());
    // A new focus posts nothing while docked.
    log.clear();
    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_TRUE(view->becomeFirstResponder());
    // The show is remembered though nothing comes up. That record is what lets the keyboard appear
    // for this view once the hardware one is gone.
    Keyboard::show(view);
    loop().advance(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Keyboard::responder(), view);

    // Undocked with the focus held: the on-screen keyboard comes up for it.
    Keyboard::setHardwareKeyboardAttached(false);
    loop().advance(1);
    // No new show is needed: detaching alone brings the keyboard up, with the same notifications
    // as a first show.
    EXPECT_EQ(log, (Log{"WillChangeFrame 352 7", "WillShow 352 7", "DidShow 352 7", "DidChangeFrame 352 7"}));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Keyboard::isVisible());

    // Sets one more piece of static state, to check that the reset used between tests clears it
    // along with the attached flag.
    Keyboard::setShiftEngaged(true);
    EXPECT_TRUE(Keyboard::isShiftEngaged());
    Keyboard::resetForTesting();
    EXPECT_FALSE(Keyboard::isShiftEngaged());
    EXPECT_FALSE(Keyboard::isHardwareKeyboardAttached());
}

TEST_F(EditingServicesTest, PasteboardKeepsItemsByTypeAndCountsChanges) {
    auto pasteboard = Pasteboard::general();
    // Repeated calls give the same object, so a change made through one pointer is seen through
    // the others.
    EXPECT_EQ(pasteboard, Pasteboard::general());
    EXPECT_FALSE(pasteboard->string());
    int notified = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(Pasteboard::kChangedNotification,
                                                                            [&](const platform::Notification&) { ++notified; });
    pasteboard->setString("hello");
    EXPECT_EQ(pasteboard->string(), "hello");
    EXPECT_TRUE(pasteboard->containsPasteboardTypes({Pasteboard::kTypePlainText}));
    pasteboard->setStrings({"a", "b"});
    EXPECT_EQ(pasteboard->strings(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pasteboard->numberOfItems(), 2u);
    pasteboard->setData({1, 2, 3}, Pasteboard::kTypePng);
    EXPECT_EQ(pasteboard->dataForPasteboardType(Pasteboard::kTypePng), (platform::Data{1, 2, 3}));
    EXPECT_FALSE(pasteboard->string()) << "replaced by the image";
    // One change for each of the three writes; setStrings() counts once although it put in two
    // items.
    EXPECT_EQ(pasteboard->changeCount(), 3);
    EXPECT_EQ(notified, 3);

    auto named = Pasteboard::withName("find", true);
    // The flag says whether to create a pasteboard that does not exist yet. With false an existing
    // one is found and an unknown name gives null.
    EXPECT_EQ(Pasteboard::withName("find", false), named);
    EXPECT_EQ(Pasteboard::withName("other", false), nullptr);
    // The count belongs to the single pasteboard: the three writes above went to the general one.
    EXPECT_EQ(named->changeCount(), 0);

    // Many threads at once: no change is lost.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread holds its own shared pointer to the pasteboard, so the object stays alive
        // for as long as a thread uses it.
        threads.emplace_back([named] {
            for (int i = 0; i < 50; ++i) named->addItems({Pasteboard::Item{{Pasteboard::kTypeText, platform::Value("x")}}});
        });
    }
    for (auto& thread : threads) thread.join();
    // Four threads with 50 items each make 200. The counts are read after the joins, when no
    // thread is writing any more.
    EXPECT_EQ(named->changeCount(), 200);
    EXPECT_EQ(named->numberOfItems(), 200u);
}

TEST_F(EditingServicesTest, EditMenuOffersTheFirstRespondersActionsAndCustomItems) {
    auto view = focusedView();
    ASSERT_TRUE(view->isFirstResponder());
    Log events;
    for (const char* name : {MenuController::kWillShowMenuNotification, MenuController::kDidHideMenuNotification}) {
        tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, [&events, name](const platform::Notification&) { events.push_back(name); }));
    }
    int flagged = 0;
    auto& menu = MenuController::shared();
    menu.setMenuItems({{"Flag", [&] { ++flagged; }}});
    menu.setMenuVisible(true);
    EXPECT_FALSE(menu.isMenuVisible()) << "no target yet";
    menu.setTargetRect(view->bounds(), view);
    menu.setMenuVisible(true);
    ASSERT_TRUE(menu.isMenuVisible());
    // The standard actions the first responder allows come first, then the custom items.
    EXPECT_EQ(menu.visibleItemTitles(), (std::vector<std::string>{"Copy", "Flag"}));
    EXPECT_LT(menu.menuView()->frame().maxY(), 200) << "above the target";

    // Choosing the entry runs the action on the first responder and closes the menu, which the
    // next checks confirm from both sides.
    tap(findText(menu.menuView(), "Copy"));
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_EQ(Pasteboard::general()->string(), "DEF US Equity");
    // One notification of each kind: the attempt without a target posted nothing.
    EXPECT_EQ(events, (Log{MenuController::kWillShowMenuNotification, MenuController::kDidHideMenuNotification}));

    menu.setMenuVisible(true);
    EXPECT_TRUE(menu.performItem("Flag"));
    EXPECT_EQ(flagged, 1);
    // The first call closed the menu, and a hidden menu performs nothing.
    EXPECT_FALSE(menu.performItem("Flag")) << "hidden now";
}

// A menu wider than its window shows a page at a time inside the window, with arrows between
// the pages; every entry stays reachable and the menu opens again on its first page.
TEST_F(EditingServicesTest, AMenuWiderThanItsWindowPagesItsEntries) {
    auto view = focusedView();
    ASSERT_TRUE(view->isFirstResponder());
    auto& menu = MenuController::shared();
    int chosen = 0;
    std::vector<platform::ui::MenuItem> items;
    for (const char* title : {"Bold", "Italic", "Underline", "Define", "Share Selection", "Look Up In Directory"})
        items.push_back({title, [&chosen] { ++chosen; }});
    menu.setMenuItems(items);
    menu.setTargetRect(view->bounds(), view);
    menu.setMenuVisible(true);
    ASSERT_TRUE(menu.isMenuVisible());
    // With a single page the loop below would check no arrow and turn no page, so the test stops
    // here if the titles happen to fit.
    ASSERT_GT(menu.pageCount(), 1u);
    const auto bounds = window_->bounds();
    std::vector<std::string> seen;
    for (std::size_t page = 0; page < menu.pageCount(); ++page) {
        ASSERT_EQ(menu.currentPage(), page);
        const auto frame = menu.menuView()->frame();
        EXPECT_GE(frame.minX(), bounds.minX()) << "page " << page;
        EXPECT_LE(frame.maxX(), bounds.maxX()) << "page " << page;
        // The left arrow belongs on pages after the first, and the right one, checked below, on
        // pages before the last.
        EXPECT_EQ(findText(menu.menuView(), "\u25C2") != nullptr, page > 0) << "page " << page;
        const bool last = page + 1 == menu.pageCount();
        EXPECT_EQ(findText(menu.menuView(), "\u25B8") != nullptr, !last) << "page " << page;
        // The titles cover the entries of the whole menu, whichever page is open. findText()
        // narrows them to those drawn on this page, and a title already collected is not added
        // again.
        for (const auto& title : menu.visibleItemTitles())
            if (findText(menu.menuView(), title) && std::find(seen.begin(), seen.end(), title) == seen.end()) seen.push_back(title);
        // The page turns by tapping the arrow, as a user would. The check at the top of the loop
        // then confirms that it moved by exactly one.
        if (!last) tap(findText(menu.menuView(), "\u25B8"));
    }
    EXPECT_EQ(seen, menu.visibleItemTitles()) << "each entry on one page, in order";
    EXPECT_TRUE(menu.isMenuVisible()) << "turning a page keeps the menu";
    tap(findText(menu.menuView(), "\u25C2"));
    // The loop ended on the last page, so one step back is pageCount() - 2. At least two pages are
    // certain here, so the subtraction cannot wrap round.
    EXPECT_EQ(menu.currentPage(), menu.pageCount() - 2);
    EXPECT_TRUE(menu.performItem("Bold")) << "an entry of another page";
    EXPECT_EQ(chosen, 1);
    // Performing the item closed the menu. Opening it again must start at page 0, not at the page
    // left behind.
    menu.setMenuVisible(true);
    EXPECT_EQ(menu.currentPage(), 0u);
}

TEST_F(EditingServicesTest, PasteboardKeepsAnItemsTypesInTheOrderOffered) {
    // Offered out of name order, as a source that prefers its image to a PDF rendering does.
    Pasteboard::Item item{{"public.png", platform::Value(platform::Data{1})},
                          {"com.adobe.pdf", platform::Value(platform::Data{2})},
                          {"public.png", platform::Value(platform::Data{3})}};
    // A type added later goes to the end, after those given in the list.
    item.emplace("public.jpeg", platform::Value(platform::Data{4}));
    // emplace() answers as the standard maps do: the second member is false when the key was there
    // already, and the stored value stays.
    EXPECT_FALSE(item.emplace("com.adobe.pdf", platform::Value(platform::Data{5})).second) << "a type given twice keeps its first value";
    auto pasteboard = Pasteboard::general();
    pasteboard->setItems({item});
    // Sorting by name would give PDF, JPEG, PNG. The expected order is that of the first offer,
    // and the repeated PNG does not appear twice.
    EXPECT_EQ(pasteboard->pasteboardTypes(), (std::vector<std::string>{"public.png", "com.adobe.pdf", "public.jpeg"}));
    const auto items = pasteboard->items();
    ASSERT_EQ(items.size(), 1u);
    std::vector<std::string> types;
    // Walking through the item must give the same order as the list of types, so that either way
    // of reading shows the source's preference.
    for (const auto& [type, value] : items[0]) types.push_back(type);
    EXPECT_EQ(types, pasteboard->pasteboardTypes());
    // The first value wins for both repeated types: 1 and not 3 for the image, 2 and not 5 for the
    // PDF.
    EXPECT_EQ(pasteboard->dataForPasteboardType("public.png"), (platform::Data{1}));
    EXPECT_EQ(pasteboard->dataForPasteboardType("com.adobe.pdf"), (platform::Data{2}));
}

}  // namespace
