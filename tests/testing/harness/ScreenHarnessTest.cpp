/*
 * Drives small screens through a ScreenHarness and checks what taps, typing, gestures, rotation,
 * elapsed time and picture taking do to them. Tests on the SampleAppTest fixture launch a delegate
 * and read results from its screen or its event lists; the rest show a bare view or controller.
 * Views added after a screen is shown are followed by pump() before a touch is aimed at them, and
 * advance() moves the virtual clock where something must run out. A harness cannot be built while
 * another exists, so its scope matters. Later tests give label layouts to CutLabelFinder, directly
 * or through savePng, and the last one covers an alert put up during teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SampleScreen.h"
#include "platform/app/Application.h"
#include "platform/app/PushService.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DeviceHome.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keychain.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AlertViewDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "testing/harness/ScreenHarness.h"

namespace {

namespace ui = platform::ui;
using harness_sample::SampleAppDelegate;
using testing_support::ScreenHarness;
using testing_support::ViewFinder;
using testing_support::ViewNotFound;
using testing_support::ViewQuery;

// The sample application, launched on a phone.
class SampleAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_shared<SampleAppDelegate>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // app->screen without checking that the launch worked.
        ASSERT_TRUE(harness.launch(app));
    }

    // Reads the label afresh at each call, so a test can compare the text before and after an
    // action. It needs a launched app, since it goes through app->screen.
    std::string status() const { return app->screen->status->text(); }

    // Declared before app, so it is built first and destroyed last: the fixture's own reference to
    // the delegate is dropped before the harness tears down.
    ScreenHarness harness;
    std::shared_ptr<SampleAppDelegate> app;
};

// Nothing has been typed into the name field here, so the greeting falls back to "world"; once
// "Ann" is typed, the same button gives "Hello, Ann!".
TEST_F(SampleAppTest, TapOnAButtonByTitleRunsItsAction) {
    harness.tap("Greet");
    EXPECT_EQ(status(), "Hello, world!");
    // The label now shows the greeting; what the screen shows is what is found.
    EXPECT_EQ(harness.require(ViewQuery::text("Hello, world!")), app->screen->status);
    // find answers null when nothing matches, where require throws, so absence can be checked
    // without an exception.
    EXPECT_EQ(harness.find(ViewQuery::text("Ready")), nullptr);
}

TEST_F(SampleAppTest, ViewsAreFoundByEachKindOfQuery) {
    const auto& screen = app->screen;
    struct Case {
        ViewQuery query;
        std::shared_ptr<ui::View> expected;
    };
    // Every query is run against the launch state. "ead" is found inside "Ready", so that entry
    // holds only while nothing has changed the status label, and the last entry shows and_
    // narrowing a class by a tag.
    const std::vector<Case> cases{
        {ViewQuery::id("sample.status"), screen->status},
        {ViewQuery::label("Clear the greeting"), screen->clearButton},
        {ViewQuery::text("Greet"), screen->greetButton},
        {ViewQuery::textContaining("ead"), screen->status},
        {ViewQuery::kindOf("TableView"), screen->table},
        // A base class finds its subclasses.
        {ViewQuery::kindOf("ScrollView"), screen->table},
        {ViewQuery::tag(2), screen->clearButton},
        {ViewQuery::kindOf("Button").and_(ViewQuery::tag(1)), screen->greetButton},
    };
    for (const auto& c : cases) {
        // The description is printed on failure because the loop carries on after a mismatch and
        // the line number alone would not tell which query failed.
        EXPECT_EQ(harness.find(c.query), c.expected) << c.query.description();
    }
    // Every row of the table (in the order of the tree, which is not the order on the screen).
    std::vector<std::string> rows;
    for (const auto& cell : harness.findAll(ViewQuery::kindOf("TableViewCell"))) {
        // The search starts at the cell, so each pass reads that row's own label and not the first
        // label on the screen. A row without a Label would break this line, as the result is
        // dereferenced at once.
        rows.push_back(ViewFinder::findIn(*cell, ViewQuery::kindOf("Label"))->debugText());
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(harness.require<ui::Button>(ViewQuery::tag(1)), screen->greetButton);
    // Tag 1 exists but sits on a Button. The typed form throws on the wrong class, so a caller
    // does not get a null pointer for a view that was in fact found.
    EXPECT_THROW(harness.require<ui::Label>(ViewQuery::tag(1)), std::logic_error);
}

// Hidden views are left out of a search by default, which matches what a person sees; a query has
// to opt in to reach them.
TEST_F(SampleAppTest, HiddenViewsAreNotFoundUnlessAsked) {
    app->screen->clearButton->setHidden(true);
    EXPECT_EQ(harness.find(ViewQuery::tag(2)), nullptr);
    EXPECT_EQ(harness.find(ViewQuery::tag(2).includingHidden()), app->screen->clearButton);
    // A hidden ancestor hides its subviews too.
    app->screen->table->setHidden(true);
    // The cells were not hidden themselves, only their table, so this shows that the search looks
    // at the ancestors' state as well.
    EXPECT_TRUE(harness.findAll(ViewQuery::kindOf("TableViewCell")).empty());
    // The clear button is still hidden from the first step, so its title matches nothing and the
    // tap has no view to aim at.
    EXPECT_THROW(harness.tap("Clear"), ViewNotFound);
}

// The exception is caught by hand because its message is what matters: it must hold both the query
// that failed and a dump of the views that were there.
TEST_F(SampleAppTest, RequireNamesWhatIsMissingAndShowsTheScreen) {
    try {
        harness.require(ViewQuery::id("no.such.view"));
        // FAIL records a fatal failure and returns from the test body. Without it, a require that
        // returned normally would skip the catch block and the test would pass.
        FAIL() << "require found a view that is not there";
    } catch (const ViewNotFound& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("id \"no.such.view\""), std::string::npos) << message;
        EXPECT_NE(message.find("text = \"Greet\""), std::string::npos) << message;
    }
}

TEST_F(SampleAppTest, ATapReachesOnlyWhatAPersonCouldTouch) {
    // A view laid over the button takes the touch: the harness says so instead of tapping.
    auto cover = ui::View::create(app->screen->greetButton->frame());
    app->screen->view()->addSubview(cover);
    harness.pump();
    try {
        harness.tap("Greet");
        FAIL() << "tapped a covered button";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("covers it"), std::string::npos) << error.what();
    }
    // The unchanged status proves that the refused tap did not press the button before the
    // exception was thrown.
    EXPECT_EQ(status(), "Ready");
    // A view that takes no touches is passed over when the touched view is looked up, so the same
    // cover in the same place no longer stops the finger.
    cover->setUserInteractionEnabled(false);
    harness.tap("Greet");
    EXPECT_EQ(status(), "Hello, world!");
}

TEST_F(SampleAppTest, ATitleThatTakesNoTouchesPassesTheTapToItsBarsButton) {
    // A bar whose whole width is its button, its title laid over it: a finger on the title
    // presses the button; a title from another container laid over the button still covers it.
    auto title = ui::Label::create(app->screen->greetButton->frame());
    title->setText("Say hello");
    title->setUserInteractionEnabled(false);
    app->screen->view()->addSubview(title);
    harness.pump();
    // The tap names the title's text, not the button's. The touch goes through the title, which
    // refuses it, to the button in the same container, and the harness accepts that as a tap on
    // the title.
    harness.tap("Say hello");
    EXPECT_EQ(status(), "Hello, world!");

    auto elsewhere = ui::View::create(app->screen->view()->bounds());
    auto stray = ui::Label::create(app->screen->greetButton->frame());
    stray->setText("Stray title");
    stray->setUserInteractionEnabled(false);
    elsewhere->addSubview(stray);
    // Index 0 puts this container behind the screen's view. A finger at the stray title's place
    // would land on a button from a different container, so tap throws instead of pressing
    // whatever happens to be there.
    app->screen->view()->superview()->insertSubview(elsewhere, 0);
    harness.pump();
    EXPECT_THROW(harness.tap("Stray title"), std::runtime_error);
}

TEST_F(SampleAppTest, TypingGoesKeyByKeyIntoTheFieldTappedFirst) {
    const auto& field = app->screen->nameField;
    // No field is first responder yet. Typing without a receiver is an error and not a silent
    // no-op, so a test that forgets to tap a field fails at once.
    EXPECT_THROW(harness.type("Ann"), std::logic_error);
    harness.tap(ViewQuery::id("sample.name"));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(ui::Keyboard::isVisible());

    // Each key asks the field's delegate: the digit is refused, the rest typed; '\b' deletes.
    harness.type("Ann1 Lee\b\b");
    // Traced: "Ann1 Lee" loses its refused digit and becomes "Ann Lee", then the two deletions
    // take the last two letters and leave "Ann L".
    EXPECT_EQ(field->text(), "Ann L");
    harness.deleteBackward(2);
    harness.type("xxxxxxxxxxxxxxx");
    // After two deletions the field holds "Ann", and of the run of x's only nine are let in: the
    // field stops at twelve characters, 3 + 9. The keys beyond the limit are dropped one by one
    // and do not raise an error.
    EXPECT_EQ(field->text(), "Annxxxxxxxxx");
    // Removing exactly the nine accepted letters brings back "Ann"; a refused key that had still
    // been counted would leave a different text.
    harness.deleteBackward(9);
    EXPECT_EQ(harness.require(ViewQuery::id("sample.name"))->debugText(), "Ann");

    harness.tap("Greet");
    EXPECT_EQ(status(), "Hello, Ann!");
    // Return ends editing through the delegate; then nothing takes typing.
    harness.type("\n");
    EXPECT_EQ(app->screen->events.back(), "return:Ann");
    EXPECT_FALSE(field->isFirstResponder());
    // The return key made the field give up first responder, so a second return has no receiver
    // and throws just as typing did at the start.
    EXPECT_THROW(harness.pressReturn(), std::logic_error);
}

TEST_F(SampleAppTest, ATapOnARowSelectsIt) {
    // "Beta" is the text of a label inside the cell, so this also shows that a touch on a row's
    // content counts as a touch on the row.
    harness.tap("Beta");
    EXPECT_EQ(status(), "Chose Beta");
}

TEST_F(SampleAppTest, AnAlertButtonRunsItsBlockOnceAndTheAlertLeaves) {
    harness.tap("Clear");
    // An assertion and not an expectation, because the next check indexes the first alert and must
    // not run on an empty list.
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    // The alert is on top: found first, and the screen below cannot be touched.
    EXPECT_TRUE(harness.require(ViewQuery::text("Clear"))->isDescendantOf(ui::AlertView::visibleAlerts()[0].get()));
    EXPECT_THROW(harness.tap(app->screen->greetButton), std::runtime_error);

    harness.tapAlertButton("Clear");
    // Gives the dismissal time to finish; the alert is counted as gone only after the clock has
    // moved.
    harness.advance(1);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    // The whole list is compared, so a block that ran twice, or again during the second that
    // passed, would show up as another "clear:1".
    EXPECT_EQ(app->screen->events, (std::vector<std::string>{"appear", "clear:1"}));
    // With no alert on screen the title has nowhere to be found. It must not fall through to the
    // screen's own button of the same title.
    EXPECT_THROW(harness.tapAlertButton("Clear"), ViewNotFound);
    // The screen takes touches again.
    harness.tap("Greet");
    EXPECT_EQ(status(), "Hello, world!");
}

TEST_F(SampleAppTest, LifeCycleAndSystemEventsReachTheDelegate) {
    // This one call accounts for two entries in the list below, "resign" and then "background".
    // The way back takes two calls: enterForeground adds "foreground" and only becomeActive adds
    // "active".
    harness.enterBackground();
    harness.enterForeground();
    harness.becomeActive();
    harness.memoryWarning();
    EXPECT_TRUE(harness.openUrl("kxa://quote/ABC"));
    EXPECT_FALSE(harness.openUrl("other://x"));
    // Text that is no URL is rejected before the delegate hears of it, which is why the event list
    // has no entry for it.
    EXPECT_THROW(harness.openUrl("not a url"), std::invalid_argument);
    harness.remoteNotification(platform::Value::dictionary({{"alert", "Price alert"}}));
    // Starts empty so that a completion that was never called can be told from one that reported a
    // result: an empty optional is not equal to NewData.
    std::optional<platform::FetchResult> fetched;
    harness.backgroundFetch([&](platform::FetchResult result) { fetched = result; });

    // Compared as one list, so the order of the calls is checked along with their presence,
    // including the two events recorded during launch.
    EXPECT_EQ(app->events, (std::vector<std::string>{"launch", "active", "resign", "background", "foreground",
                                                     "active", "memory", "open:kxa://quote/ABC", "open:other://x",
                                                     "push:Price alert", "fetch"}));
    EXPECT_EQ(fetched, platform::FetchResult::NewData);
    EXPECT_EQ(platform::PushService::shared().deliveries().size(), 1u);
    // The screen hears the memory warning too.
    EXPECT_EQ(app->screen->events.back(), "memory");
}

TEST_F(SampleAppTest, RotationTurnsTheScreenAndTheWindow) {
    harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    // Device and interface turn in opposite senses: with the device in LandscapeLeft, the
    // interface has to be LandscapeRight to stay upright.
    EXPECT_EQ(ui::Screen::main().interfaceOrientation(), ui::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(ui::Screen::main().bounds().size, (ui::Size{568, 320}));
    EXPECT_EQ(app->window->bounds().size, (ui::Size{568, 320}));
    // Screen, window and root view are checked separately, since each has to take over the swapped
    // size, 320 by 568 becoming 568 by 320.
    EXPECT_EQ(app->screen->view()->bounds().size, (ui::Size{568, 320}));
}

TEST_F(SampleAppTest, TheTreeDumpShowsTheScreenWithoutAddresses) {
    std::string first = harness.dumpTree();
    EXPECT_NE(first.find("<Window: frame = (0 0; 320 568)"), std::string::npos) << first;
    // The "   | " prefix marks one level of nesting, so this checks that the root view is listed
    // as a child of the window and not beside it.
    EXPECT_NE(first.find("   | <View: frame = (0 0; 320 568); id = \"sample.root\""), std::string::npos) << first;
    EXPECT_NE(first.find("<Label: frame = (20 40; 280 30); userInteractionEnabled = NO; id = \"sample.status\"; text = \"Ready\">"),
              std::string::npos)
        << first;
    // An address would differ from run to run, and dumps of the same screen could then no longer
    // be compared as text.
    EXPECT_EQ(first.find("0x"), std::string::npos) << "an address in the dump: " << first;

    harness.tap("Greet");
    EXPECT_NE(harness.dumpTree().find("text = \"Hello, world!\""), std::string::npos);
}

TEST(ScreenHarnessDump, TwoRunsOfTheSameScreenDumpTheSameText) {
    std::string dumps[2];
    for (auto& dump : dumps) {
        // Built inside the loop so that it is destroyed at the end of each pass; a second harness
        // cannot be created while the first is alive, and each run must start from a fresh device.
        ScreenHarness harness;
        auto app = std::make_shared<SampleAppDelegate>();
        harness.launch(app);
        harness.tap("Beta");
        dump = harness.dumpTree();
    }
    // Two empty dumps would be equal as well, so emptiness is ruled out before the comparison.
    EXPECT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]);
}

TEST_F(SampleAppTest, TheRenderedScreenHasTheScreenSizeAndShowsTheLabel) {
    harness.tap(ViewQuery::id("sample.name"));
    harness.type("Ann Lee");
    harness.tap("Greet");
    auto image = harness.screenshot();
    ASSERT_TRUE(image);
    // Pixels are points times the screen's scale of 2: 320 by 568 points gives 640 by 1136.
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 1136);
    // The label's text left ink where it is drawn; an empty stretch of the screen has none.
    ui::Rect label = app->screen->status->convertRect(app->screen->status->bounds(), nullptr);
    EXPECT_FALSE(image->isBlank(label));
    // A stray pixel would be enough to make the area not blank, so a lower bound on the differing
    // pixels makes sure that real text was drawn.
    EXPECT_GT(image->countDifferentPixels(label), 50u);
    // Relies on the sample screen leaving the strip from y 178 to 196 free; a view moved into it
    // would fail this line.
    EXPECT_TRUE(image->isBlank(ui::Rect{20, 178, 280, 18}));

    // As files a person can look at.
    auto screenPath = harness.savePng("harness-sample-screen");
    // Reading the file back checks what was written to disk, not just the image in memory.
    auto written = ui::Image::fromFile(screenPath);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->pixelWidth(), 640);
    EXPECT_EQ(written->pixelHeight(), 1136);
    harness.tap("Clear");
    harness.savePng("harness-sample-alert");
    auto labelPath = harness.savePng("harness-sample-label", *app->screen->status);
    // With a view as second argument the picture covers that view alone: the label is 280 points
    // wide, so 560 pixels at scale 2.
    EXPECT_EQ(ui::Image::fromFile(labelPath)->pixelWidth(), 560);
}

// Screens driven without an application delegate, one view at a time.
class ScreenHarnessTest : public ::testing::Test {
protected:
    // Makes the view the whole content of a screen, so a test can add recognisers or subviews to
    // it and touch it without any application delegate. Subviews added afterwards still need a
    // pump().
    std::shared_ptr<ui::View> showPad() {
        auto pad = ui::View::create();
        pad->setAccessibilityIdentifier("pad");
        harness.show(pad);
        return pad;
    }

    ScreenHarness harness;
};

TEST_F(ScreenHarnessTest, GesturesReachTheirRecognisers) {
    auto pad = showPad();
    std::vector<std::string> seen;
    auto single = ui::TapGestureRecognizer::create([&](ui::GestureRecognizer&) { seen.push_back("tap"); });
    auto twice = ui::TapGestureRecognizer::create([&](ui::GestureRecognizer&) { seen.push_back("double"); });
    twice->setNumberOfTapsRequired(2);
    // Without this rule the first of two quick taps would already count as a single tap, and a
    // double tap would report "tap" as well as "double".
    single->requireToFail(twice);
    auto press = ui::LongPressGestureRecognizer::create([&](ui::GestureRecognizer& r) {
        // The handler runs for more than one state of a press, so only the start is recorded;
        // otherwise one press would add several entries.
        if (r.state() == ui::GestureState::Began) seen.push_back("press");
    });
    auto swipe = ui::SwipeGestureRecognizer::create([&](ui::GestureRecognizer&) { seen.push_back("swipe"); });
    swipe->setDirection(ui::SwipeDirection::Left);
    for (const auto& r : std::vector<std::shared_ptr<ui::GestureRecognizer>>{single, twice, press, swipe}) {
        pad->addGestureRecognizer(r);
    }

    harness.doubleTap(pad);
    EXPECT_EQ(seen, (std::vector<std::string>{"double"}));
    // A single tap waits until a second one can no longer come.
    harness.advance(1);
    // The clock was moved by a second first, so this tap cannot be taken together with the double
    // tap before it.
    harness.tap(pad);
    EXPECT_EQ(seen.size(), 1u);
    // The extra hundredth steps just past the longest allowed gap. Until then the list still has
    // one entry, because the tap is held back while the double tap could succeed.
    harness.advance(ui::TapGestureRecognizer::kMaximumTapInterval + 0.01);
    EXPECT_EQ(seen.back(), "tap");
    harness.longPress(pad, 0.8);
    EXPECT_EQ(seen.back(), "press");
    harness.swipe(pad, ScreenHarness::Direction::Left);
    EXPECT_EQ(seen.back(), "swipe");
    // Four gestures, four entries: no recogniser answered to another one's gesture on the way.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ScreenHarnessTest, DragsMoveAPanAndEdgeSwipesStartAtTheEdge) {
    auto pad = showPad();
    ui::Point translation;
    auto pan = ui::PanGestureRecognizer::create([&](ui::GestureRecognizer& r) {
        // The cast holds because this block is attached to a pan recogniser only. Each call
        // overwrites the point, so what remains after the drag is the total movement, measured in
        // window coordinates.
        translation = static_cast<ui::PanGestureRecognizer&>(r).translationIn(nullptr);
    });
    pad->addGestureRecognizer(pan);
    harness.drag(pad, {0, -100});
    EXPECT_EQ(translation, (ui::Point{0, -100}));

    // The pan goes before the edge recogniser comes, so that it cannot compete for the same
    // touches.
    pad->removeGestureRecognizer(pan.get());
    std::vector<ui::GestureState> edgeStates;
    auto edge = ui::ScreenEdgePanGestureRecognizer::create(
        [&](ui::GestureRecognizer& r) { edgeStates.push_back(r.state()); });
    edge->setEdges(ui::RectEdge::Left);
    pad->addGestureRecognizer(edge);
    harness.edgeSwipe(ScreenHarness::Edge::Right);
    // The recogniser watches the left edge only, so a swipe from the right must not reach its
    // handler in any state, not even as a failure.
    EXPECT_TRUE(edgeStates.empty());
    harness.edgeSwipe(ScreenHarness::Edge::Left);
    ASSERT_FALSE(edgeStates.empty());
    EXPECT_EQ(edgeStates.front(), ui::GestureState::Began);
    // Only the first and last states are fixed. The number of changes between them depends on how
    // many steps the harness splits the swipe into.
    EXPECT_EQ(edgeStates.back(), ui::GestureState::Ended);
}

TEST_F(ScreenHarnessTest, TypingReachesATextViewToo) {
    auto pad = showPad();
    auto notes = ui::TextView::create({20, 40, 280, 120});
    pad->addSubview(notes);
    harness.pump();
    harness.tap(notes);
    ASSERT_TRUE(notes->isFirstResponder());
    harness.type("Buy\nSell\b\bll ñ");
    // Traced: "Sell" loses two letters and becomes "Se", then "ll ñ" completes it. The newline
    // stays in the text here, while in the text field it acted as the return key, and the ñ must
    // arrive whole although it takes more than one byte.
    EXPECT_EQ(notes->text(), "Buy\nSell ñ");
}

TEST_F(ScreenHarnessTest, ScrollMovesTheContentByTheOffsetAsked) {
    auto pad = showPad();
    auto scroll = ui::ScrollView::create({0, 100, 320, 200});
    scroll->setContentSize({320, 1000});
    scroll->addSubview(ui::View::create({0, 0, 320, 1000}));
    pad->addSubview(scroll);
    harness.pump();
    // The content is 1000 points high in a 200-point view, so the offset can go up to 800. Both
    // 450 and 350 lie inside that range and no limit alters them.
    harness.scroll(scroll, {0, 450});
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 450}));
    harness.scroll(scroll, {0, -100});
    // The second amount is relative to where the first scroll ended: 450 - 100 = 350.
    EXPECT_EQ(scroll->contentOffset(), (ui::Point{0, 350}));
}

TEST(ScreenHarnessTimed, ATimedAnimationCompletesAsTheClockPassesItsEnd) {
    ScreenHarness::Options options;
    // Timed mode ties animations to the virtual clock, so the completion runs only when the test
    // advances far enough.
    options.animationMode = ui::Animation::Mode::Timed;
    ScreenHarness harness(options);
    auto box = ui::View::create({0, 0, 10, 10});
    harness.show(box);
    std::vector<double> finishedAt;
    double start = harness.elapsed();
    ui::View::animate(0.3, [&] { box->setAlpha(0.5); }, [&](bool finished) {
        EXPECT_TRUE(finished);
        finishedAt.push_back(harness.elapsed());
    });
    harness.advance(0.2);
    EXPECT_TRUE(finishedAt.empty());
    EXPECT_TRUE(box->isAnimating());
    // The clock goes from 0.2 to 0.4, past the end at 0.3. The completion must see about 0.3,
    // which means advance stops at due work on its way and does not jump straight to its target.
    harness.advance(0.2);
    ASSERT_EQ(finishedAt.size(), 1u);
    // The clock counts in seconds since 1970: a microsecond is as close as a double gets there.
    EXPECT_NEAR(finishedAt[0] - start, 0.3, 1e-6);
    EXPECT_FALSE(box->isAnimating());
    EXPECT_DOUBLE_EQ(box->alpha(), 0.5);

    // Waiting on the screen's own time: the clock moves only as far as needed.
    bool done = false;
    ui::View::animate(0.5, [&] { box->setAlpha(1); }, [&](bool) { done = true; });
    double before = harness.elapsed();
    EXPECT_TRUE(harness.advanceUntil([&] { return done; }, 2, 0.1));
    // The limit is 2 seconds and the step 0.1, so the wait may end up to one step away from 0.5;
    // the extra microsecond allows for rounding.
    EXPECT_NEAR(harness.elapsed() - before, 0.5, 0.1 + 1e-6);
    // A condition that is not met gives false once the limit has passed, without throwing, so
    // callers have to look at the result.
    EXPECT_FALSE(harness.advanceUntil([] { return false; }, 0.3));

    // A rotation animates too: rotate returns once it is over.
    auto controller = ui::ViewController::create();
    auto window = harness.show(controller);
    harness.rotate(platform::DeviceOrientation::LandscapeRight);
    EXPECT_EQ(window->bounds().size, (ui::Size{568, 320}));
    EXPECT_EQ(controller->view()->bounds().size, (ui::Size{568, 320}));
    // In Timed mode a rotation that returned early would leave the view animating and its final
    // size would not yet be certain.
    EXPECT_FALSE(controller->view()->isAnimating());
}

TEST(ScreenHarnessSetUp, TheDeviceIsSetAsAskedAndPutBackAfterwards) {
    std::filesystem::path home;
    {
        // The block ends the harness's life before the checks on the restored state. The preset
        // supplies the tablet's idiom and size, and the two lines after it show that single
        // settings can be overridden.
        ScreenHarness::Options options = ScreenHarness::Options::pad();
        options.scale = 1;
        options.systemVersion = "9.3";
        ScreenHarness harness(options);
        // Kept outside the block as a copy of the path, since the directory has to be looked for
        // after the harness is gone.
        home = harness.home();
        auto& device = platform::Device::current();
        EXPECT_EQ(device.idiom(), platform::Device::Idiom::Pad);
        EXPECT_EQ(device.systemVersion(), "9.3");
        EXPECT_EQ(ui::Screen::main().bounds().size, (ui::Size{768, 1024}));
        EXPECT_EQ(ui::Screen::main().scale(), 1);
        EXPECT_TRUE(platform::Clock::isVirtual());
        EXPECT_EQ(platform::Clock::now(), options.start);
        EXPECT_EQ(platform::DeviceHome::current().root(), home);
        EXPECT_TRUE(std::filesystem::is_directory(home));
        // The device, clock and windows are shared by the whole process, so a second harness
        // alongside the first is refused in its constructor.
        EXPECT_THROW(ScreenHarness second, std::logic_error);

        // Left in the defaults on purpose; the harness created at the end of the test must not
        // find it.
        platform::UserDefaults::standard().set("left.behind", "yes");
        harness.show(ui::View::create());
        EXPECT_EQ(ui::Window::visibleWindows().size(), 1u);
        harness.advance(5);
        EXPECT_DOUBLE_EQ(harness.elapsed(), 5);
    }
    EXPECT_FALSE(platform::Clock::isVirtual());
    EXPECT_TRUE(ui::Window::visibleWindows().empty());
    // A timer that survived would fire into a later test, on objects that may no longer exist.
    EXPECT_EQ(platform::RunLoop::main().timerCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(home));
    EXPECT_EQ(platform::Device::current().systemVersion(), "12.0");

    // The next harness starts from nothing.
    ScreenHarness next;
    // A new directory each time, so that even files which failed to be deleted could not leak into
    // the next test.
    EXPECT_NE(next.home(), home);
    EXPECT_FALSE(platform::UserDefaults::standard().string("left.behind"));
    EXPECT_EQ(platform::Device::current().idiom(), platform::Device::Idiom::Phone);
    EXPECT_EQ(ui::Screen::main().bounds().size, (ui::Size{320, 568}));
}

}  // namespace

#include "platform/ui/ScrollView.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "testing/harness/CutLabelFinder.h"

namespace {

// A picture whose labels a person would read cut fails the test that takes it; one whose text
// ends with "…", or fits, does not. The finding names the text and where it is.
TEST(CutLabelFinderTest, SavingAPictureWithACutLabelFails) {
    testing_support::ScreenHarness harness;
    auto root = platform::ui::View::create({0, 0, 320, 568});
    auto fits = platform::ui::Label::create("Open", platform::ui::Font::systemFont(14));
    fits->setFrame({10, 10, 100, 20});
    auto truncated = platform::ui::Label::create("Average volume of the day", platform::ui::Font::systemFont(14));
    truncated->setFrame({10, 40, 60, 20});
    root->addSubview(fits);
    root->addSubview(truncated);
    harness.show(root);
    // The second label is too long for its 60 points but ends with "…", which a reader can
    // recognise as shortened, so the picture is accepted.
    EXPECT_NO_THROW(harness.savePng("cut-labels-none"));
    EXPECT_TRUE(testing_support::CutLabelFinder::findInVisibleWindows().empty());

    auto clipped = platform::ui::Label::create("Volume", platform::ui::Font::systemFont(14));
    // Clip draws the text up to the frame's edge with no sign that more follows, and 25 points do
    // not hold "Volume".
    clipped->setLineBreakMode(platform::ui::LineBreakMode::Clip);
    clipped->setFrame({10, 70, 25, 20});
    auto low = platform::ui::Label::create("Anna Berg", platform::ui::Font::systemFont(14));
    // Wide enough, but a frame 11 points high cannot hold a line of 14-point text, so the letters
    // lose their lower part.
    low->setFrame({10, 100, 100, 11});
    root->addSubview(clipped);
    root->addSubview(low);
    harness.pump();
    const auto found = testing_support::CutLabelFinder::find(*root);
    ASSERT_EQ(found.size(), 2u);
    // The findings follow the order in which the labels were added, so the clipped label comes
    // before the low one.
    EXPECT_NE(found[0].find("\"Volume\""), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("past its right"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("\"Anna Berg\""), std::string::npos) << found[1];
    EXPECT_NE(found[1].find("past its bottom"), std::string::npos) << found[1];
    EXPECT_THROW(harness.savePng("cut-labels-two"), std::runtime_error);
    // A picture of a single view is checked too, and the finding in that view is enough to refuse
    // it.
    EXPECT_THROW(harness.savePng("cut-labels-one", *clipped), std::runtime_error);
    low->setHidden(true);
    // Hidden and fully transparent are two separate ways of not being seen, so each of the two
    // faulty labels gets one.
    clipped->setAlpha(0);
    EXPECT_NO_THROW(harness.savePng("cut-labels-hidden")) << "what a person cannot see is not read cut";
}

}  // namespace

namespace {

// With the layout rules a label must leave room for its text to mean something: three
// characters at least, nothing drawn across its text, its text inside its superview and off the
// sides of its cell and of the screen; and a control that draws text must fit the views around
// it. Each case puts one fault beside a sound row, and the finding names the faulty view only.
TEST(CutLabelFinderTest, TheLayoutRulesFindEachKindOfBadLayout) {
    using platform::ui::Label;
    using platform::ui::View;
    testing_support::ScreenHarness harness;
    // build puts the faulty views into an empty root. faulty is the text the finding must start
    // with, and says is a fragment of the reason that tells this rule from the others.
    struct Case {
        const char* name;
        std::function<void(View&)> build;
        const char* faulty;
        const char* says;
    };
    const auto label = [](View& parent, const char* text, platform::ui::Rect frame) {
        auto made = Label::create(text, platform::ui::Font::systemFont(14));
        made->setFrame(frame);
        parent.addSubview(made);
        return made;
    };
    // The cell spans the full 320 points of the screen, so a label at x 0 in it touches the cell's
    // side, and one at x 15 does not.
    const auto cell = [](View& root, double y) {
        auto made = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default, "row");
        made->setFrame({0, y, 320, 44});
        root.addSubview(made);
        return made;
    };
    const std::vector<Case> cases = {
        {"cramped", [&](View& root) { label(root, "Ada Brightwater", {10, 10, 13, 20}); }, "Ada Brightwater",
         "less than the"},
        {"over a label", [&](View& root) {
             // The first frame runs to x 210 and the second begins at 150, so the later label is
             // drawn on the earlier one. The finding belongs to the label underneath.
             label(root, "Company Presentation", {10, 10, 200, 20});
             label(root, "ABC Corp", {150, 12, 100, 20});
         }, "Company Presentation", "is drawn over \"ABC Corp\""},
        {"into a label", [&](View& root) {
             // Measuring the text makes the first frame exactly as wide as its text. The second
             // label then starts where the first ends: nothing overlaps, yet the two read as one
             // word.
             const double time = Label::create("12:33 AM", platform::ui::Font::systemFont(14))->intrinsicContentSize().width;
             label(root, "12:33 AM", {10, 10, time, 20});
             label(root, "2.03 MB", {10 + time, 10, 100, 20});
         }, "12:33 AM", "runs into \"2.03 MB\""},
        {"under a box", [&](View& root) {
             auto header = View::create({0, 0, 320, 30});
             root.addSubview(header);
             label(*header, "NEWS", {10, 5, 100, 20});
             // The box begins at y 14 while the label runs from 5 to 25, so its lower part is
             // covered. The background colour matters, because a view that paints nothing would
             // hide no text.
             auto box = View::create({0, 14, 320, 100});
             box->setBackgroundColor(platform::ui::Color::whiteColor());
             root.addSubview(box);
         }, "NEWS", "partly under a View"},
        {"past the edge", [&](View& root) {
             auto panel = View::create({10, 0, 100, 40});
             root.addSubview(panel);
             // The label starts at 60 in a panel 100 points wide, which leaves 40 points inside
             // the panel for its text.
             label(*panel, "Total: 12", {60, 10, 90, 20});
         }, "Total: 12", "past its superview's right"},
        {"flush in a cell", [&](View& root) {
             label(*cell(root, 100), "Total: 14", {0, 12, 120, 20});
         }, "Total: 14", "touches its cell's left edge"},
        {"flush on the screen", [&](View& root) {
             auto bar = View::create({0, 40, 320, 20});
             root.addSubview(bar);
             // The frame ends at 220 + 100 = 320, the screen's side, and right alignment pushes
             // the text all the way to it.
             auto exceptions = label(*bar, "1 Exception", {220, 0, 100, 20});
             exceptions->setTextAlignment(platform::ui::TextAlignment::Right);
         }, "1 Exception", "touches the screen's right edge"},
        {"search field wider than its list", [&](View& root) {
             auto list = platform::ui::TableView::create({0, 60, 320, 300});
             root.addSubview(list);
             auto search = platform::ui::SearchBar::create({0, 0, 640, platform::ui::SearchBar::kHeight});
             search->setText("10-K");
             list->addSubview(search);
         }, "10-K", "past the right of a TableView 320.0 pt wide"},
        {"segments wider than their bar", [&](View& root) {
             auto bar = View::create({0, 60, 320, 29});
             root.addSubview(bar);
             auto segments = platform::ui::SegmentedControl::create({"ALL", "CONTACTS", "PEOPLE"});
             segments->setFrame({0, 0, 400, 29});
             // The control is 400 points wide in a bar of 320, hence the 80.0 points in the
             // expected text.
             bar->addSubview(segments);
         }, "ALL|CONTACTS|PEOPLE", "80.0 pt past the right of a View 320.0 pt wide"},
        {"segments too narrow for their titles", [&](View& root) {
             auto segments = platform::ui::SegmentedControl::create({"ALL", "CONTACTS", "PEOPLE"});
             segments->setFrame({100, 60, 170, 29});
             // Segments count from 0, so the narrow one is "CONTACTS". The control itself fits its
             // superview; only the title inside the segment does not.
             segments->setWidth(20, 1);
             root.addSubview(segments);
         }, "ALL|CONTACTS|PEOPLE", "for its segment \"CONTACTS\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = View::create({0, 0, 320, 568});
        // A sound label in each case, so that exactly one finding also proves the rules leave good
        // text alone.
        label(*root, "Open", {10, 400, 100, 20});
        c.build(*root);
        auto window = harness.show(root);
        EXPECT_TRUE(testing_support::CutLabelFinder::find(*root).empty()) << "the cut rule alone reads no cut text";
        // Searches from the window and not the root, because the layout rules also look at the
        // screen's sides and at what lies over a label.
        const auto found = testing_support::CutLabelFinder::find(*window, testing_support::CutLabelFinder::Rules::withLayout());
        ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
        // rfind from position 0 matches only at the start of the string, so the finding must open
        // with the quoted text of the faulty view.
        EXPECT_EQ(found[0].rfind(std::string("\"") + c.faulty + "\"", 0), 0u) << found[0];
        EXPECT_NE(found[0].find(c.says), std::string::npos) << found[0];
        // One harness serves the whole table, so the window is taken off the screen before the
        // next case shows its own.
        window->setHidden(true);
    }

    // Sound: a label hidden whole by a sheet over it, one scrolled out of a clipping view, a
    // short text in a frame that holds it, a long one truncated with "…" after more than three
    // characters, a title centred in a bar that spans the screen, a row's texts inset in its
    // cell a space apart, a grid's column scrolled partly out with its header's text ending at
    // the screen's side, a field and segments that fit their list, and a segment row as wide as
    // the content of the scroll view it moves in.
    auto root = View::create({0, 0, 320, 568});
    // Lies wholly under the sheet added last, which covers y 0 to 60. Text that is covered
    // completely cannot be misread, unlike text covered in part.
    label(*root, "Behind", {10, 10, 100, 20});
    auto clip = View::create({0, 100, 320, 40});
    clip->setClipsToBounds(true);
    root->addSubview(clip);
    label(*clip, "Scrolled away", {10, 60, 100, 20});
    // One character in a frame that holds it: the minimum of three characters applies to text that
    // has been shortened.
    label(*root, "A", {10, 200, 12, 20});
    label(*root, "Benchmark Alpha Global Equity", {10, 230, 120, 20});
    auto title = label(*root, "Growth", {0, 260, 320, 20});
    title->setTextAlignment(platform::ui::TextAlignment::Center);
    title->setBackgroundColor(platform::ui::Color::black());
    auto row = cell(*root, 290);
    const double kind = Label::create("10-Q", platform::ui::Font::systemFont(14))->intrinsicContentSize().width;
    label(*row, "10-Q", {15, 12, kind, 20});
    // The 5-point gap is what separates this row from the faulty one above, where the second text
    // began right at the end of the first.
    label(*row, "ABC Corp", {15 + kind + 5, 12, 100, 20});
    auto grid = platform::ui::ScrollView::create({0, 340, 320, 30});
    grid->setContentSize({640, 30});
    root->addSubview(grid);
    label(*grid, "Customer Name", {10, 5, 120, 20});
    label(*grid, "Representative", {260, 5, 120, 20});
    auto column = View::create({350, 0, 200, 30});
    grid->addSubview(column);
    // Once the grid is scrolled by 150, this frame lies from 350 + 60 - 150 = 260 to 319.5 on the
    // screen. Its text ends half a point from the side, which is allowed because the grid scrolls
    // sideways.
    label(*column, "% CHG", {60, 5, 59.5, 20})->setTextAlignment(platform::ui::TextAlignment::Right);
    auto list = platform::ui::TableView::create({0, 380, 320, 120});
    root->addSubview(list);
    list->addSubview(platform::ui::SearchBar::create({0, 0, 320, platform::ui::SearchBar::kHeight}));
    auto fitting = platform::ui::SegmentedControl::create({"ALL", "CONTACTS", "PEOPLE"});
    fitting->setFrame({0, platform::ui::SearchBar::kHeight, 320, 29});
    list->addSubview(fitting);
    auto strip = platform::ui::ScrollView::create({0, 510, 320, 29});
    strip->setContentSize({640, 29});
    root->addSubview(strip);
    auto wide = platform::ui::SegmentedControl::create({"1D", "5D", "1M", "3M", "6M", "1Y", "5Y", "Max"});
    // Twice as wide as the strip, but equal to its content size. Inside a scroll view that moves
    // sideways, the content's width is the limit and not the visible width.
    wide->setFrame({0, 0, 640, 29});
    strip->addSubview(wide);
    auto sheet = View::create({0, 0, 320, 60});
    sheet->setBackgroundColor(platform::ui::Color::black());
    // Added last so that it lies above the other views; placed earlier it would not cover
    // "Behind".
    root->addSubview(sheet);
    label(*sheet, "Sheet title", {10, 10, 200, 20});
    auto window = harness.show(root);
    grid->setContentOffset({150, 0});
    harness.pump();
    EXPECT_TRUE(testing_support::CutLabelFinder::find(*window, testing_support::CutLabelFinder::Rules::withLayout()).empty())
        << ::testing::PrintToString(testing_support::CutLabelFinder::find(*window, testing_support::CutLabelFinder::Rules::withLayout()));
    EXPECT_NO_THROW(harness.savePng("label-layout-sound"));

    // A harness that asks for the rules fails the picture.
    label(*root, "Start Date: 08/2011", {10, 300, 13, 20});
    // When this variable is set the layout rules may apply to harnesses that did not ask for them,
    // so the check that the picture passes is made only without it.
    if (!std::getenv("KXA_LABEL_LAYOUT")) {
        EXPECT_NO_THROW(harness.savePng("label-layout-unchecked"));
    }
    // Takes effect on a harness already in use: the same label that passed a moment ago now makes
    // savePng throw.
    harness.checkLabelLayout();
    EXPECT_THROW(harness.savePng("label-layout-cramped"), std::runtime_error);
}

}  // namespace

// An alert that work still under way puts up while the harness goes (a request failing as its
// connection closes) is dismissed as the system dismisses it, so that its owner, which holds
// itself while its alert shows, lets go instead of outliving the test.
namespace {
// Keeps itself alive through hold_ from show() until the alert reports its dismissal. If that
// report never came, the object would hold its own last reference and stay in memory.
class SelfHeldAlertOwner : public platform::ui::AlertViewDelegate,
                           public std::enable_shared_from_this<SelfHeldAlertOwner> {
public:
    void show() {
        // Needs an owner that already belongs to a shared_ptr; on any other object
        // shared_from_this throws std::bad_weak_ptr.
        hold_ = shared_from_this();
        // The alert gets a weak reference to its delegate, so hold_ alone decides how long the
        // owner lives.
        alert_ = platform::ui::AlertView::create("Search failed", "", weak_from_this(), "OK");
        alert_->show();
    }
    // The reset may release the last reference and destroy this object during the call, so no
    // member may be used after it.
    void didDismissWithButtonIndex(platform::ui::AlertView&, long) override { hold_.reset(); }

private:
    std::shared_ptr<SelfHeldAlertOwner> hold_;
    std::shared_ptr<platform::ui::AlertView> alert_;
};
}  // namespace

TEST(ScreenHarnessTearDown, AnAlertShownAsWorkEndsIsDismissedSoItsOwnerGoes) {
    std::weak_ptr<SelfHeldAlertOwner> gone;
    {
        ScreenHarness harness;
        // Nothing in this test runs the loop afterwards, so the block is still waiting when the
        // harness goes out of scope and its alert appears during teardown.
        platform::RunLoop::main().perform([&gone] {
            // The local pointer ends with the block. From then on the owner lives only through the
            // reference it took to itself in show().
            auto owner = std::make_shared<SelfHeldAlertOwner>();
            gone = owner;
            owner->show();
        });
    }
    // Checked after the harness has gone, since the dismissal that frees the owner is part of its
    // teardown.
    EXPECT_TRUE(gone.expired());
}
