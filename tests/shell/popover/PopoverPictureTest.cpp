#include <gtest/gtest.h>

#include "src/shell/popover/F2PopoverContainer.h"
#include "src/shell/popover/F2PopoverController.h"
#include "tests/shell/popover/PopoverFixture.h"

// Pictures for people: a text popover under a source near the top, on each idiom.
TEST(F2PopoverControllerPicture, TextPopover) {
    for (bool pad : {false, true}) {
        PopoverScope scope(pad);
        auto source = scope.source({pad ? 300.0 : 100.0, 80, 120, 30});
        source->setBackgroundColor(platform::ui::Color::white(0.5));
        F2PopoverController::presentViewController(
            F2PopoverContainer::containerWithString("Prices are delayed 15 minutes."), source);
        scope.harness->pump();
        auto path = scope.harness->savePng(pad ? "shell-popover-pad" : "shell-popover-phone");
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}
