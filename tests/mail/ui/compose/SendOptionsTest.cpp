// Send options: what the screen starts with, what "Done" writes and what cancel leaves, and the
// request the gateway receives for a message sent later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComposeScreenTestSupport.h"
#include "platform/app/Device.h"
#include "platform/text/Calendar.h"
#include "platform/ui/Image.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/Components/F2DatePicker.h"
#include "testing/support/TestOutput.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"
#include "src/mail/MSGManager/cLockable.h"
#include "src/mail/MSGManager/cUnsentMessage.h"
#include "src/mail/ui/compose/F2MessageComposeController.h"
#include "src/mail/ui/compose/F2MessageComposeSettingsController.h"
#include "src/mail/ui/compose/F2MessageComposeSettingsDetailedTableViewCell.h"
#include "src/mail/ui/compose/F2MessageComposeSettingsDateAndTimeController.h"
#include "src/mail/ui/compose/F2MessageComposeSettingsFrequencyController.h"
#include "src/mail/ui/compose/F2MessageHeaderView.h"
#include "src/mail/ui/compose/F2MessageInputField.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableViewCells/F2TableViewDatePickerCell.h"
#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PopoverController.h"
#include "src/mail/ui/compose/UIViewFirstResponder.h"
#include "src/shell/popover/F2PopoverController.h"

