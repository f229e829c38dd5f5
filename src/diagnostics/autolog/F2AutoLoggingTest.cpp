/*
 * Checks the rule language with two tables, running the real parser and matchTree on each row.
 * Every row parses its own tree, so no history passes from one case to the next. A given engine
 * serves only as the place where parse errors go; its loaded rules are not touched. Time is a
 * plain number advanced by the steps, so the windows are tested without waiting.
 */
#include "src/diagnostics/autolog/F2AutoLoggingTest.h"

#include <string>
#include <vector>

#include "src/diagnostics/autolog/AutoLoggingTree.h"
#include "src/diagnostics/autolog/F2AutoLogging.h"

namespace {

// rootNegated is compared with the flag of the tree's top node only; a NOT deeper in the rule does
// not show in it.
struct GrammarCase {
    const char* rule;
    bool parses;
    int rootNegated;  // -1: not checked
};

// Pairs of NOT cancel out: two leave the root flag at 0 and three leave it at 1. In "... THEN NOT
// match(...)" the flag belongs to the right child, so the root stays 0. The counts 50 and 10 lie
// on either side of kMaxCount, which is itself allowed.
const GrammarCase kGrammarCases[] = {
    {"ON:match(regex:\"hello\"):3s,1h", true, 0},
    {"ON:NOT(NOT(match(regex:\"hello\",count:5,level:DEBUG))):3s,1h", true, 0},
    {"ON:NOT(NOT(NOT(match(regex:\"hello\",count:5,level:DEBUG)))):3s,1h", true, 1},
    {"ON:NOT match(regex:\"hello\",count:5,level:WARN):3m,1h", true, 1},
    {"ON:match(regex:\"hello\",count:5,level:ERROR) AND match(regex:\"hello\",count:5,level:INFO):30h,1h", true, 0},
    {"ON:match(regex:\"hello\",count:5,level:ERROR) OR match(regex:\"hello\",count:5,level:INFO):2h,1h", true, 0},
    {"ON:NOT(NOT match(regex:\"hello\",count:5,level:ERROR) XOR match(regex:\"hello\",count:5,level:INFO)):3d,1h", true, 1},
    {"ON:match(regex:\"hello\",count:5,level:ERROR) THEN NOT match(regex:\"hello\",count:5,level:INFO):3h,1h", true, 0},
    {"ON,match(regex:\"hello\",count:50,level:DEBUG):3s,1h", false, -1},
    {"ON:match(regex:\"hello\",count:50,level:DEBUG):3s,1h", false, -1},
    {"ON:match(regex:\"hello\",count:10,level:DEBUG):3s,1h", true, 0},
    {"ON:match(regex:\"hello\"):1.5h,1h", false, -1},
};

// `expected` is the answer of the whole tree after this line, with the hits of the case's earlier
// lines still in place.
struct Step {
    const char* line;
    double advance;  // seconds before the line
    bool expected;
};

struct MatchingCase {
    const char* rule;
    int level;  // the lines' level
    std::vector<Step> steps;
};

// The steps of a case share one tree, so their order matters. With count 2 and a 1s window, a
// second hello 2 seconds later finds the first one expired and only one hit counts. In the XOR
// case, bye arrives while hello is still in its window, so both sides hold and the result turns
// false. In the first THEN case, bye comes 2 seconds after hello, inside the 3s window, so the
// left side still holds.
const std::vector<MatchingCase>& matchingCases() {
    static const std::vector<MatchingCase> cases = {
        {"ON:match(regex:\".*hello.*\",count:1,level:DEBUG):3m,1h", 4, {{"sffsfsdfhello", 0, true}}},
        {"ON:match(regex:\".*hello.*\",count:1,level:ERROR):3m,1h", 1, {{"sffsfsdfhello", 0, true}}},
        {"ON:match(regex:\".*hello.*\",count:2,level:ALL):3s,1h", 4, {{"sffsfsdfhello", 0, false}, {"sffsfsdfhello", 0, true}}},
        {"ON:match(regex:\".*hello.*\",count:2,level:ALL):1s,1h", 4, {{"sffsfsdfhello", 0, false}, {"sffsfsdfhello", 2, false}}},
        {"ON:match(regex:\".*hello.*\") AND match(regex:\".*bye.*\"):3s,1h", 4, {{"hello", 0, false}, {"bye", 0, true}}},
        {"ON:match(regex:\".*hello.*\") OR match(regex:\".*bye.*\"):3s,1h", 4, {{"hello", 0, true}, {"bye", 0, true}}},
        {"ON:match(regex:\".*hello.*\") XOR match(regex:\".*bye.*\"):1s,1h", 4, {{"hello", 0, true}, {"bye", 0, false}}},
        {"ON:match(regex:\".*hello.*\") THEN match(regex:\".*bye.*\"):3s,1h", 4, {{"hello", 0, false}, {"gfgfd", 0, false}, {"bye", 2, true}}},
        {"ON:match(regex:\".*hello.*\") THEN match(regex:\".*bye.*\"):3s,1h", 4, {{"gfgfd", 0, false}, {"bye", 0, false}}},
        {"ON:(match(regex:\".*hello.*\") AND match(regex:\".*there.*\")) THEN match(regex:\".*bye.*\"):3s,1h", 4,
         {{"hello", 0, false}, {"bye", 0, false}}},
        {"ON:(match(regex:\".*hello.*\") AND match(regex:\".*there.*\")) THEN match(regex:\".*bye.*\"):3s,1h", 4,
         {{"hello", 0, false}, {"there", 0, false}, {"bye", 0, true}}},
        {"ON:(match(regex:\".*hello.*\") AND match(regex:\".*there.*\")) THEN match(regex:\".*bye.*\"):3s,1h", 4,
         {{"there", 0, false}, {"hello", 0, false}, {"bye", 0, true}}},
        {"ON:(match(regex:\".*hello.*\") AND match(regex:\".*there.*\")) THEN NOT match(regex:\".*bye.*\"):3s,1h", 4,
         {{"there", 0, false}, {"hello", 0, true}, {"bye", 0, false}}},
        {"ON:(match(regex:\".*hello.*\") AND NOT match(regex:\".*there.*\")) THEN NOT match(regex:\".*bye.*\"):3s,1h", 4,
         {{"there", 0, false}, {"hello", 0, false}, {"bye", 0, false}}},
        {"ON:match(regex:\".*never.*\",count:0,level:ALL):3s,1h", 4, {{"anything", 0, true}}},
    };
    return cases;
}

}  // namespace

