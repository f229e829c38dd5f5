#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "tests/theme/ThemeFixture.h"

namespace {

const std::string kRule = "========================================";
const std::string kIndent = "    ";

bool isFaceLine(const std::string& line) { return line.rfind(kIndent, 0) == 0; }

}  // namespace

// The listing names every family and, under it, that family's own faces (not the family again);
// a face the application registered from its file appears under its family.
TEST(FontListTest, ListsEachFamilyWithItsFaces) {
    ThemeScope scope(themeOptions(false));
    ASSERT_TRUE(UIFontF2Theme::F2avenirBlack(11).has_value());

    const std::vector<std::string> lines = UIFontF2Theme::listOfFontsLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), kRule);
    EXPECT_EQ(lines[1], "Available Fonts");
    EXPECT_EQ(lines.back(), kRule);

    std::string family;
    std::string familyOfAvenirBlack;
    std::vector<std::string> dejaVuSansFaces;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("Family: ", 0) == 0) {
            family = line.substr(8);
            EXPECT_TRUE(i + 2 < lines.size() && isFaceLine(lines[i + 1])) << family << " lists no face";
            continue;
        }
        ASSERT_TRUE(isFaceLine(line)) << line;
        ASSERT_FALSE(family.empty()) << "a face before any family: " << line;
        const std::string face = line.substr(kIndent.size());
        if (face == "AvenirLT-Black") familyOfAvenirBlack = family;
        if (family == "DejaVu Sans") dejaVuSansFaces.push_back(face);
    }
    EXPECT_FALSE(familyOfAvenirBlack.empty());
    // The faces of a family are named as faces, regular and bold apart.
    EXPECT_NE(std::find(dejaVuSansFaces.begin(), dejaVuSansFaces.end(), "DejaVuSans"), dejaVuSansFaces.end());
    EXPECT_NE(std::find(dejaVuSansFaces.begin(), dejaVuSansFaces.end(), "DejaVuSans-Bold"), dejaVuSansFaces.end());

    EXPECT_TRUE(platform::ui::Font::fontNamesForFamilyName("No Such Family").empty());
}
