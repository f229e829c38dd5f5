// How the word index reads definitions and cuts texts into words.
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "src/datacore/TarvoQ/Index/Definition.h"
#include "src/datacore/TarvoQ/Index/WordSplitter.h"

namespace {

using Tarvo::Q::Index::Definition;
using Tarvo::Q::Index::WordSplitter;

TEST(QueueIndexWordSplitter, SplitsOnAsciiSeparatorsOnly) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::vector<std::string> words;
    };
    // `SIZE_MAX` stands for no limit. A limit stops the split after that many words, and 0 gives
    // none. The last text is built with its length because a NUL would otherwise end it, and NUL
    // separates words like a space.
    const std::vector<Case> cases = {
        {"", SIZE_MAX, {}},
        {" ,.;-", SIZE_MAX, {}},
        {"ABC", SIZE_MAX, {"ABC"}},
        {"  Q3 results: up 4.5%  ", SIZE_MAX, {"Q3", "results", "up", "4", "5"}},
        {"a_b-c/d", SIZE_MAX, {"a", "b", "c", "d"}},
        {"Zürich Börse", SIZE_MAX, {"Zürich", "Börse"}},  // bytes of other scripts are letters
        {"日本 株", SIZE_MAX, {"日本", "株"}},
        {"one one one", SIZE_MAX, {"one", "one", "one"}},  // repeats kept
        {"a b c d", 2, {"a", "b"}},
        {"a b", 0, {}},
        {std::string("x\0y", 3), SIZE_MAX, {"x", "y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WordSplitter::split(c.text, c.limit), c.words) << c.text;
}

// Lengths are counted in code points, not bytes: "Zürich" is 7 bytes but 6 characters, and "日本" is
// 6 bytes but 2.
TEST(QueueIndexWordSplitter, CountsAndCutsCodePoints) {
    EXPECT_EQ(WordSplitter::characterCount(""), 0u);
    EXPECT_EQ(WordSplitter::characterCount("abc"), 3u);
    EXPECT_EQ(WordSplitter::characterCount("Zürich"), 6u);
    EXPECT_EQ(WordSplitter::characterCount("日本"), 2u);
    EXPECT_EQ(WordSplitter::cut("abcdef", 3), "abc");
    EXPECT_EQ(WordSplitter::cut("abc", 10), "abc");
    // "Zü" takes three bytes. A cut after two bytes would split the "ü" and leave invalid UTF-8.
    EXPECT_EQ(WordSplitter::cut("Zürich", 2), "Zü");  // never half a character
    EXPECT_EQ(WordSplitter::cut("日本株", 1), "日");
    EXPECT_EQ(WordSplitter::cut("abc", 0), "");
}

TEST(QueueIndexWordSplitter, NormalizesCaseThenLength) {
    EXPECT_EQ(WordSplitter::normalize("Quote", false), "Quote");
    EXPECT_EQ(WordSplitter::normalize("quote9", true), "QUOTE9");
    EXPECT_EQ(WordSplitter::normalize("straße", true), "STRASSE");  // full mapping, not in place
    // Upper case comes first because it can lengthen a text: "STRASSE" cut to five is "STRAS".
    // Cutting first would leave "straß", which becomes "STRASS", six characters and over the
    // limit.
    EXPECT_EQ(WordSplitter::normalize("straße", true, 5), "STRAS");
    EXPECT_EQ(WordSplitter::normalize("internationalisation", false, 10), "internatio");
}

TEST(QueueIndexDefinition, ParsesKeyPathAndOptionLetters) {
    struct Case {
        std::string text;
        std::vector<std::string> keyPath;
        unsigned options;
    };
    // What follows the last colon is option letters and what comes before it is the key path, with
    // empty segments dropped: "a::b:wf" gives the path a, b and the letters w and f. A text
    // without a colon is a key alone.
    const std::vector<Case> cases = {
        {"subject", {"subject"}, 0},  // one segment: a key without options
        {"subject:i", {"subject"}, Definition::Split},
        {":iu", {}, Definition::Split | Definition::Upper},  // the whole value
        {"a::b:wf", {"a", "b"}, Definition::EachElement | Definition::FirstOnly},
        {"a:uU", {"a"}, 0},  // read left to right: on, then off
        {"a:Uu", {"a"}, Definition::Upper},
        {"a:icx?", {"a"}, Definition::Split | Definition::Cap | Definition::Cut},  // unknown letters ignored
        {"", {}, 0},
    };
    for (const auto& c : cases) {
        const Definition definition = Definition::parse(c.text);
        EXPECT_EQ(definition.keyPath(), c.keyPath) << c.text;
        EXPECT_EQ(definition.options(), c.options) << c.text;
        EXPECT_EQ(definition.text(), c.text);
    }
    // The same options in another order, under the same key: one definition to a search.
    EXPECT_EQ(Definition::parse("a:ui").canonical(), Definition::parse("a:iu").canonical());
    // The content key is part of the canonical form, since it changes which words a definition
    // gives for a plain text.
    EXPECT_NE(Definition::parse("a:ui").canonical(), Definition::parse("a:ui", "body").canonical());
    // In "a:b" the b is an unknown option letter and the path is just a. In "a:b:" the path is a,
    // b without options.
    EXPECT_NE(Definition::parse("a:b").canonical(), Definition::parse("a:b:").canonical());
}

std::vector<std::string> definitionWords(const std::string& definition, const std::string& source,
                                         const std::string& contentKey = {}) {
    Json::Value parsed;
    Json::Reader reader;
    // Only an object is handed on as parsed JSON. For anything else, valid JSON or not, the
    // definition gets a null pointer and has just the raw source to work from.
    const bool isObject = reader.parse(source, parsed) && parsed.isObject();
    std::vector<std::string> words;
    Definition::parse(definition, contentKey).wordsOf(source, isObject ? &parsed : nullptr, words);
    return words;
}

TEST(QueueIndexDefinition, TakesWordsFromValues) {
    const std::string item =
        R"({"s":"Rates rise, bonds fall","n":42,"b":true,"d":1.5,"tags":["fx","Rates"],"o":{"k":"deep"},"z":null})";
    // Without i the value is not split: the whole text, spaces and comma included, is one word.
    EXPECT_EQ(definitionWords("s", item), std::vector<std::string>{"Rates rise, bonds fall"});
    EXPECT_EQ(definitionWords("s:iu", item), (std::vector<std::string>{"RATES", "RISE", "BONDS", "FALL"}));
    EXPECT_EQ(definitionWords("s:ix", item), (std::vector<std::string>{"Rates", "rise", "bonds", "fall"}));
    // x cuts each word to its first ten characters.
    const std::string longWords = R"({"s":"Extraordinary gains"})";
    // "Extraordinary" has 13 letters and is cut to 10, while "gains" is short enough to stay
    // whole.
    EXPECT_EQ(definitionWords("s:ix", longWords), (std::vector<std::string>{"Extraordin", "gains"}));
    EXPECT_EQ(definitionWords("s:i", longWords), (std::vector<std::string>{"Extraordinary", "gains"}));
    // Numbers and booleans are indexed by their text, so a search for "42" or "true" finds them.
    EXPECT_EQ(definitionWords("n", item), std::vector<std::string>{"42"});
    EXPECT_EQ(definitionWords("b", item), std::vector<std::string>{"true"});
    EXPECT_EQ(definitionWords("d", item), std::vector<std::string>{"1.5"});
    EXPECT_TRUE(definitionWords("tags", item).empty());  // an array needs w
    EXPECT_EQ(definitionWords("tags:w", item), (std::vector<std::string>{"fx", "Rates"}));
    // With w the array gives each element as a value, and f stops after the first.
    EXPECT_EQ(definitionWords("tags:wf", item), std::vector<std::string>{"fx"});
    EXPECT_EQ(definitionWords("o:k:", item), std::vector<std::string>{"deep"});
    EXPECT_EQ(definitionWords("s:k", item).size(), 1u);  // "k" is an option letter, not a key
    EXPECT_TRUE(definitionWords("o", item).empty());  // objects and nulls give nothing
    EXPECT_TRUE(definitionWords("z", item).empty());
    EXPECT_TRUE(definitionWords("missing", item).empty());
    EXPECT_TRUE(definitionWords("s:k:", item).empty());  // a path through a text
}

TEST(QueueIndexDefinition, PlainTextsAndCaps) {
    // An enrichment that is no object has nothing under a key; a plain content body is one value
    // under every key path.
    EXPECT_TRUE(definitionWords("s:i", "plain text").empty());
    // The source and the definition are those of the check above; the content key alone makes the
    // plain text count as the value of "s".
    EXPECT_EQ(definitionWords("s:i", "plain text", "body"), (std::vector<std::string>{"plain", "text"}));
    // An empty key path means the whole source, so no object and no content key are needed.
    EXPECT_EQ(definitionWords(":i", "plain text"), (std::vector<std::string>{"plain", "text"}));
    // An empty value gives no word at all, not one empty word, even though nothing asks for a
    // split.
    EXPECT_TRUE(definitionWords(":", "").empty());

    std::string many;
    // 150 words are enough to reach the cap. With c the list ends at exactly `kCapWords`, and the
    // same text without c gives all 150, so the limit comes from the option alone.
    for (int i = 0; i < 150; ++i) many += "w" + std::to_string(i) + " ";
    EXPECT_EQ(definitionWords(":ic", many).size(), Definition::kCapWords);
    EXPECT_EQ(definitionWords(":i", many).size(), 150u);
}

}  // namespace
