#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/Window.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButton.h"
#include "src/theme/F2ActionSheet/F2ActionSheetButtonView.h"
#include "src/theme/F2ActionSheet/F2ActionSheetPopoverPresenter.h"
#include "src/theme/F2ActionSheet/F2ActionSheetViewPhone.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "tests/theme/ThemeFixture.h"

using Log = std::vector<std::string>;

namespace {

std::shared_ptr<F2ActionSheet> recordingSheet(Log& log, const std::string& title = {}) {
    auto sheet = F2ActionSheet::create(title);
    sheet->addButtonWithTitle("Open", [&log] { log.push_back("Open"); });
    sheet->addButtonWithTitle("Send", [&log] { log.push_back("Send"); });
    sheet->addCancelButtonWithTitle("Cancel", [&log] { log.push_back("Cancel"); });
    sheet->setDismissed([&log] { log.push_back("dismissed"); });
    return sheet;
}

std::shared_ptr<platform::ui::View> screenWithAnchor(ThemeScope& scope, std::shared_ptr<platform::ui::View>& anchor) {
    auto root = platform::ui::View::create({0, 0, 768, 1024});
    anchor = platform::ui::View::create({300, 300, 100, 40});
    root->addSubview(anchor);
    scope.harness().show(root);
    return root;
}

}  // namespace

TEST(ActionSheetTest, PhoneGeometryAndCallbackOrder) {
    auto options = themeOptions(false);
    options.screenSize = platform::ui::Size{320, 480};
    ThemeScope scope(options);
    KXTheme::setTheme(F2Theme::create());
    auto root = platform::ui::View::create({0, 0, 320, 480});
    root->setBackgroundColor(KXTheme::theme()->generalBackgroundColor());
    scope.harness().show(root);

    Log log;
    auto sheet = recordingSheet(log);
    sheet->addDestructiveButtonWithTitle("Delete", true, [&log] { log.push_back("Delete"); });
    sheet->presentAnimated(true);
    scope.harness().advance(0.3);
    ASSERT_EQ(F2ActionSheet::visibleActionSheet(), sheet);
    const auto& buttons = sheet->actionSheetView()->buttonView()->subviews();
    ASSERT_EQ(buttons.size(), 4u);
    std::vector<double> tops;
    for (const auto& button : buttons) tops.push_back(button->frame().y());
    EXPECT_EQ(tops, (std::vector<double>{0, 49, 98, 152}));
    EXPECT_EQ(sheet->actionSheetView()->frame().maxY(), 480);
    EXPECT_EQ(sheet->shadowView()->alpha(), 0.5);
    scope.harness().savePng("action-sheet-phone");

    scope.harness().tapAt({160, 100});  // the backdrop: nothing
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), sheet);
    scope.harness().tap("Send");
    scope.harness().advance(0.3);
    EXPECT_EQ(log, (Log{"dismissed", "Send"}));
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);
    EXPECT_EQ(sheet->window(), nullptr);
    EXPECT_EQ(platform::ui::Window::keyWindow(), root->window());
}

TEST(ActionSheetTest, PhoneSheetSizes) {
    ThemeScope scope(themeOptions(false));
    Log log;
    auto sheet = F2ActionSheet::create();
    sheet->addButtonWithTitle("One", {});
    sheet->addButtonWithTitle("Two", {});
    sheet->addCancelButtonWithTitle("Cancel");
    auto view = F2ActionSheetViewPhone::create("", {sheet->buttons()[0], sheet->buttons()[1],
                                                    F2ActionSheetButton::create(F2ActionSheetButtonTypeCancel, "Cancel", {}, {})});
    std::vector<double> tops;
    for (const auto& button : view->buttonView()->subviews()) tops.push_back(button->frame().y());
    EXPECT_EQ(tops, (std::vector<double>{0, 49, 103}));
    EXPECT_EQ(view->buttonView()->frame().height(), 147);
    EXPECT_EQ(view->frame().height(), 167);

    auto titled = F2ActionSheetViewPhone::create("Only a title", {});
    EXPECT_EQ(titled->buttonView()->frame().height(), 0);
    EXPECT_EQ(titled->frame().height(), titled->titleLabel()->frame().maxY() + 10 + 10);
}

