/*
 * Checks themed text inputs and bar items by building them under a chosen theme setup, driving
 * them, and comparing frames, colours, text and rendered pixels with exact numbers. A test opens a
 * ThemeScope first, since the later steps rely on its theme options and, where there are taps or
 * pictures, on its harness. Views go into a root that the harness shows before it taps. The
 * placeholder test works differently: it draws a reference word into a bitmap, snapshots the
 * fields without their background, and compares the two boxes of red pixels that redInk finds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/WebView.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2ThemedInput/F2DarkTextField.h"
#include "src/theme/F2ThemedInput/F2TextField.h"
#include "src/theme/F2ThemedInput/F2TextFieldDelegate.h"
#include "src/theme/F2ThemedInput/F2TextFieldWithBG.h"
#include "src/theme/F2ThemedInput/F2ThemeTextField.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"
#include "src/theme/F2ThemedInput/UIBarButtonItemF2Theme.h"
#include "src/theme/F2ThemedInput/UIViewF2Theme.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Rect;

namespace {
// Keeps the address of the field last reported as cleared, so a test can tell both that the
// callback ran and which field it named. The pointer does not own the field, so it may be compared
// or used just while the test still holds that field.
class ClearRecorder : public F2TextFieldDelegate {
public:
    void textFieldDidClear(F2TextField& field) override { cleared = &field; }
    F2TextField* cleared = nullptr;
};
}  // namespace

TEST(InputsTest, KeyboardAppearanceFollowsTheThemeAtCreation) {
    for (const char* version : {"12.0", "6.1"}) {
        // Made anew for each version, because the first expectation below needs a state without a
        // theme and the previous pass has set one.
        ThemeScope scope(themeOptions(false, version));
        EXPECT_EQ(F2ThemeTextField::create()->keyboardAppearance(), platform::ui::KeyboardAppearance::Default);  // no theme yet
        KXTheme::setTheme(F2Theme::create());
        // The version is a C string, so it is wrapped in std::string to compare characters; a bare
        // == would compare addresses. With a theme set, 12.0 expects Dark and 6.1 still expects
        // Default.
        auto expected = std::string(version) == "12.0" ? platform::ui::KeyboardAppearance::Dark : platform::ui::KeyboardAppearance::Default;
        EXPECT_EQ(F2ThemeTextField::create()->keyboardAppearance(), expected);
        EXPECT_EQ(F2ThemeTextView::create()->keyboardAppearance(), expected);
        EXPECT_EQ(F2ThemeWebView::create()->keyboardAppearance(), expected);
        // The control case: the platform's own web view stays at Default while the theme is set,
        // so the dark keyboard belongs to the themed classes and is no global switch.
        EXPECT_EQ(platform::ui::WebView::create()->keyboardAppearance(), platform::ui::KeyboardAppearance::Default);
    }
}

TEST(InputsTest, PaddedFieldLayoutClearButtonAndDelegate) {
    ThemeScope scope(themeOptions(false));
    auto field = F2TextField::create({20, 100, 200, 40});
    field->layoutIfNeeded();
    // With a padding of 10 on all sides, 200 - 2 * 10 = 180 and 40 - 2 * 10 = 20. The origin is
    // relative to the view, so the outer 20, 100 plays no part.
    EXPECT_EQ(field->textField()->frame(), (Rect{10, 10, 180, 20}));
    EXPECT_EQ(field->containerView()->frame().size, (platform::ui::Size{200, 40}));
    // A new padding shows in the frames after the next layout, hence the second layoutIfNeeded
    // before the frame is read.
    field->setPadding(0);
    field->layoutIfNeeded();
    EXPECT_EQ(field->textField()->frame(), (Rect{0, 0, 200, 40}));

    // Kept for comparison: disabling takes the clear button away, and enabling installs a
    // different one. Code that holds on to the old button would be left with one that is no longer
    // in the field, so the tap below fetches it again.
    auto clearButton = field->textField()->rightView();
    ASSERT_NE(clearButton, nullptr);
    field->setEnabled(false);
    EXPECT_EQ(field->textField()->rightView(), nullptr);
    field->setEnabled(true);
    ASSERT_NE(field->textField()->rightView(), nullptr);
    EXPECT_NE(field->textField()->rightView(), clearButton);

    auto root = platform::ui::View::create({0, 0, 320, 568});
    root->addSubview(field);
    scope.harness().show(root);
    // The local shared pointer keeps the recorder alive until the tap has been delivered and its
    // result read.
    auto delegate = std::make_shared<ClearRecorder>();
    field->setDelegate(delegate);
    field->textField()->setText("ABC");
    scope.harness().tap(field->textField()->rightView());
    EXPECT_EQ(field->textField()->text(), "");
    // Clearing by the button empties the text but has to leave the field focused, so that the user
    // can go on typing.
    EXPECT_TRUE(field->textField()->isFirstResponder());
    EXPECT_EQ(delegate->cleared, field.get());
}

// A field or container put in through the setters takes the old one's place at the next layout,
// and the view's own operations then act on the new field.
TEST(InputsTest, PaddedFieldTakesAReplacedFieldAndContainer) {
    ThemeScope scope(themeOptions(false));
    auto field = F2TextField::create({20, 100, 200, 40});
    auto inner = F2ThemeTextField::create();
    // The size is zero on purpose. Layout should keep the container's origin of 3, 4 and fill in
    // the size from the outer view, which gives 3, 4, 200, 40.
    auto container = platform::ui::View::create({3, 4, 0, 0});
    container->addSubview(inner);
    field->addSubview(container);
    field->setTextField(inner);
    field->setContainerView(container);
    EXPECT_EQ(field->textField(), inner);
    EXPECT_EQ(field->containerView(), container);
    // Marks the layout as due, so that the call after it has work to do with the replaced views.
    field->setNeedsLayout();
    field->layoutIfNeeded();
    EXPECT_EQ(inner->frame(), (Rect{10, 10, 180, 20}));
    EXPECT_EQ(container->frame(), (Rect{3, 4, 200, 40}));

    // The switch is made on the outer view and read on the inner field, which proves that the call
    // is forwarded to the replacement. Enabling again is also what the clear button expected below
    // depends on.
    field->setEnabled(false);
    EXPECT_FALSE(inner->isEnabled());
    field->setEnabled(true);
    ASSERT_NE(inner->rightView(), nullptr);
    inner->setText("IBM");
    auto root = platform::ui::View::create({0, 0, 320, 568});
    root->addSubview(field);
    scope.harness().show(root);
    scope.harness().tap(inner->rightView());
    EXPECT_EQ(inner->text(), "");

    // Nothing in its place: the view still lays out and answers.
    field->setTextField(nullptr);
    field->setContainerView(nullptr);
    field->setNeedsLayout();
    field->layoutIfNeeded();
    field->setEnabled(false);
    // With no inner field to ask, the answer has to come from state the view keeps itself; giving
    // up focus has nothing to act on and reports false.
    EXPECT_FALSE(field->isEnabled());
    EXPECT_FALSE(field->resignFirstResponder());
}

TEST(InputsTest, FieldWithBackgroundInsetsAndPlaceholderPlace) {
    ThemeScope scope(themeOptions(false));
    auto field = F2TextFieldWithBG::create({0, 0, 100, 30});
    // The second number is the left inset: the text starts at x = 5 and the width shrinks to 100 -
    // 5 = 95, for display and editing alike.
    field->setTextEdgeInsets({0, 5, 0, 0});
    EXPECT_EQ(field->textRect(field->bounds()), (Rect{5, 0, 95, 30}));
    EXPECT_EQ(field->editingRect(field->bounds()), (Rect{5, 0, 95, 30}));

    // A placeholder about 14 points high (12-point text) in a 31-point rect on the 2x screen is
    // placed at y = 8.5, whatever the field's own font and the rect's own y.
    field->setPlaceholder("Search");
    field->setFont(platform::ui::Font::systemFont(20));
    field->setPlaceholderFont(platform::ui::Font::systemFont(12));
    // The exact value below rests on this height: (31 - 14) / 2 = 8.5. If the system font measured
    // differently, the test stops here instead of failing on a position that looks wrong. The
    // 20-point field font would give another height, and adding the rect's y would give 15.5.
    ASSERT_NEAR(platform::ui::measureText("Search", platform::ui::Font::systemFont(12)).height, 14, 0.1);
    EXPECT_EQ(field->placeholderDrawingRect({5, 7, 100, 31}).y(), 8.5);
    EXPECT_EQ(field->placeholderDrawingRect({5, 7, 100, 31}).x(), 5);

    auto dark = F2DarkTextField::create({0, 0, 200, 30});
    EXPECT_NE(dark->background(), nullptr);
    EXPECT_EQ(dark->textEdgeInsets().left, 5);
    EXPECT_EQ(dark->font().size, 14);
    EXPECT_EQ(dark->placeholderColor(), platform::ui::Color::white(0.7));
    EXPECT_EQ(F2TextFieldWithBG::create()->placeholderColor(), platform::ui::Color::white(0.7));
}

namespace {

// The box of the pixels of one colour (red above 0.8, green and blue below 0.3), in pixels.
Rect redInk(const platform::ui::Image& image) {
    // The box starts inside out, with the minimums past the last pixel and the maximums at -1. The
    // first red pixel therefore sets all four edges, and maxX stays negative if there is none.
    int minX = image.pixelWidth(), minY = image.pixelHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const auto p = image.pixel(x, y);
            // Blended edge pixels are left out as well: half red over white is about 1, 0.5, 0.5
            // and fails the green and blue limits.
            if (p.red < 0.8 || p.green > 0.3 || p.blue > 0.3) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    // An image without red gives an empty rectangle, which the callers catch by asserting a width
    // above zero.
    if (maxX < 0) return {};
    // Both edges are inclusive, hence the + 1: columns 3 to 7 are 5 pixels wide.
    return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

}  // namespace

// The placeholder as the screen draws it: in its own colour and font, whole, at the left of the
// text rectangle and centred vertically, for a left-aligned, a centred and a right-aligned field
// alike.
TEST(InputsTest, PlaceholderIsDrawnInItsColourAndFontAtTheLeftOfTheTextRect) {
    // The whole word, as a layout without any width limit draws it.
    platform::ui::TextLayout whole("Symbol", platform::ui::Font::systemFont(12), platform::ui::Color::rgb(1, 0, 0));
    // The scale of 2 matches the snapshots taken below, so both boxes count the same pixels.
    // Drawing at 0, 0 leaves just the glyphs' own offset in the box, which is subtracted later.
    auto bitmap = platform::ui::GraphicsContext::createBitmap({100, 31}, 2);
    whole.draw(*bitmap, {0, 0});
    const Rect wholeInk = redInk(*bitmap->makeImage());
    ASSERT_GT(wholeInk.width(), 0);

    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ThemeScope scope(themeOptions(pad));
        const double width = pad ? 768 : 320;
        auto root = platform::ui::View::create({0, 0, width, pad ? 1024.0 : 568.0});
        root->setBackgroundColor(platform::ui::Color::white(1));
        std::vector<std::shared_ptr<F2DarkTextField>> fields;
        const platform::ui::TextAlignment alignments[] = {platform::ui::TextAlignment::Left, platform::ui::TextAlignment::Center,
                                                          platform::ui::TextAlignment::Right};
        double top = 40;
        for (auto alignment : alignments) {
            // The fields are 200 points wide on the phone and 648 on the pad, far wider than the
            // word, so centring or right alignment would visibly move it. Their tops at 40, 80 and
            // 120 leave 9 points between them.
            auto field = F2DarkTextField::create({10, top, width - 120, 31});
            field->setPlaceholder("Symbol");
            field->setPlaceholderFont(platform::ui::Font::systemFont(12));
            field->setPlaceholderColor(platform::ui::Color::rgb(1, 0, 0));
            field->setTextAlignment(alignment);
            root->addSubview(field);
            fields.push_back(field);
            top += 40;
        }
        scope.harness().show(root);
        scope.harness().savePng(pad ? "theme-placeholders-pad" : "theme-placeholders-phone");

        for (const auto& field : fields) {
            SCOPED_TRACE(static_cast<int>(field->textAlignment()));
            const Rect rect = field->placeholderRect(field->bounds());
            EXPECT_EQ(rect.x(), 5);
            // 12-point text is about 14 points high: 8.5 down a 31-point field on the 2x screen.
            EXPECT_EQ(field->placeholderDrawingRect(rect).y(), 8.5);
            // Drawn without the field's picture behind it, so that only the placeholder is red.
            field->setBackground(nullptr);
            const Rect ink = redInk(*platform::ui::ViewRenderer::snapshot(*field, 2));
            ASSERT_GT(ink.width(), 0);
            // Equal size is the test for the whole word: a shortened or clipped placeholder would
            // leave a smaller box.
            EXPECT_EQ(ink.size, wholeInk.size);
            // Points become pixels at scale 2: the ink must sit 2 * 5 = 10 pixels further right
            // than in the reference, and 2 * 8.5 = 17 further down.
            EXPECT_EQ(ink.x() - wholeInk.x(), 2 * rect.x());
            EXPECT_EQ(ink.y() - wholeInk.y(), 2 * 8.5);
        }
    }
}

// The item's title, title colour, font and action reach its inner button, and a tap on the bar
// runs the action.
TEST(InputsTest, BarItemPassesItsLookAndActionToItsButton) {
    ThemeScope scope(themeOptions(false));
    auto item = UIBarButtonItemF2Theme::F2barButtonItemWithTitle("Sort", {70, 31}, nullptr, nullptr, nullptr);
    UIBarButtonItemF2Theme::F2setTitle(*item, "Done", platform::ui::ControlState::Normal);
    UIBarButtonItemF2Theme::F2setTitle(*item, "Done!", platform::ui::ControlState::Highlighted);
    UIBarButtonItemF2Theme::F2setTitleColor(*item, UIColorF2Theme::F2amber(), platform::ui::ControlState::Normal);
    UIBarButtonItemF2Theme::F2setFont(*item, platform::ui::Font::systemFont(15));
    int taps = 0;
    // The action captures the local counter by reference, so it must not run after this test has
    // returned.
    UIBarButtonItemF2Theme::F2addTarget(*item, [&taps] { ++taps; }, platform::ui::ControlEvents::TouchUpInside);

    auto button = UIBarButtonItemF2Theme::F2insideButton(*item);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(platform::ui::ControlState::Normal), "Done");
    EXPECT_EQ(button->title(platform::ui::ControlState::Highlighted), "Done!");
    EXPECT_EQ(button->titleColor(platform::ui::ControlState::Normal), UIColorF2Theme::F2amber());
    EXPECT_EQ(button->titleLabel()->font().size, 15);

    auto root = platform::ui::View::create({0, 0, 320, 568});
    auto toolbar = platform::ui::Toolbar::create({0, 524, 320, 44});
    toolbar->setItems({item});
    root->addSubview(toolbar);
    scope.harness().show(root);
    // Finds its target by the visible title, so it also shows that "Done" has replaced the "Sort"
    // given at creation.
    scope.harness().tap("Done");
    EXPECT_EQ(taps, 1);
    // Earlier the colour was read back as the setting for a state; here it is read from the label
    // itself, once the bar is on screen.
    EXPECT_EQ(button->titleLabel()->textColor(), UIColorF2Theme::F2amber());

    // A plain item has no inner button: nothing to pass on, and nothing breaks.
    auto plain = platform::ui::BarButtonItem::create("Edit");
    UIBarButtonItemF2Theme::F2setTitle(*plain, "Done", platform::ui::ControlState::Normal);
    UIBarButtonItemF2Theme::F2setFont(*plain, platform::ui::Font::systemFont(15));
    UIBarButtonItemF2Theme::F2addTarget(*plain, [&taps] { ++taps; }, platform::ui::ControlEvents::TouchUpInside);
    // The title setter does not fall back to the item's own title, so a plain item keeps "Edit".
    EXPECT_EQ(plain->title(), "Edit");
}