int F2AutoLoggingTest::testAllWithAutoLogging(F2AutoLogging& engine) {
    // The rows meant to be refused go through reportParseError as well, so a run on an engine with
    // a bound sendErrorReport sends real reports.
    return testAll([&engine](const std::string& text, const std::string& name) { engine.reportParseError(text, name); });
}

int F2AutoLoggingTest::testAll(const AutoLoggingParser::ErrorSink& sink) {
    int failures = testGrammar(sink);
    // The matching cases need a working parser, so after a grammar failure only the grammar count
    // is returned.
    if (failures == 0) failures += testMatching(sink);
    return failures;
}

int F2AutoLoggingTest::testGrammar(const AutoLoggingParser::ErrorSink& sink) {
    int failures = 0;
    for (const auto& c : kGrammarCases) {
        auto info = AutoLoggingParser::parseRule(c.rule, "test", sink);
        // A wrong outcome counts once and ends the case, as there may be no tree whose flag could
        // be read.
        if ((info != nullptr) != c.parses) {
            ++failures;
            continue;
        }
        // A rule that was rightly refused has no info, and -1 leaves the flag unchecked.
        if (info && c.rootNegated >= 0 && info->tree->negated != c.rootNegated) ++failures;
    }
    return failures;
}

int F2AutoLoggingTest::testMatching(const AutoLoggingParser::ErrorSink& sink) {
    int failures = 0;
    for (const auto& c : matchingCases()) {
        auto info = AutoLoggingParser::parseRule(c.rule, "test", sink);
        if (!info) {
            ++failures;
            continue;
        }
        // The start must not be 0: a hit stored at time 0 looks like an empty slot and would not
        // be counted.
        double now = 1.0e9;
        // The same bits levelMaskForLevel gives for levels 1 and 4 (1 << 1 and 1 << 4); any other
        // level in the table would be treated as 4.
        std::int32_t mask = c.level == 1 ? 2 : 16;
        for (const auto& step : c.steps) {
            now += step.advance;
            // Each wrong step adds one, so a single case can add several. The remaining steps
            // still run after a mismatch.
            if (AutoLoggingTree::matchTree(*info->tree, info->interval, mask, step.line, now) != step.expected) ++failures;
        }
    }
    return failures;
}
