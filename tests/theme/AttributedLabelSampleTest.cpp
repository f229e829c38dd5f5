/*
 * Drives one label through a press, a double tap and a held touch on a link, then checks both its
 * state and the pixels it draws. The steps build on one another: the selection from the double tap
 * must still stand when the loupe and carets are shown, and the finger stays on the link until the
 * pixels have been read. Rectangles from the label's layout are turned into window points and then
 * into pixels of a 2x screenshot, where the share of an expected colour is counted. Lifting the
 * finger at the end reports the link and clears the selection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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
using platform::ui::Rect;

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
    // Takes the first place where the words occur, so a phrase passed here must not appear earlier
    // in the text than the part to be styled.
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
    // The height is read after the text is set, because textSize measures the text the label
    // holds; the frame then fits the whole message.
    label.setFrame({0, 20, 320, label.textSize().height});
    const std::string text = label.labelContext()->attributedString().text;
    // The message is plain ASCII, so the byte offset from find serves as the character index the
    // label works with.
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
    // The finger goes down here and stays down until lift() near the end, because the highlight
    // lasts only while the link is touched.
    testing_support::Finger finger(label.window(), onLink, 1);
    rig.harness().pump();
    EXPECT_TRUE(label.highlightedRange().found());
    const auto word = label.labelContext()->frameForIndex(index("positioning") + 5);
    label.showRoundLoupeAtPoint({word.midX(), word.midY()});
    label.showSelectionCarets();
    rig.harness().pump();
    rig.harness().savePng("attributed-label-text");

    // What the picture shows, read from the same screen at 2x.
    const auto screen = rig.harness().screenshot();
    // Gives the share, from 0 to 1, of a rectangle's pixels that satisfy the predicate. The
    // rectangle is in window points, so its edges are doubled: x from 10 to 20 covers pixel
    // columns 20 to 39. Pixels off the screen are left out of both counts.
    auto count = [&](const Rect& points, const std::function<bool(const Color&)>& wanted) {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(points.minY() * 2); y < static_cast<int>(points.maxY() * 2); ++y) {
            for (int x = static_cast<int>(points.minX() * 2); x < static_cast<int>(points.maxX() * 2); ++x) {
                if (x < 0 || y < 0 || x >= screen->pixelWidth() || y >= screen->pixelHeight()) continue;
                ++all;
                if (wanted(screen->pixel(x, y))) ++hits;
            }
        }
        // A rectangle wholly off the screen has no pixels to count, and gives 0 instead of a
        // division by zero.
        return all ? double(hits) / all : 0.0;
    };
    // Turns a text range into window points: the layout's rectangle is moved by the text shift,
    // changed to view coordinates and then converted to the window, whose points the pixel count
    // expects.
    auto onScreen = [&](F2TextRange range) {
        const Rect r = label.labelContext()->frameForRange(range).offsetBy(0, -label.textShift());
        return label.convertRect(label.viewRectFromLabel(r), nullptr);
    };
    // The link under the finger lies on the highlight's dark grey (white 0.3 at 0.9 over white).
    auto highlightGrey = [](const Color& c) {
        // Each channel comes to 0.3 x 0.9 + 1 x 0.1 = 0.37, and the margin accepts values between
        // 0.31 and 0.43.
        return std::abs(c.red - 0.37) < 0.06 && std::abs(c.green - 0.37) < 0.06 && std::abs(c.blue - 0.37) < 0.06;
    };
    const Rect link = onScreen({index("call recording"), 14});
    EXPECT_GT(count(link, highlightGrey), 0.4);
    EXPECT_LT(count(onScreen({index("the desk"), 8}), highlightGrey), 0.05) << "only the link is highlighted";
    // The loupe over the selected word shows it magnified, on the selection's blue.
    auto selectionBlue = [](const Color& c) { return c.red < 0.1 && c.green < 0.1 && c.blue > 0.9; };
    const auto& loupe = label.roundLoupeView();
    ASSERT_NE(loupe->window(), nullptr);
    const Rect loupeFrame = loupe->convertRect(loupe->bounds(), nullptr);
    // Only x is compared, so the text shift, which moves a rectangle vertically, can be left out
    // here.
    EXPECT_NEAR(loupeFrame.midX(), label.convertRect(label.viewRectFromLabel(word), nullptr).midX(), 1);
    EXPECT_GT(count(loupeFrame, selectionBlue), 0.05);
    // The carets stand at the word's ends in their blue.
    auto caretBlue = [](const Color& c) {
        return std::abs(c.red - 0.259) < 0.08 && std::abs(c.green - 0.42) < 0.08 && std::abs(c.blue - 0.949) < 0.08;
    };
    const auto& caret = label.rightCaretView();
    ASSERT_NE(caret->superview(), nullptr);
    const Rect caretFrame = caret->convertRect(caret->bounds(), nullptr);
    // The range covers the 11 characters of "positioning", so its right edge is where the word
    // ends and the right caret should begin.
    EXPECT_NEAR(caretFrame.minX(), onScreen({index("positioning"), 11}).maxX(), 1.5);
    EXPECT_GT(count(caretFrame, caretBlue), 0.5);

    label.hideLoupe();
    rig.harness().advance(0.05);
    finger.lift();
    // A single tap is reported only after the wait for a second one has run out, hence the full
    // second after the lift.
    rig.harness().advance(1);
    // One entry in all: the earlier press and double tap landed on words outside the links and
    // reported nothing.
    EXPECT_EQ(rig.delegate->links, std::vector<std::string>{"media:call-recording"});
    EXPECT_FALSE(label.selectedRange().found());
}