TEST(ActionSheetTest, ButtonListsAndSingleChoice) {
    ThemeScope scope(themeOptions(false));
    Log log;
    auto sheet = F2ActionSheet::create("Choices");
    sheet->addDestructiveButtonWithTitle("First", false, {});
    sheet->addDestructiveButtonWithTitle("Second", false, {});
    sheet->addButtonWithTitle("Only", [&log] { log.push_back("Only"); });
    sheet->addCancelButtonWithTitle("Cancel");
    EXPECT_EQ(sheet->itemCount(), 1u);
    EXPECT_TRUE(sheet->tapOnlyNonCancelButtonNow());
    EXPECT_EQ(log, (Log{"Only"}));
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);

    auto kept = F2ActionSheet::create();
    kept->addDestructiveButtonWithTitle("A", true, {});
    kept->addDestructiveButtonWithTitle("B", true, {});
    EXPECT_EQ(kept->itemCount(), 2u);
    EXPECT_FALSE(kept->tapOnlyNonCancelButtonNow());
    kept->addDisabledButtonWithTitle("Later");
    EXPECT_FALSE(kept->buttons().back()->button()->isEnabled());
}

TEST(ActionSheetTest, PresentingASecondSheetDismissesTheFirst) {
    ThemeScope scope(themeOptions(false));
    scope.harness().show(platform::ui::View::create({0, 0, 320, 568}));
    Log first;
    Log second;
    auto one = recordingSheet(first);
    auto two = recordingSheet(second);
    one->presentAnimated(false);
    two->presentAnimated(false);
    scope.harness().pump();
    EXPECT_EQ(first, (Log{"dismissed"}));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), two);
    two->dismissAnimated(false);
    two->dismissAnimated(false);  // not shown any more: nothing
    EXPECT_EQ(second, (Log{"dismissed"}));
}

TEST(ActionSheetTest, TabletPopoverHasNoCancelAndTellsDismissalOnce) {
    ThemeScope scope(themeOptions(true));
    KXTheme::setTheme(F2ThemePad::create());
    std::shared_ptr<platform::ui::View> anchor;
    auto root = screenWithAnchor(scope, anchor);

    Log log;
    auto sheet = recordingSheet(log, "Security");
    sheet->presentFromView(anchor);
    scope.harness().advance(0.3);
    ASSERT_NE(sheet->popoverController(), nullptr);
    EXPECT_EQ(scope.harness().find(testing_support::ViewQuery::text("Cancel")), nullptr);
    scope.harness().savePng("action-sheet-pad");
    scope.harness().tap("Open");
    scope.harness().advance(0.3);
    EXPECT_EQ(log, (Log{"dismissed", "Open"}));  // once, before the button's callback
    EXPECT_TRUE(platform::ui::PopoverController::visiblePopovers().empty());

    log.clear();
    sheet->presentFromRect({0, 0, 10, 10}, anchor);
    scope.harness().advance(0.3);
    scope.harness().tapAt({700, 1000});  // outside: the person closes it
    scope.harness().advance(0.3);
    EXPECT_EQ(log, (Log{"dismissed"}));
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);
}

TEST(ActionSheetTest, TabletSheetWithoutAnchorDismissesItself) {
    ThemeScope scope(themeOptions(true));
    Log log;
    auto sheet = recordingSheet(log);
    sheet->presentAnimated(true);
    EXPECT_EQ(log, (Log{"dismissed"}));
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);

    log.clear();
    auto offScreen = platform::ui::View::create({0, 0, 50, 50});  // in no window
    sheet->presentFromView(offScreen);
    EXPECT_EQ(log, (Log{"dismissed"}));
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);
}
