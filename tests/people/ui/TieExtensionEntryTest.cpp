// The tie-extension entry: the length rule of its fields and what "Done" says or hands over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "src/people/ui/ViewControllers/Ring/F2RingCustomTieExtensionTextField.h"
#include "src/people/ui/ViewControllers/Ring/F2RingSetExtensionViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// Runs the tie-extension entry on its own, with a delegate that records each number handed over.
// The length rule is asked directly through shouldChangeCharacters(), which only gives a verdict,
// so the test sets the text itself between questions. After that, pairs of texts go through
// doneTapped(), and each must end either in one alert or in a call to the delegate.
struct Taker : F2RingSetExtensionDelegate {
    std::vector<std::string> taken;
    void didSetExtension(const std::string& tieExtension) override { taken.push_back(tieExtension); }
};

TEST(TieExtensionEntry, LengthsAndDone) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::phone());
    auto taker = std::make_shared<Taker>();
    auto entry = F2RingSetExtensionViewController::initWithUserContext(F2UserContext::create({}), taker);
    auto navigation = F2NavigationController::create(entry);
    harness.show(std::static_pointer_cast<platform::ui::ViewController>(navigation));
    harness.pump();
    harness.savePng("people-tie-extension-phone");
    EXPECT_TRUE(entry->tieField()->isFirstResponder());  // the tie takes the keyboard once the entry is up
    auto& tie = *entry->tieField();
    EXPECT_TRUE(entry->shouldChangeCharacters(tie, {0, 0}, "555"));
    tie.setText("555");
    // The range is a position and a length. Inserting one digit at the end gives 3 - 0 + 1 = 4,
    // over the tie's limit of 3.
    EXPECT_FALSE(entry->shouldChangeCharacters(tie, {3, 0}, "1"));  // a fourth digit is refused
    // Here one digit goes and one comes: 3 - 1 + 1 = 3, which fits.
    EXPECT_TRUE(entry->shouldChangeCharacters(tie, {0, 1}, "4"));   // replacing one keeps three
    // Each field carries its own limit, the number pad and its place in the row.
    EXPECT_EQ(entry->tieField()->max(), 3u);
    EXPECT_EQ(entry->extensionField()->max(), 4u);
    auto& extension = *entry->extensionField();
    extension.setText("019");
    // Three digits and one more reach the limit of 4 exactly; with "0199" already in place the
    // same insertion would make five.
    EXPECT_TRUE(entry->shouldChangeCharacters(extension, {3, 0}, "9"));
    extension.setText("0199");
    EXPECT_FALSE(entry->shouldChangeCharacters(extension, {4, 0}, "9"));
    extension.setText("");
    // A field that is not part of the entry shows that the limit is read from the field passed in.
    auto wider = F2RingCustomTieExtensionTextField::initWithMaxLength(5);
    wider->setText("1234");
    EXPECT_TRUE(entry->shouldChangeCharacters(*wider, {4, 0}, "5"));
    // All the inserted characters count, as in a paste: 4 + 2 = 6 is over 5.
    EXPECT_FALSE(entry->shouldChangeCharacters(*wider, {4, 0}, "56"));
    EXPECT_EQ(wider->keyboardType(), platform::ui::KeyboardType::NumberPad);
    EXPECT_EQ(wider->frame(), (platform::ui::Rect{85, 13, 200, 30}));
    // The first case has both fields too short and expects only the tie's message, so the tie is
    // checked first and one alert is shown at a time.
    struct Case {
        const char* tie;
        const char* extension;
        const char* said;  // the alert's message, "" for none
    } cases[] = {{"", "", "The tie is too short."},
                 {"55", "0199", "The tie is too short."},
                 {"555", "019", "The extension is too short."},
                 {"555", "0199", ""}};
    for (const auto& c : cases) {
        entry->tieField()->setText(c.tie);
        entry->extensionField()->setText(c.extension);
        entry->doneTapped();
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        if (*c.said) {
            ASSERT_EQ(alerts.size(), 1u) << c.tie << "/" << c.extension;
            EXPECT_EQ(alerts[0]->message(), c.said);
        } else {
            EXPECT_TRUE(alerts.empty());
        }
        // Clears the alert so that the next case again counts from zero.
        platform::ui::AlertView::cancelAll();
    }
    // Checked once after all four cases: a single entry shows that the three refused ones never
    // reached the delegate.
    EXPECT_EQ(taker->taken, (std::vector<std::string>{"5550199"}));
}

}  // namespace
