#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Json {
class Value;
}

namespace Tarvo::Q::Index {

// One automatic index definition, parsed: "segment:segment:…:options". The segments are member
// names walked from the top of a JSON object; the last segment holds option letters, a lower-case
// letter switching an option on and its upper-case one off again, read left to right. One segment
// alone is a key without options; empty segments are dropped, so ":i" is the whole value with
// option i. A value type: copy freely.
class Definition {
public:
    enum Option : unsigned {
        EachElement = 1u << 0,  // "w": index each element of an array value
        FirstOnly = 1u << 1,    // "f": with w, only the first element
        Split = 1u << 2,        // "i": split values into words
        Upper = 1u << 3,        // "u": upper-case words
        Cap = 1u << 4,          // "c": with i, at most kCapWords words of each value
        Cut = 1u << 5,          // "x": words cut to kCutCharacters characters
    };
    static constexpr std::size_t kCapWords = 101;
    static constexpr std::size_t kCutCharacters = 10;

    // Never fails: unknown letters are ignored.
    static Definition parse(const std::string& text, const std::string& contentKey = {});

    std::int64_t definitionId() const { return definitionId_; }
    void setDefinitionId(std::int64_t id) { definitionId_ = id; }
    // Empty: a definition over the enrichment; else over that content key's items.
    const std::string& contentKey() const { return contentKey_; }
    // As registered.
    const std::string& text() const { return text_; }
    const std::vector<std::string>& keyPath() const { return keyPath_; }
    unsigned options() const { return options_; }
    bool splits() const { return (options_ & Split) != 0; }
    // Equal for two definitions of one content key that index the same way ("a:iu" and "a:ui"):
    // what a search path is matched by.
    const std::string& canonical() const { return canonical_; }

    // A word (or a whole value) as this definition keeps it: upper-cased ("u") and cut ("x").
    std::string normalize(std::string word) const;
    // Appends the index words of one source text (an enrichment or a content item) to `words`.
    // `parsed` is the source parsed when it is a JSON object, else null: a content item that is
    // not one is one value under every key path (a plain body); an enrichment that is not one has
    // nothing under a key path. Values: texts as they are, numbers in decimal, booleans as
    // "true"/"false"; objects and nulls give nothing.
    void wordsOf(const std::string& source, const Json::Value* parsed, std::vector<std::string>& words) const;

private:
    std::int64_t definitionId_ = 0;
    std::string contentKey_;
    std::string text_;
    std::vector<std::string> keyPath_;
    unsigned options_ = 0;
    std::string canonical_;
};

}  // namespace Tarvo::Q::Index