namespace {

namespace ui = platform::ui;

// Fixture for the options screen. A test makes a message, opens the screen on it, drives the
// screen through its own methods and then reads the message back under its lock, so what "Done"
// and "Cancel" do is judged by the message and not by the screen.
class SendOptionsTest : public compose_test::ComposeScreenTest {
protected:
    // The screen works on the same shared message the test holds, so what "Done" writes can be
    // read there. The dismiss block just counts and takes nothing off the screen: a test that
    // opens the options a second time must first dismiss the old ones through root_.
    std::shared_ptr<F2MessageComposeSettingsController> options(const std::shared_ptr<MSG::cUnsentMessage>& message) {
        auto screen = F2MessageComposeSettingsController::initWithUserContext(context_, message, facade_);
        screen->setDismissViewControllerBlock([this] { ++dismissed_; });
        present(screen);
        return screen;
    }
    // Turns one section into strings that can be compared whole. The cells are asked of the screen
    // itself and not of the table's visible ones, so a row that is scrolled off or closed to
    // height 0 is listed too; the picker row has no text and comes out as "".
    static std::vector<std::string> rows(F2MessageComposeSettingsController& screen, std::size_t section) {
        std::vector<std::string> out;
        auto& table = *screen.tableView();
        for (std::size_t r = 0; r < table.numberOfRows(section); ++r) {
            const auto cell = screen.cellForRow(table, ui::IndexPath::forRow(r, section));
            std::string text = cell->textLabel()->text();
            if (cell->hasDetailTextLabel() && !cell->detailTextLabel()->text().empty()) text += " = " + cell->detailTextLabel()->text();
            // The two-line row: its own title over its subtitle.
            if (const auto detailed = std::dynamic_pointer_cast<F2MessageComposeSettingsDetailedTableViewCell>(cell);
                detailed && !detailed->titleLabel()->text().empty()) {
                // Appended and not assigned: the two-line row leaves its plain text label empty,
                // so the result is just "Restrict Forwarding / Restrict within your firm and one
                // other recipient's firm".
                text += detailed->titleLabel()->text() + " / " + detailed->subtitleLabel()->text();
            }
            // The mark goes on last, after any detail text, so an expected string ends in " ✓"
            // exactly when its row is the chosen one.
            if (cell->accessoryType() == ui::TableViewCellAccessoryType::Checkmark) text += " ✓";
            out.push_back(text);
        }
        return out;
    }
    int dismissed_ = 0;
};

// Walks the whole screen once on a message with no release time: the defaults, switching the delay
// on, opening the picker, choosing a frequency, restricting forwarding, then "Done".
TEST_F(SendOptionsTest, AMessageToGoAtOnceOpensWithSendLaterOff) {
    auto message = std::make_shared<MSG::cUnsentMessage>("");
    const auto screen = options(message);
    EXPECT_EQ(screen->title(), "Send Options");
    EXPECT_FALSE(screen->delayAndFrequencySwitchOn());
    EXPECT_EQ(rows(*screen, 0), (std::vector<std::string>{
                                    "Allow Forwarding ✓", "Do Not Allow Forwarding",
                                    "Restrict Forwarding / Restrict within your firm and one other recipient's firm"}));
    EXPECT_EQ(rows(*screen, 1), (std::vector<std::string>{"Enable"}));
    // Now + 5 minutes, to the minute.
    const auto now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
    // Cutting to the minute drops 0 to 59 seconds, so the time offered lies 241 to 300 seconds
    // ahead. Opened at 1000000030, the sum is 1000000330 and the cut gives 1000000320, which is
    // 290 seconds ahead.
    EXPECT_EQ(screen->releaseTimestamp() % 60, 0);
    EXPECT_LE(screen->releaseTimestamp(), now + 300);
    EXPECT_GT(screen->releaseTimestamp(), now + 240);

    // No finger touches the switch here, so the test sets its state and then calls the handler
    // itself. The handler reads the new state, which is why the order matters.
    screen->delaySwitch()->setOn(true);
    screen->delayChanged();
    EXPECT_EQ(rows(*screen, 1), (std::vector<std::string>{
                                    "Enable", "Delay Until = " + F2MessageComposeSettingsController::delayText(screen->releaseTimestamp()),
                                    "", "Frequency = Once"}));
    auto& table = *screen->tableView();
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-send-options-phone.png");
    // The closed picker keeps its row and has height 0 instead of being taken out. That keeps
    // "Frequency" at row 3 whether the picker is open or closed, and the selections below rely on
    // it.
    EXPECT_EQ(screen->heightForRow(table, ui::IndexPath::forRow(2, 1)), 0);
    screen->didSelect(table, ui::IndexPath::forRow(1, 1));
    EXPECT_EQ(screen->heightForRow(table, ui::IndexPath::forRow(2, 1)), 140);
    harness_->advance(1);
    harness_->screenshot()->writePng(testing_support::ScreenHarness::outputFolder() / "mail-compose-delay-picker-phone.png");

    // The frequency list: "Once" first, "Yearly" last; a choice is reported at once.
    screen->didSelect(table, ui::IndexPath::forRow(3, 1));
    // The top controller is looked up afresh at each poll, because the list arrives some time
    // after the row is selected. The assertion also guards the cast below, whose result is used
    // without a null check.
    ASSERT_TRUE(waitFor([&] {
        return std::dynamic_pointer_cast<F2MessageComposeSettingsFrequencyController>(screen->navigationController()->topViewController()) != nullptr;
    }));
    const auto list = std::dynamic_pointer_cast<F2MessageComposeSettingsFrequencyController>(screen->navigationController()->topViewController());
    auto& listTable = *list->tableView();
    EXPECT_EQ(list->cellForRow(listTable, ui::IndexPath::forRow(0, 0))->textLabel()->text(), "Once");
    EXPECT_EQ(list->cellForRow(listTable, ui::IndexPath::forRow(8, 0))->textLabel()->text(), "Yearly");
    // Row 3 stands for WEEKLY. The options screen has the new value as soon as the row is
    // selected, before "Done" and without the test going back from the list.
    list->didSelect(listTable, ui::IndexPath::forRow(3, 0));
    EXPECT_EQ(screen->frequency(), MSG::cUnsentMessage::WEEKLY);

    screen->didSelect(table, ui::IndexPath::forRow(2, 0));  // restrict forwarding
    screen->doneTapped();
    EXPECT_EQ(dismissed_, 1);
    // The lock is taken after "Done" has finished writing and is held for the three reads up to
    // the end of the test.
    cLockableGuard lock(*message);
    EXPECT_EQ(message->GetForwardingMode(), MSG::FIRM_FORWARD);
    EXPECT_EQ(message->GetFrequency(), MSG::cUnsentMessage::WEEKLY);
    EXPECT_EQ(message->GetReleaseTimeStamp(), screen->releaseTimestamp());
}

// One message goes through four stages, each starting from what the one before left: two stored
// times confirmed unchanged, then a cancelled change, then the delay switched off and confirmed.
TEST_F(SendOptionsTest, TimesAreKeptToTheMinuteAndOffClearsThem) {
    auto message = std::make_shared<MSG::cUnsentMessage>("");
    std::shared_ptr<F2MessageComposeSettingsController> screen;
    // Seconds past a minute; the second lies in 2039, past what 32 bits hold.
    for (const std::int64_t stored : {std::int64_t{2000000000 + 56}, std::int64_t{2182573200 + 56}}) {
        SCOPED_TRACE(stored);
        {
            // The inner block ends the lock before the screen is opened on the same message; the
            // checks after "Done" take it again in a block of their own.
            cLockableGuard lock(*message);
            message->SetReleaseTimeStamp(stored);
            message->SetFrequency(MSG::cUnsentMessage::MONTHLY);
        }
        screen = options(message);
        // Nothing but the stored values tells the screen that the message is delayed: a release
        // time other than 0 opens it with the switch on.
        EXPECT_TRUE(screen->delayAndFrequencySwitchOn());
        // Integer division cuts the seconds: 2000000056 / 60 * 60 is 2000000040, and 2182573256
        // becomes 2182573200. Confirming without touching anything writes the cut time back, so
        // the seconds are gone from the message too.
        EXPECT_EQ(rows(*screen, 1)[1], "Delay Until = " + F2MessageComposeSettingsController::delayText(stored / 60 * 60));
        screen->doneTapped();
        {
            cLockableGuard lock(*message);
            EXPECT_EQ(message->GetReleaseTimeStamp(), stored / 60 * 60);
            EXPECT_EQ(message->GetFrequency(), MSG::cUnsentMessage::MONTHLY);
        }
        // The dismiss block has merely counted, so the screen is still presented and has to go
        // before the next one is shown.
        root_->dismissViewController(false);
    }
    // 2182573200 is above 2147483647, the largest signed 32-bit value. Wrapped to 32 bits it would
    // be -2112394096 and the text would name 1903, so finding the year 2039 shows that the full
    // value reaches the formatter.
    EXPECT_NE(F2MessageComposeSettingsController::delayText(2182573200).find("/2039 "), std::string::npos)
        << F2MessageComposeSettingsController::delayText(2182573200);

    // Cancel leaves the message as it was.
    screen = options(message);
    // The message still holds MONTHLY from the loop. Had the switch written straight through to
    // it, the frequency would already be ONCE when it is read after the cancel.
    screen->delaySwitch()->setOn(false);
    screen->delayChanged();
    screen->cancelTapped();
    {
        cLockableGuard lock(*message);
        EXPECT_EQ(message->GetFrequency(), MSG::cUnsentMessage::MONTHLY);
    }
    root_->dismissViewController(false);

    // Off and "Done": at once, once.
    screen = options(message);
    screen->delaySwitch()->setOn(false);
    screen->delayChanged();
    // With the delay off the section shrinks from four rows to the "Enable" row alone.
    EXPECT_EQ(screen->tableView()->numberOfRows(1), 1u);
    screen->doneTapped();
    cLockableGuard lock(*message);
    // A release time of 0 is how the message says "at once"; the frequency goes back to ONCE with
    // it, so no MONTHLY is left behind on a message without a delay.
    EXPECT_EQ(message->GetReleaseTimeStamp(), 0);
    EXPECT_EQ(message->GetFrequency(), MSG::cUnsentMessage::ONCE);
}

TEST_F(SendOptionsTest, BeforeVersionSevenDelayUntilOpensTheDelayScreen) {
    // The version is changed first and the kept version numbers are reset after it, so they are
    // worked out from "6.1". Both come before the screen is made, which then chooses the separate
    // delay screen over the inline picker.
    platform::Device::current().setSystemVersion("6.1");
    F2DeviceSystemVersionResetForTesting();
    auto message = std::make_shared<MSG::cUnsentMessage>("");
    const std::int64_t now = static_cast<std::int64_t>(platform::Date::now().secondsSince1970);
    // Three days ahead lies well inside the picker's year, and the cut to the minute lets the
    // picker's date be compared exactly. With now at 1700000000 the sum is 1700259200 and the
    // stored time 1700259180.
    const std::int64_t stored = (now + 3 * 86400) / 60 * 60;
    {
        cLockableGuard lock(*message);
        message->SetReleaseTimeStamp(stored);
        message->SetFrequency(MSG::cUnsentMessage::WEEKLY);
    }
    auto screen = options(message);
    auto& table = *screen->tableView();
    // "Delay Until" leads on; the picker row stays empty and closed.
    EXPECT_EQ(screen->cellForRow(table, ui::IndexPath::forRow(1, 1))->accessoryType(), ui::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_FALSE(std::dynamic_pointer_cast<F2TableViewDatePickerCell>(screen->cellForRow(table, ui::IndexPath::forRow(2, 1))));
    screen->didSelect(table, ui::IndexPath::forRow(1, 1));
    harness_->pump();
    auto delay = std::dynamic_pointer_cast<F2MessageComposeSettingsDateAndTimeController>(screen->navigationController()->topViewController());
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->title(), "Delay");
    const auto& picker = delay->datePicker();
    ASSERT_TRUE(picker);
    // From the current minute to a year after it, at the stored time, along the bottom.
    const platform::Date minimum{static_cast<double>(now / 60 * 60)};
    EXPECT_EQ(picker->minimumDate(), minimum);
    // The end is one calendar year on, not 365 days, so the expected date also holds when a 29
    // February falls in between.
    EXPECT_EQ(picker->maximumDate(), platform::text::Calendar::adding(minimum, platform::text::Calendar::Unit::Year, 1));
    EXPECT_DOUBLE_EQ(picker->date().secondsSince1970, static_cast<double>(stored));
    EXPECT_DOUBLE_EQ(picker->frame().maxY(), delay->view()->bounds().height());
    EXPECT_DOUBLE_EQ(picker->frame().height(), 216);
    harness_->screenshot()->writePng(testing_support::testOutputFolder() / "mail-compose-delay-screen.png");

    // A turn of the wheels reaches the options at once; a time past the year is held at its end.
    picker->pickDate(platform::Date{static_cast<double>(stored + 3600)});
    EXPECT_EQ(delay->currentTimestamp(), stored + 3600);
    // 400 days is past the end of any calendar year that starts now, so the picker has to fall
    // back to its maximum date.
    picker->pickDate(platform::Date{static_cast<double>(now + 400 * 86400)});
    EXPECT_DOUBLE_EQ(picker->date().secondsSince1970, picker->maximumDate()->secondsSince1970);
    // A valid time is picked again after the clamped one. "Done" is then called on the options
    // screen and not on the delay screen, so the message can get stored + 7200 only if the pick
    // has already been handed over.
    picker->pickDate(platform::Date{static_cast<double>(stored + 7200)});
    screen->doneTapped();
    {
        cLockableGuard lock(*message);
        EXPECT_EQ(message->GetReleaseTimeStamp(), stored + 7200);
    }
    platform::Device::current().setSystemVersion("12.0");
    F2DeviceSystemVersionResetForTesting();
}

// Runs the real chain from compose screen to options to request. Here the compose screen opens the
// options itself, so its own dismissal closes them and the fixture's counter plays no part.
TEST_F(SendOptionsTest, TheComposeScreenOpensItsOptionsAndSendsThem) {
    const auto screen = present(F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::string("Later"), false));
    screen->messageHeaderView()->toOrBccInputField()->addRecipient(KXAMessagePerson::personWithEmail("bob@example.test", "Bob"));
    screen->settingsTapped();
    ASSERT_TRUE(waitFor([&] { return screen->navigationController()->presentedViewController() != nullptr; }));
    // On the phone the options come inside a navigation controller of their own, so the presented
    // controller is unwrapped first and the options are its top screen.
    const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(screen->navigationController()->presentedViewController());
    ASSERT_TRUE(navigation);
    const auto options = std::dynamic_pointer_cast<F2MessageComposeSettingsController>(navigation->topViewController());
    ASSERT_TRUE(options);
    options->didSelect(*options->tableView(), ui::IndexPath::forRow(1, 0));
    options->delaySwitch()->setOn(true);
    options->delayChanged();
    options->doneTapped();
    // Sending waits until the options have closed, so "Send" is tapped on a compose screen with
    // nothing over it.
    ASSERT_TRUE(waitFor([&] { return screen->navigationController()->presentedViewController() == nullptr; }));
    screen->sendTapped();
    ASSERT_TRUE(waitFor([&] { return mail_->bodies("compose").size() == 1; }));
    const auto compose = mail_test::parse(mail_->bodies("compose")[0])["compose"];
    EXPECT_EQ(compose["composeOptions"]["allowForwarding"], "NO_FORWARD");
    EXPECT_EQ(compose["composeOptions"]["delay"]["frequency"], "ONCE");
    // The shared pointer keeps the options screen alive after it has closed, so its time can still
    // be compared with the one in the request. It is read as 64 bits, as the message stores it.
    EXPECT_EQ(compose["composeOptions"]["delay"]["releaseTimeStamp"].asInt64(), options->releaseTimestamp());
}

