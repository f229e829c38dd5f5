#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2CaretView.h"
#include "src/theme/F2AttributedLabel/F2LoupeView.h"
#include "testing/harness/Finger.h"
#include "tests/theme/AttributedLabelRig.h"

using platform::ui::Point;
using platform::ui::Rect;

TEST(AttributedLabelCaretTest, CaretsStandBesideTheCharacterWithTheirKnobs) {
    ThemeScope scope(themeOptions(false));
    struct Case {
        std::shared_ptr<F2CaretView> caret;
        Rect frame;
    } cases[] = {
        {F2CaretView::leftCaretView(), {38, 100, 2, 16}},
        {F2CaretView::rightCaretView(), {48, 100, 2, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caret->type());
        c.caret->setCharacterFrame({40, 100, 8, 16});
        EXPECT_EQ(c.caret->frame(), c.frame);
        EXPECT_EQ(c.caret->characterCenter(), (Point{44, 108}));
        c.caret->layoutIfNeeded();
        const Rect knob = c.caret->subviews().front()->frame();
        ASSERT_GT(knob.height(), 0);
        EXPECT_EQ(knob.midX(), 1);
        // Above the bar, overlapping it by 4 points, for the start; hanging below it for the end.
        EXPECT_EQ(knob.y(), c.caret->type() == F2CaretViewTypeLeft ? 4 - knob.height() : 16);
    }
    // In a label the label-space frame is turned over the label's height.
    auto host = platform::ui::View::create({0, 0, 320, 200});
    host->addSubview(cases[0].caret);
    EXPECT_EQ(cases[0].caret->frame(), (Rect{38, 84, 2, 16}));
    EXPECT_EQ(cases[0].caret->labelFrame(), (Rect{38, 100, 2, 16}));
}

TEST(AttributedLabelCaretTest, CaretsShowOnlyForASelectionAndOnlyOnce) {
    auto label = F2AttributedLabel::create({0, 40, 320, 60});
    AttributedLabelRig rig(label);
    label->setAttributedString(sampleLinkText());
    const auto subviews = label->subviews().size();
    for (F2TextRange none : {F2TextRange{-1, 0}, F2TextRange{3, 0}}) {
        label->setSelectedCFRange(none);
        label->showSelectionCarets();
        EXPECT_EQ(label->subviews().size(), subviews);
    }
    label->setSelectedCFRange({9, 9});
    label->showSelectionCarets();
    label->showSelectionCarets();
    EXPECT_EQ(label->subviews().size(), subviews + 2);
    const Rect first = label->labelContext()->frameForIndex(9);
    EXPECT_EQ(label->leftCaretView()->characterFrame(), first);
    EXPECT_EQ(label->rightCaretView()->characterFrame(), label->labelContext()->frameForIndex(17));
}

TEST(AttributedLabelCaretTest, DraggingTheLeftCaretNeverCrossesTheEndOfTheSelection) {
    struct Case {
        const char* name;
        int32_t target;
        F2TextRange selected;
    } cases[] = {
        {"beyond the last selected character", 21, {9, 9}},
        {"onto the last selected character", 17, {17, 1}},
        {"back to an earlier word", 5, {5, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributedLabelRig rig(F2AttributedLabel::create({0, 40, 320, 60}));
        auto& label = *rig.label;
        label.setAttributedString(sampleLinkText());
        label.setSelectedCFRange({9, 9});
        label.showSelectionCarets();
        // The finger lands on the caret and moves: once it has moved far enough to drag, the caret
        // follows it at the distance they had then.
        const auto& caret = label.leftCaretView();
        auto toWindow = [&](Point p) { return label.convertPoint(label.viewRectFromLabel({p.x, p.y, 0, 0}).origin, nullptr); };
        const Point grab = caret->labelFrame().center();
        const Point began{grab.x + 12, grab.y};
        testing_support::Finger finger(label.window(), toWindow(grab), 1);
        rig.harness().advance(0.05);
        finger.moveTo(toWindow(began));
        rig.harness().pump();
        ASSERT_EQ(label.currentAdjustmentCaret(), caret);
        const Point offset{began.x - caret->characterCenter().x, began.y - caret->characterCenter().y};
        const Rect target = label.labelContext()->frameForIndex(c.target);
        rig.harness().advance(0.05);
        finger.moveTo(toWindow({target.midX() + offset.x, target.midY() + offset.y}));
        rig.harness().advance(0.05);
        finger.lift();
        rig.harness().pump();
        EXPECT_EQ(label.selectedCFRange(), c.selected);
        EXPECT_EQ(label.currentAdjustmentCaret(), nullptr);
        EXPECT_EQ(label.rectangleLoupeView()->superview(), nullptr);
        EXPECT_EQ(caret->superview(), rig.label);
    }
}

TEST(AttributedLabelCaretTest, ALoupeGivesItsHostBackTheHiddenFlagItHad) {
    ThemeScope scope(themeOptions(false));
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden);
        auto host = platform::ui::View::create({0, 0, 320, 568});
        host->setHidden(hidden);
        auto loupe = F2LoupeView::rectangleLoupeView();
        EXPECT_EQ(loupe->bounds().size, (platform::ui::Size{145, 59}));
        EXPECT_EQ(loupe->contentView()->frame(), (Rect{7, 5, 131, 34}));
        loupe->hideAnimated(true);  // not shown: nothing
        loupe->showInView(host, true);
        EXPECT_FALSE(host->isHidden());
        loupe->showInView(host, true);
        EXPECT_EQ(host->subviews().size(), 1u);
        loupe->hideAnimated(true);
        scope.harness().advance(0.2);
        EXPECT_EQ(loupe->superview(), nullptr);
        EXPECT_EQ(host->isHidden(), hidden);
    }
}

TEST(AttributedLabelCaretTest, TheRoundLoupeShowsA98PointSquareAbout1_3TimesLargerInItsOwnWindow) {
    AttributedLabelRig rig(F2AttributedLabel::create({0, 40, 320, 60}));
    rig.label->setAttributedString(sampleLinkText());
    rig.label->showRoundLoupeAtPoint({100, 10});
    const auto& loupe = rig.label->roundLoupeView();
    const auto image = loupe->contentView()->image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (platform::ui::Size{98, 98}));
    EXPECT_NEAR(image->scale(), 2 * 127.0 / 98.0, 1e-6);
    auto window = rig.label->attributedLabelWindow();
    EXPECT_EQ(loupe->superview(), window);
    EXPECT_EQ(window->windowLevel(), platform::ui::Window::kLevelStatusBar);
    EXPECT_FALSE(window->isHidden());
    EXPECT_FALSE(window->isKeyWindow());
    // Its bottom middle is 20 points below the finger.
    const Point finger = rig.label->convertPoint(rig.label->viewRectFromLabel({100, 10, 0, 0}).origin, nullptr);
    EXPECT_EQ(loupe->frame().midX(), finger.x + 0.5);
    EXPECT_EQ(loupe->frame().maxY(), finger.y + 20);
    rig.label->hideLoupe();
    rig.harness().advance(0.2);
    EXPECT_TRUE(window->isHidden());
}
