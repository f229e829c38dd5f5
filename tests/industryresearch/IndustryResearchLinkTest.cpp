// "QJ" command texts into links (the grammar's worked examples), the link archive, and a text
// that makes the expression backtrack without end.
#include <gtest/gtest.h>

#include <string>

#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/Utils/F2QJLinkParser.h"

namespace {

using Text = std::optional<std::string>;

// "-" for absent, as the table writes it.
std::string show(const Text& text) { return text ? *text : "-"; }

// Joins the eight view fields in one fixed order, so a single string comparison covers them and a
// failure prints them side by side. An absent field shows as "-", the same as a field that holds
// that text.
std::string viewPart(const F2QJLink& link) {
    return show(link.viewId) + "," + show(link.periodicity) + "," + show(link.numPeriods) + "," + show(link.valueTypeGrowth) +
           "," + show(link.peerId) + "," + show(link.currency) + "," + show(link.rowId) + "," + show(link.gridMode);
}

}  // namespace

TEST(IndustryResearchLinkTest, CommandTextsGiveTheirLinks) {
    struct Case {
        const char* text;
        const char* code;
        const char* name;
        const char* region;
        const char* tail;
        const char* view;
    };
    // The region letter may be glued to the name: "QJ AUTOG" splits off the G and gives GLOB, and
    // "QJ AUTOGLOB" also takes just the G and leaves LOB as the tail. In the bar form Q8 is read
    // as periodicity Q with 8 periods, and X3 as grid mode X with row 3. The reversed 3X does not
    // fit, so all eight view fields stay absent while the tail RTN is kept. Typed case survives
    // into the code, as in KQauto.
    const Case cases[] = {
        {"QJ AUTOG", "KQAUTO", "AUTO", "GLOB", "-", "-,-,-,-,-,-,-,-"},
        {"QJ AUTO GLOB", "KQAUTO", "AUTO", "GLOB", "-", "-,-,-,-,-,-,-,-"},
        {"QJ AUTO EU RTN", "KQAUTO", "AUTO", "EU", "RTN", "-,-,-,-,-,-,-,-"},
        {"QJ AUTOGLOB", "KQAUTO", "AUTO", "GLOB", "LOB", "-,-,-,-,-,-,-,-"},
        {"QJ autoe rtn", "KQauto", "auto", "EU", "rtn", "-,-,-,-,-,-,-,-"},
        {"QJ AUTO TAIL", "KQAUTO", "AUTO", "-", "-", "-,-,-,-,-,-,-,-"},
        {"QJ AUTO RTN", "KQAUTO", "AUTO", "-", "-", "-,-,-,-,-,-,-,-"},
        {"QJ AUTOG RTN DL:V7|Q|8|YOY|P2|EUR|3|X", "KQAUTO", "AUTO", "GLOB", "RTN", "V7,Q,8,YOY,P2,EUR,3,X"},
        {"QJ AUTOG RTN |V7|Q8|P2|EUR|X3|", "KQAUTO", "AUTO", "GLOB", "RTN", "V7,Q,8,-,P2,EUR,3,X"},
        {"QJ AUTOG RTN |V7|Q8|P2|EUR|X3|   ", "KQAUTO", "AUTO", "GLOB", "RTN", "V7,Q,8,-,P2,EUR,3,X"},
        {"QJ AUTOG |V7|8|P2||3", "KQAUTO", "AUTO", "GLOB", "-", "V7,-,8,-,P2,-,3,-"},
        {"QJ AUTOG DL:V7|Q|8|YOY|P2|EUR|3|X", "KQAUTO", "AUTO", "GLOB", "DL", "-,-,-,-,-,-,-,-"},
        {"QJ AUTOG RTN DL:V7|Q|8|YOY|P2|EUR|3", "KQAUTO", "AUTO", "GLOB", "RTN", "-,-,-,-,-,-,-,-"},
        {"QJ AUTOG RTN |V7|Q8|P2|EUR|3X|", "KQAUTO", "AUTO", "GLOB", "RTN", "-,-,-,-,-,-,-,-"},
        {"QJ", "KQ(null)", "-", "-", "-", "-,-,-,-,-,-,-,-"},
        {"qj autog", "KQauto", "auto", "GLOB", "-", "-,-,-,-,-,-,-,-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto link = F2QJLinkParser::linkFromCommand(c.text);
        // The two assertions guard the dereferences below. Even a bare "QJ" must give a link with
        // an industry, one whose name is absent.
        ASSERT_TRUE(link);
        ASSERT_TRUE(link->industry);
        EXPECT_EQ(show(link->industry->code()), c.code);
        EXPECT_EQ(show(link->industry->name()), c.name);
        EXPECT_EQ(link->region ? show(link->region->asString()) : "-", c.region);
        EXPECT_EQ(show(link->moduleTail), c.tail);
        EXPECT_EQ(viewPart(*link), c.view);
    }
    // Another command's text, or none, gives no link at all, unlike the bare "QJ" in the table.
    EXPECT_FALSE(F2QJLinkParser::linkFromCommand("RSE ABC US Equity"));
    EXPECT_FALSE(F2QJLinkParser::linkFromCommand(""));
}

TEST(IndustryResearchLinkTest, ArchiveRoundTripAndVersion) {
    const auto link = F2QJLinkParser::linkFromCommand("QJ AUTOG RTN DL:V7|Q|8|YOY|P2|EUR|3|X");
    ASSERT_TRUE(link);
    const auto back = F2QJLink::fromEncodedString(link->encodedString());
    ASSERT_TRUE(back);
    EXPECT_EQ(viewPart(*back), viewPart(*link));
    EXPECT_EQ(back->moduleTail, "RTN");
    ASSERT_TRUE(back->industry && back->region);
    EXPECT_EQ(back->industry->code(), "KQAUTO");
    EXPECT_EQ(back->region->asString(), "GLOB");

    auto value = link->archivedValue();
    // A foreign version does not make the read fail: it returns true and leaves the fields absent.
    // A true result therefore does not prove that the link has content.
    value.asDictionary()[F2QJIndustry::kVersionKey] = 3;
    F2QJLink other;
    ASSERT_TRUE(other.initWithArchivedValue(value));
    EXPECT_FALSE(other.industry);
    EXPECT_FALSE(other.viewId);
    EXPECT_FALSE(F2QJLink::fromEncodedString(std::string("not an archive")));
}

// Server text can carry command links; one built to make the expression backtrack for ever is
// stopped by the work limit and gives no link, without a failure.
TEST(IndustryResearchLinkTest, BacktrackingTextIsStopped) {
    std::string text = "QJ AUTOG RTN |";
    // The two loops add 4000 pairs each, on either side of the "x|", so the expression meets
    // thousands of bars it can try as separators.
    for (int i = 0; i < 4000; ++i) text += "|a";
    text += "x|";
    for (int i = 0; i < 4000; ++i) text += " |";
    const auto link = F2QJLinkParser::linkFromCommand(text);
    // Either the engine gives up (no link) or it finds the prefix without a view part.
    if (link) {
        EXPECT_FALSE(link->viewId);
    }
}