// The options as a person reaches them: the compose screen's settings button, then taps.
class SendOptionsTapTest : public SendOptionsTest {
protected:
    std::shared_ptr<F2MessageComposeController> compose() {
        const auto screen =
            present(F2MessageComposeController::initWithManager(facade_, context_, nullptr, nullptr, std::string("Later"), false));
        harness_->advance(1);
        return screen;
    }
    // Finds the options wherever the device puts them: in the visible popover if there is one,
    // otherwise in the controller presented over the compose screen. Either way they are the top
    // of a navigation controller. If nothing opened, or something else did, the result is null, so
    // callers assert it before use.
    std::shared_ptr<F2MessageComposeSettingsController> tapSettings(F2MessageComposeController& screen) {
        harness_->tap(screen.settingsButtonItem()->view());
        harness_->advance(1);
        std::shared_ptr<ui::ViewController> shown;
        if (const auto popover = F2PopoverController::visiblePopover()) shown = popover->contentViewController();
        else shown = screen.navigationController()->presentedViewController();
        const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(shown);
        return navigation ? std::dynamic_pointer_cast<F2MessageComposeSettingsController>(navigation->topViewController()) : nullptr;
    }
    static void setSystemVersion(const char* version) {
        platform::Device::current().setSystemVersion(version);
        F2DeviceSystemVersionResetForTesting();
    }
    // This runs even when a failed assertion ends the test body early, so a test that set "6.1"
    // does not hand that version on to the next one.
    void TearDown() override {
        setSystemVersion("12.0");
        SendOptionsTest::TearDown();
    }
};

