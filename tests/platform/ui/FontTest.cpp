/*
 * Checks how face names turn into installed families, how metrics scale, how a font file is
 * registered and forgotten, and that measuring agrees across threads. Registered fonts belong to
 * the whole process, so the registration test must reset them before its temporary folder goes. It
 * makes its own font by renaming an installed one, which gives it names that nothing else on the
 * machine should answer to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "testing/support/TempDir.h"

using namespace platform::ui;

namespace {

// One row: the face name asked for, then the family, weight and slant it must resolve to.
struct FontMappingCase {
    const char* face;
    const char* family;
    Font::Weight weight;
    bool italic;
};

// The search resumes after the inserted text, so a replacement that contains the searched name is
// not replaced again. The searched name must not be empty, since an empty match is found at every
// position.
void fontTestReplaceAll(std::string& bytes, const std::string& from, const std::string& to) {
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
}

// Puts a zero byte before each character, which is UTF-16 big endian for ASCII only: "Kx" becomes
// 00 4B 00 78.
std::string fontTestUtf16Be(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

// A font file no fontconfig folder holds: the installed monospaced DejaVu face with its names
// changed in place (same lengths, so the tables stay where they are).
std::filesystem::path fontTestMakeRenamedFont(const std::filesystem::path& dir) {
    // An empty path tells the caller that the source font is not installed.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    if (!in) return {};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each pair has equal length, 16 and 14 characters. That is why the second name drops the "e"
    // of "Face": with it the name would be 15 long and every later table would shift away from its
    // recorded offset.
    const std::pair<std::string, std::string> renames[] = {
        {"DejaVu Sans Mono", "KxaTestFace Mono"},
        {"DejaVuSansMono", "KxaTestFacMono"},
    };
    for (const auto& [from, to] : renames) {
        fontTestReplaceAll(bytes, from, to);
        // A font's name table can hold the same name both as single bytes and as UTF-16, so both
        // forms are renamed; otherwise the old name could still be found.
        fontTestReplaceAll(bytes, fontTestUtf16Be(from), fontTestUtf16Be(to));
    }
    std::filesystem::path path = dir / "renamed-face.ttf";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

TEST(Font, FaceNamesMapOntoInstalledFamilies) {
    // Weight and slant come from the name's suffix. Heavy and Black both end up as Bold, an
    // unknown name containing "Mono" still gets the monospaced family, and a name with no clue
    // falls back to DejaVu Sans Regular.
    const FontMappingCase cases[] = {
        {"HelveticaNeue", "DejaVu Sans", Font::Weight::Regular, false},
        {"HelveticaNeue-Bold", "DejaVu Sans", Font::Weight::Bold, false},
        {"HelveticaNeue-Medium", "DejaVu Sans", Font::Weight::Medium, false},
        {"HelveticaNeue-Semibold", "DejaVu Sans", Font::Weight::Semibold, false},
        {"Helvetica-BoldOblique", "DejaVu Sans", Font::Weight::Bold, true},
        {"Avenir-Medium", "DejaVu Sans", Font::Weight::Medium, false},
        {"AvenirLT-Heavy", "DejaVu Sans", Font::Weight::Bold, false},
        {"AvenirLT-Black", "DejaVu Sans", Font::Weight::Bold, false},
        {"Courier-Bold", "DejaVu Sans Mono", Font::Weight::Bold, false},
        {"Menlo-Regular", "DejaVu Sans Mono", Font::Weight::Regular, false},
        {"SomethingMono", "DejaVu Sans Mono", Font::Weight::Regular, false},
        {"TimesNewRomanPS-ItalicMT", "DejaVu Serif", Font::Weight::Regular, true},
        {"Georgia", "DejaVu Serif", Font::Weight::Regular, false},
        {"NoSuchFace", "DejaVu Sans", Font::Weight::Regular, false},
    };
    for (const auto& c : cases) {
        Font font = Font::named(c.face, 13);
        EXPECT_EQ(font.family, c.family) << c.face;
        EXPECT_EQ(font.weight, c.weight) << c.face;
        EXPECT_EQ(font.italic, c.italic) << c.face;
        EXPECT_EQ(font.size, 13) << c.face;
        // The requested name is kept even though another family draws the text.
        EXPECT_EQ(font.faceName, c.face);
    }
    EXPECT_EQ(Font::boldSystemFont(10).weight, Font::Weight::Bold);
    EXPECT_EQ(Font::systemFont(10).family, "DejaVu Sans");
}

TEST(Font, PlatformFacesExistAndShippedFacesWaitForRegistration) {
    EXPECT_TRUE(Font::hasFace("HelveticaNeue"));
    EXPECT_TRUE(Font::hasFace("HelveticaNeue-Bold"));
    EXPECT_TRUE(Font::hasFace("Avenir-Medium"));
    // This is stricter than the mapping: the same name resolves to a usable font above, yet it
    // does not count as present.
    EXPECT_FALSE(Font::hasFace("AvenirLT-Heavy"));
    EXPECT_FALSE(Font::hasFace("NoSuchFace"));
    EXPECT_FALSE(Font::hasFace(""));
}

TEST(Font, MetricsAreStableAndLinearInSize) {
    Font font = Font::systemFont(12);
    // DejaVu Sans: ascender 1901, descender 483, no line gap, capitals 1493 (of 2048 units).
    EXPECT_NEAR(font.lineHeight(), 13.97, 0.1);
    // Font units scale by size over 2048: 12 * 1901 / 2048 is 11.14, and 12 * 483 / 2048 is 2.83,
    // negative because it lies below the baseline. Together they give the line height of 13.97.
    EXPECT_NEAR(font.ascender(), 11.14, 0.1);
    EXPECT_NEAR(font.descender(), -2.83, 0.1);
    EXPECT_NEAR(font.capHeight(), 8.75, 0.2);
    EXPECT_NEAR(font.leading(), 0, 0.05);
    Font twice = font.withSize(24);
    EXPECT_NEAR(twice.lineHeight(), 2 * font.lineHeight(), 0.01);
    // Doubling the size must double the width, which would fail if glyph advances were rounded to
    // whole pixels.
    EXPECT_NEAR(measureText("Hello, world", twice).width, 2 * measureText("Hello, world", font).width, 0.05);
    EXPECT_GT(measureText("Hello", Font::boldSystemFont(12)).width, measureText("Hello", font).width);
    EXPECT_EQ(font.description(), "DejaVu Sans 12");
    EXPECT_EQ(Font::boldSystemFont(9.5).description(), "DejaVu Sans Bold 9.5");
}

TEST(Font, RegisteredFileIsUsedUnderItsNames) {
    testing_support::TempDir dir;
    // Registration lasts for the process; the file goes with `dir`, so its faces go too.
    struct Forget {
        // Declared after the folder, so it is destroyed first, and the faces are forgotten while
        // their file still exists. Being a destructor, it also runs when an ASSERT ends the test
        // early.
        ~Forget() { Font::resetForTesting(); }
    } forget;
    std::filesystem::path file = fontTestMakeRenamedFont(dir.path());
    ASSERT_FALSE(file.empty()) << "fonts-dejavu-core is installed by scripts/setup";
    // Without this check, finding the face later would not prove that registration added it.
    EXPECT_FALSE(Font::hasFace("KxaTestFacMono"));

    std::vector<std::string> families = Font::registerFontFile(file);
    // Registration reports the family name, while the face can be looked up by either of its
    // names.
    ASSERT_EQ(families, std::vector<std::string>{"KxaTestFace Mono"});
    EXPECT_TRUE(Font::hasFace("KxaTestFacMono"));
    EXPECT_TRUE(Font::hasFace("KxaTestFace Mono"));
    Font font = Font::named("KxaTestFacMono", 12);
    EXPECT_EQ(font.family, "KxaTestFace Mono");
    EXPECT_EQ(font.weight, Font::Weight::Regular);
    auto names = Font::familyNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "KxaTestFace Mono"), names.end());

    // Monospaced: "iiii" is as wide as "MMMM", which no proportional fallback would give.
    double narrow = measureText("iiii", font).width, wide = measureText("MMMM", font).width;
    EXPECT_NEAR(narrow, wide, 0.01);
    // Two zero widths would pass the comparison above, but not this one.
    EXPECT_GT(narrow, 2 * measureText("iiii", Font::systemFont(12)).width);

    EXPECT_EQ(Font::registerFontFile(file), families) << "registering again is harmless";
    EXPECT_TRUE(Font::registerFontFile(dir.path() / "missing.ttf").empty());
    // The stream is a temporary, so the text is on disk before the next line tries to register it.
    std::ofstream(dir.path() / "not-a-font.ttf") << "plain text";
    EXPECT_TRUE(Font::registerFontFile(dir.path() / "not-a-font.ttf").empty());

    // Resets here to check the effect; the guard resets once more on leaving, so a repeated reset
    // has to be harmless.
    Font::resetForTesting();
    EXPECT_FALSE(Font::hasFace("KxaTestFacMono"));
    names = Font::familyNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "KxaTestFace Mono"), names.end());
}

TEST(Font, MeasuringOnManyThreadsAgrees) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    const Size expected = measureText(text, Font::systemFont(14), 120);
    // Sized before any thread starts, so the elements never move, and each thread writes only its
    // own, which needs no lock.
    std::vector<Size> results(6);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < 20; ++round) results[i] = measureText(text, Font::systemFont(14), 120);
        });
    // The results may be read only after every thread has been joined.
    for (auto& t : threads) t.join();
    for (const Size& s : results) EXPECT_EQ(s, expected);
}
