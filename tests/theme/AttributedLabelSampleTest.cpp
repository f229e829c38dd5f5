#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/MenuController.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2LoupeView.h"
#include "testing/harness/Finger.h"
#include "tests/theme/AttributedLabelRig.h"

using platform::ui::Color;

namespace {

// A long message with two links, as a reader shows it.
platform::ui::AttributedString sampleMessage() {
    const std::string text =
        "Good morning all,\n\n"
        "Please find the weekly outlook attached. Rates held steady overnight while the "
        "currency drifted lower against the basket; we expect volatility to stay muted until "
        "the policy statement on Thursday.\n\n"
        "The full research note is on the desk portal, and the call recording is available "
        "for the rest of the week. Reply here with any questions on positioning or the "
        "revised targets.\n\n"
        "Kind regards,\nThe markets desk";
    platform::ui::TextAttributes link;
    link.color = Color::hex(0x0D85FF);
    link.underline = true;
    auto at = [&](const char* words) {
        return platform::text::Range{text.find(words), std::string(words).size()};
    };
    platform::ui::TextAttributes note = link, recording = link;
    note.link = "research:weekly-outlook";
    recording.link = "media:call-recording";
    platform::ui::TextAttributes greeting;
    greeting.font = platform::ui::Font::boldSystemFont(17);
    return platform::ui::AttributedString(
        text, {{at("Good morning all,"), greeting}, {at("research note"), note}, {at("call recording"), recording}});
}

}  // namespace

TEST(AttributedLabelSampleTest, ALongMessageWithLinksSelectsMagnifiesAndReportsLinks) {
    AttributedLabelRig rig(F2AttributedLabel::create({0, 20, 320, 100}, true));
    auto& label = *rig.label;
    label.setAttributedString(sampleMessage());
    label.setFrame({0, 20, 320, label.textSize().height});
    const std::string text = label.labelContext()->attributedString().text;
    auto index = [&](const char* words) { return static_cast<int32_t>(text.find(words)); };

    // A press picks the word under the finger, then the menu and carets show.
    rig.harness().pressAt(rig.label, rig.viewPointOfIndex(index("volatility") + 3));
    EXPECT_EQ(label.selectedText(), "volatility");
    EXPECT_TRUE(platform::ui::MenuController::shared().isMenuVisible());
    rig.harness().advance(1);
    rig.harness().doubleTapAt(rig.label, rig.viewPointOfIndex(index("positioning") + 2));
    EXPECT_EQ(label.selectedText(), "positioning");

    // The picture: the selected word with its carets, a link under a finger and the loupe
    // over the word.
    const auto onLink = label.convertPoint(rig.viewPointOfIndex(index("call recording") + 3), nullptr);
    testing_support::Finger finger(label.window(), onLink, 1);
    rig.harness().pump();
    EXPECT_TRUE(label.highlightedRange().found());
    const auto word = label.labelContext()->frameForIndex(index("positioning") + 5);
    label.showRoundLoupeAtPoint({word.midX(), word.midY()});
    label.showSelectionCarets();
    rig.harness().pump();
    const auto picture = rig.harness().savePng("attributed-label-text");
    EXPECT_TRUE(std::filesystem::exists(picture));

    label.hideLoupe();
    rig.harness().advance(0.05);
    finger.lift();
    rig.harness().advance(1);
    EXPECT_EQ(rig.delegate->links, std::vector<std::string>{"media:call-recording"});
    EXPECT_FALSE(label.selectedRange().found());
}