// The same helpers on a pad: only the device differs, and tapSettings then finds the options in a
// popover.
class SendOptionsTapPadTest : public SendOptionsTapTest {
protected:
    testing_support::ScreenHarness::Options deviceOptions() const override { return testing_support::ScreenHarness::Options::pad(); }
};

// On the phone: a tapped forwarding row takes the checkmark and stays lit a moment; the inline
// picker's row is one cell, reused; Cancel leaves the message exactly as it was.
TEST_F(SendOptionsTapTest, OnThePhoneTheOptionsAnswerTapsAndCancelKeepsTheMessage) {
    const auto screen = compose();
    const auto message = screen->unsentMessage();
    // Cut to the minute like the times the screen itself keeps, so the comparison at the end is
    // exact.
    const std::int64_t stored = (static_cast<std::int64_t>(platform::Date::now().secondsSince1970) + 86400) / 60 * 60;
    {
        cLockableGuard lock(*message);
        message->SetReleaseTimeStamp(stored);
        message->SetFrequency(MSG::cUnsentMessage::WEEKLY);
    }
    const auto options = tapSettings(*screen);
    ASSERT_TRUE(options);
    auto& table = *options->tableView();
    harness_->tap("Do Not Allow Forwarding");
    EXPECT_EQ(rows(*options, 0)[1], "Do Not Allow Forwarding ✓");
    EXPECT_EQ(table.indexPathForSelectedRow(), ui::IndexPath::forRow(1, 0)) << "lit right after the tap";
    harness_->advance(0.6);
    EXPECT_FALSE(table.indexPathForSelectedRow()) << "and no longer half a second later";

    harness_->tap("Delay Until");
    harness_->advance(1);
    ASSERT_TRUE(options->dateFieldSelected());
    // Here the table is asked, not the screen, because the test needs the very cell on show. Its
    // pointer is compared again after the reload, which makes the table fetch its rows anew.
    const auto picker = table.cellForRow(ui::IndexPath::forRow(2, 1));
    ASSERT_TRUE(std::dynamic_pointer_cast<F2TableViewDatePickerCell>(picker));
    harness_->savePng("mail-compose-send-options-open-picker-phone");
    table.reloadData();
    table.layoutIfNeeded();
    EXPECT_EQ(table.cellForRow(ui::IndexPath::forRow(2, 1)), picker) << "the picker row is reused, not made again";

    // By now the screen differs from the message in two ways: forwarding is forbidden and the
    // delay is off. The checks after "Cancel" cover both, and the release time as well.
    harness_->tap(options->delaySwitch());
    EXPECT_FALSE(options->delayAndFrequencySwitchOn());
    harness_->tap("Cancel");
    ASSERT_TRUE(waitFor([&] { return screen->navigationController()->presentedViewController() == nullptr; }));
    cLockableGuard lock(*message);
    EXPECT_EQ(message->GetForwardingMode(), MSG::FORWARD_ALLOWED);
    EXPECT_EQ(message->GetFrequency(), MSG::cUnsentMessage::WEEKLY);
    EXPECT_EQ(message->GetReleaseTimeStamp(), stored);
}

