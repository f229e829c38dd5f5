/*
 * Reads back the labels, colours and images of a contact cell after its setters run, then draws
 * three cells in a window and saves them as a PNG. The first test works on one cell from start to
 * finish, so its steps depend on their order. The style left by the last table case is still in
 * force when the titles are checked, and the photo set near the end is what the reuse step has to
 * remove. The second test builds cells of its own.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "testing/support/TestOutput.h"
#include "src/contacts/ui/F2ContactCellView.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

TEST(ContactCellViewTest, ThirdAndFourthLines) {
    const auto cell = F2ContactCellView::createContactCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "ContactCellView");
    EXPECT_EQ(cell->style(), 1);
    EXPECT_FALSE(cell->usedInWidget());
    // Style and prefix together decide the result. "OUT: Holiday" is expected in capitals and red
    // in style 0, but as typed and gray in style 1. Lower-case "out: late" stays as typed and is
    // green, so the "OUT:" prefix has to match by case.
    const struct {
        int style;
        const char* text;
        const char* shown;
        platform::ui::Color colour;
    } cases[] = {
        {0, "OUT: Holiday", "OUT: HOLIDAY", UIColorF2Theme::F2red()},
        {0, "IN: desk", "IN: DESK", UIColorF2Theme::F2green()},
        {0, "out: late", "out: late", UIColorF2Theme::F2green()},
        {0, "<<Group>>", "<<GROUP>>", platform::ui::Color::rgb(0, 1, 1)},
        {1, "OUT: Holiday", "OUT: Holiday", UIColorF2Theme::F2gray2()},
    };
    // Nothing is reset between passes, so each case must overwrite the text and colour of the one
    // before. The last one leaves the cell in style 1.
    for (const auto& c : cases) {
        cell->setStyle(c.style);
        cell->setSubSubtitle(c.text);
        EXPECT_EQ(cell->subSubtitleLabel()->text(), c.shown);
        EXPECT_EQ(cell->subSubtitleLabel()->textColor(), c.colour) << c.text;
    }
    // The letter becomes words, "H" giving "(Holiday)". A letter with no meaning, such as "Q" at
    // the end of the test, must give empty text.
    cell->setOutCode("H");
    EXPECT_EQ(cell->subSubSubtitleLabel()->text(), "(Holiday)");
    EXPECT_EQ(cell->subSubSubtitleLabel()->textColor(), UIColorF2Theme::F2amber());

    cell->setTitle("Bob Stone");
    cell->setSubtitle("quarry ltd");
    cell->uuid = 5;
    cell->setStatus(2);
    cell->setSearchCell(true);
    EXPECT_EQ(cell->titleLabel()->text(), "BOB STONE");
    EXPECT_EQ(cell->subtitleLabel()->text(), "QUARRY LTD");
    EXPECT_EQ(cell->statusDotImageView()->image(), F2UserPresenceImage::imageForPresenceStatus(2));
    // The same label takes this text in lower case, where setTitle put it in capitals.
    cell->setEmailTitle("Bob@X.Test");
    EXPECT_EQ(cell->titleLabel()->text(), "bob@x.test");

    // A reused cell shows nothing of the last person, not even the photo.
    const auto defaultImage = cell->contactImageView()->image();
    cell->setImage(platform::ui::Image::named("zq_ic_contact_pchat.png"));
    // Without this check a photo that failed to load or to be set would let the comparison after
    // reuse pass with nothing restored.
    ASSERT_NE(cell->contactImageView()->image(), defaultImage);
    cell->prepareForReuse();
    EXPECT_EQ(cell->titleLabel()->text(), "");
    EXPECT_EQ(cell->subSubSubtitleLabel()->text(), "");
    EXPECT_EQ(cell->uuid, 0);
    // Reuse forgets the person but keeps the style, which was 1 before the call.
    EXPECT_EQ(cell->style(), 1);
    EXPECT_FALSE(cell->searchCell());
    EXPECT_EQ(cell->statusDotImageView()->image(), F2UserPresenceImage::imageForPresenceStatus(0));
    // Two null images would compare equal, so the default has to exist for the next check to mean
    // anything.
    ASSERT_NE(defaultImage, nullptr);
    EXPECT_EQ(cell->contactImageView()->image(), defaultImage);
    cell->setOutCode("Q");
    EXPECT_EQ(cell->subSubSubtitleLabel()->text(), "");
    EXPECT_EQ(F2ContactCellView::F2ContactCellViewHeight, 60);
}

// A picture of both styles and a group row, as a list shows them, for a person to look at: it
// checks only that the picture is drawn.
TEST(ContactCellViewTest, PictureOfBothStyles) {
    auto window = platform::ui::Window::create({0, 0, 320, 180});
    window->setBackgroundColor(platform::ui::Color::black());
    const auto directory = F2ContactCellView::createContactCell();
    directory->setStyle(0);
    directory->setTitle("Ada Demo");
    directory->setSubtitle("Client Engineering");
    directory->setSubSubtitle("OUT: Holiday");
    directory->setOutCode("H");
    directory->setStatus(3);
    const auto plain = F2ContactCellView::createContactCell();
    plain->setSearchCell(true);
    plain->setTitle("Bob Stone");
    plain->setSubtitle("BSTONE");
    plain->setSubSubtitle("Quarry Ltd");
    plain->setStatus(2);
    const auto group = F2ContactCellView::createContactCell();
    group->setSearchCell(true);
    group->setTitle("GROUP");
    group->setSubtitle("1ST DESK");
    group->setImage(platform::ui::Image::named("zq_ic_contact_pchat.png"));
    // Three cells of height 60 at y 0, 60 and 120 fill the window's 180 exactly. A fourth would
    // need a taller window.
    double y = 0;
    for (const auto& cell : {directory, plain, group}) {
        cell->setFrame({0, y, 320, 60});
        window->addSubview(cell);
        y += 60;
    }
    const auto path = testing_support::testOutputFolder() / "contacts-cell-styles.png";
    ASSERT_TRUE(platform::ui::ViewRenderer::renderToPng(*window, path, 2));
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
