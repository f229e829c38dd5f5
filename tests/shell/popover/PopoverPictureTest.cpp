/*
 * Presents a real text popover on each idiom, saves a picture of it and checks both its geometry
 * and its painted colours. Frames are first brought to window coordinates so that the panel, its
 * text and the screen can be compared with each other. The same positions, turned from points into
 * pixels, then serve to sample a screenshot. The two idioms differ in the place, the picture's
 * name and where the panel view comes from; the checks after that are shared.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/shell/popover/F2PopoverBackgroundView.h"
#include "src/shell/popover/F2PopoverContainer.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/popover/F2PopoverControllerPhone.h"
#include "tests/shell/popover/PopoverFixture.h"

using platform::ui::Rect;

namespace {

// Shared edges count as inside, so a panel flush with the screen's edge passes.
bool inside(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

}  // namespace

// Pictures for people: a text popover under a source near the top, on each idiom. The panel hangs
// under the source with its arrow on the source's middle, inside the screen, the text whole inside
// it, and the panel and the arrow are painted in the popover's grey.
TEST(F2PopoverControllerPicture, TextPopover) {
    const std::string text = "Prices are delayed 15 minutes.";
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        PopoverScope scope(pad);
        scope.harness->checkLabelLayout();
        scope.root->view()->setBackgroundColor(platform::ui::Color::whiteColor());
        auto source = scope.source({pad ? 300.0 : 100.0, 80, 120, 30});
        source->setBackgroundColor(platform::ui::Color::white(0.5));
        auto popover = F2PopoverController::presentViewController(F2PopoverContainer::containerWithString(text), source);
        scope.harness->pump();
        auto path = scope.harness->savePng(pad ? "shell-popover-pad" : "shell-popover-phone");
        ASSERT_TRUE(std::filesystem::exists(path));

        // Just one of the two popovers is expected to exist on an idiom, so the panel is taken
        // from the matching one and the remaining checks need not know which it was.
        std::shared_ptr<platform::ui::View> panel;
        if (pad) {
            ASSERT_NE(popover->padPopover(), nullptr);
            panel = popover->padPopover()->panelView();
        } else {
            ASSERT_NE(popover->phonePopover(), nullptr);
            panel = popover->phonePopover()->backgroundView();
        }
        ASSERT_NE(panel, nullptr);
        const Rect frame = panel->convertRect(panel->bounds(), nullptr);
        const Rect screen = scope.harness->keyWindow()->bounds();
        // The source starts at 80 and is 30 high, so its lower edge, where the panel must begin,
        // is at 110.
        EXPECT_NEAR(frame.minY(), 110, 0.5) << "right under the source";
        EXPECT_NEAR(frame.midX(), source->frame().midX(), 0.5) << "centred on it";
        EXPECT_TRUE(inside(screen, frame)) << "inside the screen";

        auto label = scope.harness->require(testing_support::ViewQuery::text(text));
        const Rect textFrame = label->convertRect(label->bounds(), nullptr);
        EXPECT_TRUE(inside(frame, textFrame)) << "the text lies in the panel";
        EXPECT_GE(textFrame.minY(), frame.minY() + F2PopoverBackgroundView::kArrowHeight) << "below the arrow";

        auto picture = scope.harness->screenshot();
        const double scale = picture->scale();
        // Positions are in points but the picture is read in pixels: at a scale of 2, x = 160
        // reads pixel column 320.
        auto greyAt = [&](double x, double y) { return picture->pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
        // One sample lies on the source's middle line, 10 points below the panel's top and so
        // within the arrow; the other lies 12 points in from the left edge, clear of the letters.
        for (const auto& [what, point] : {std::pair{"the arrow", platform::ui::Point{source->frame().midX(), frame.minY() + 10}},
                                          std::pair{"the panel beside the text", platform::ui::Point{frame.minX() + 12, textFrame.midY()}}}) {
            SCOPED_TRACE(what);
            const auto pixel = greyAt(point.x, point.y);
            EXPECT_NEAR(pixel.alpha, 1, 0.01);
            EXPECT_NEAR(pixel.red, pixel.blue, 0.03) << "grey";
            EXPECT_GT(pixel.red, 0.2);
            EXPECT_LT(pixel.red, 0.5) << "dark, as the popover's gradient";
        }
        // 40 points left of the source and 4 below the panel's top is still in the strip that the
        // arrow takes up, so the white root view must show there.
        const auto beside = greyAt(source->frame().minX() - 40, frame.minY() + 4);
        EXPECT_GT(beside.red, 0.8) << "beside the arrow the screen shows through (dimmed a little on the phone)";
    }
}