// Before version 7 "Delay Until" leads to the "Delay" screen, whose wheels fade into their new
// place when the phone turns.
TEST_F(SendOptionsTapTest, BeforeVersionSevenTheDelayScreenFadesIntoATurn) {
    setSystemVersion("6.1");
    const auto screen = compose();
    const auto options = tapSettings(*screen);
    ASSERT_TRUE(options);
    // A real tap flips the switch and runs its handler, so unlike the tests above nothing has to
    // be called by hand.
    harness_->tap(options->delaySwitch());
    harness_->tap("Delay Until");
    harness_->advance(1);
    const auto delay = std::dynamic_pointer_cast<F2MessageComposeSettingsDateAndTimeController>(options->navigationController()->topViewController());
    ASSERT_TRUE(delay);
    // The phone turns; the fade starts when the turn is done and still shows just after it.
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    platform::Device::current().setOrientation(platform::DeviceOrientation::LandscapeLeft);
    // The frame checks need the turn to be over, while the fade can be found only during the 0.3
    // seconds after it. The clock therefore stops a single touch step past the end of the turn.
    harness_->advance(platform::ui::ApplicationWindows::kRotationDuration + testing_support::ScreenHarness::kTouchStep);
    EXPECT_DOUBLE_EQ(delay->datePicker()->frame().maxY(), delay->view()->bounds().height());
    EXPECT_DOUBLE_EQ(delay->datePicker()->frame().width(), delay->view()->bounds().width());
    const auto fade = delay->view()->layer()->animationForKey("fade");
    ASSERT_TRUE(fade);
    EXPECT_DOUBLE_EQ(fade->duration(), 0.3);
    // One second outlasts the fade, so nothing is still running when the animation mode goes back
    // to Immediate.
    harness_->advance(1);
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
}

// On the pad the options float under the settings button at their own size; the frequency list
// keeps that size and, before version 7, the "Delay" screen is as large as its wheels.
TEST_F(SendOptionsTapPadTest, OnThePadTheOptionsFloatUnderTheButtonAtTheirSize) {
    setSystemVersion("6.1");
    const auto screen = compose();
    const auto options = tapSettings(*screen);
    ASSERT_TRUE(options);
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_TRUE(popover);
    // An arrow pointing up means the popover hangs below the button.
    EXPECT_EQ(popover->padPopover()->popoverArrowDirection(), ui::PopoverArrowDirection::Up);
    EXPECT_EQ(options->view()->bounds().size, (ui::Size{330, 450}));
    EXPECT_FALSE(options->navigationItem()->leftBarButtonItem()) << "no Cancel on the pad";
    harness_->tap(options->delaySwitch());
    harness_->advance(1);
    harness_->savePng("mail-compose-send-options-pad");

    const auto navigation = options->navigationController();
    harness_->tap("Frequency");
    harness_->advance(1);
    const auto list = std::dynamic_pointer_cast<F2MessageComposeSettingsFrequencyController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->view()->bounds().size, (ui::Size{330, 450}));
    harness_->tap("Monthly");
    // Choosing "Monthly" is followed by an explicit step back, and the size is checked again after
    // it: returning from a pushed screen must leave the options at 330 by 450.
    navigation->popViewController(false);
    harness_->advance(1);
    EXPECT_EQ(options->view()->bounds().size, (ui::Size{330, 450}));

    harness_->tap("Delay Until");
    harness_->advance(1);
    const auto delay = std::dynamic_pointer_cast<F2MessageComposeSettingsDateAndTimeController>(navigation->topViewController());
    ASSERT_TRUE(delay);
    // The popover keeps its width of 330 and takes the height of the wheels, so the picker fills
    // the view exactly and no empty space is left around it.
    EXPECT_EQ(delay->view()->bounds().size, (ui::Size{330, F2MessageComposeSettingsDateAndTimeController::kPickerHeight}));
    EXPECT_EQ(delay->datePicker()->frame(), delay->view()->bounds());
    harness_->savePng("mail-compose-delay-popover-pad");
    navigation->popViewController(false);
    harness_->advance(1);

    harness_->tap("Done");
    ASSERT_TRUE(waitFor([&] { return !F2PopoverController::visiblePopover(); }));
    cLockableGuard lock(*screen->unsentMessage());
    EXPECT_EQ(screen->unsentMessage()->GetFrequency(), MSG::cUnsentMessage::MONTHLY);
}

}  // namespace

namespace {

// A short screen (the pad's window beside another application's) leaves less room under the
// button than the options need: they still hang from it, never from the side.
class SendOptionsShortPadTest : public SendOptionsTapPadTest {
protected:
    // Starts from the ordinary pad and changes the screen size alone. The options ask for 450 of
    // the 540 points, and whatever lies above the button's lower edge is taken off that room
    // first.
    testing_support::ScreenHarness::Options deviceOptions() const override {
        auto options = testing_support::ScreenHarness::Options::pad();
        options.screenSize = ui::Size{768, 540};
        return options;
    }
};

// The direction must stay Up although the full height does not fit; a popover free to choose its
// side could move beside the button instead.
TEST_F(SendOptionsShortPadTest, OnThePadTheOptionsHangFromTheButtonWhateverTheRoom) {
    const auto screen = compose();
    ASSERT_TRUE(tapSettings(*screen));
    const auto popover = F2PopoverController::visiblePopover();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->padPopover()->popoverArrowDirection(), ui::PopoverArrowDirection::Up);
    harness_->savePng("mail-compose-send-options-short-pad");
}

}  // namespace
