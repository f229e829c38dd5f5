/*
 * Turns the text of an index definition into a key path and option bits, and uses both to draw
 * index words from a source text. Parsing also builds a canonical form from the parsed parts, so
 * it does not depend on how the options were spelled. Extraction works in two steps: it gathers
 * raw values, either the whole source or what the key path leads to, and then splits and
 * normalizes them as the options ask.
 */
#include "src/datacore/TarvoQ/Index/Definition.h"

#include <json/json.h>

#include "src/datacore/TarvoQ/Index/WordSplitter.h"

namespace Tarvo::Q::Index {

namespace {

unsigned definitionOptionBit(char letter) {
    switch (letter) {
        case 'w': return Definition::EachElement;
        case 'f': return Definition::FirstOnly;
        case 'i': return Definition::Split;
        case 'u': return Definition::Upper;
        case 'c': return Definition::Cap;
        case 'x': return Definition::Cut;
        default: return 0;
    }
}

// The 0x1f after each part keeps the borders visible: the path "ab" differs from the path "a",
// "b". Options go in as one number, so their order is lost on purpose: "a:iu" and "a:ui" both end
// in 12 (Split 4 + Upper 8).
std::string definitionCanonical(const std::string& contentKey, const std::vector<std::string>& keyPath,
                                unsigned options) {
    std::string out = contentKey;
    out += '\x1f';
    for (const auto& segment : keyPath) {
        out += segment;
        out += '\x1f';
    }
    out += std::to_string(options);
    return out;
}

bool definitionScalarText(const Json::Value& value, std::string& out) {
    if (value.isString()) {
        out = value.asString();
        return true;
    }
    if (value.isBool()) {
        out = value.asBool() ? "true" : "false";
        return true;
    }
    // JsonCpp also counts a double with a whole value as integral, so 5.0 and 5 both become "5".
    // The unsigned branch is for values above the signed 64-bit range.
    if (value.isIntegral()) {
        out = value.isUInt64() && !value.isInt64() ? std::to_string(value.asUInt64()) : std::to_string(value.asInt64());
        return true;
    }
    if (value.isDouble()) {
        out = Json::Value(value.asDouble()).asString();
        return true;
    }
    return false;
}

}  // namespace

Definition Definition::parse(const std::string& text, const std::string& contentKey) {
    Definition definition;
    definition.text_ = text;
    definition.contentKey_ = contentKey;
    std::vector<std::string> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        segments.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    // Only a text with a colon has an options segment: "a" is the key a without options, and
    // "a:b:iu" is the path a, b with Split and Upper.
    if (segments.size() > 1) {
        for (char letter : segments.back()) {
            if (letter >= 'a' && letter <= 'z') definition.options_ |= definitionOptionBit(letter);
            else if (letter >= 'A' && letter <= 'Z')
                definition.options_ &= ~definitionOptionBit(static_cast<char>(letter - 'A' + 'a'));
        }
        segments.pop_back();
    }
    for (auto& segment : segments)
        if (!segment.empty()) definition.keyPath_.push_back(std::move(segment));
    definition.canonical_ = definitionCanonical(contentKey, definition.keyPath_, definition.options_);
    return definition;
}

std::string Definition::normalize(std::string word) const {
    return WordSplitter::normalize(std::move(word), (options_ & Upper) != 0,
                                   (options_ & Cut) ? kCutCharacters : SIZE_MAX);
}

void Definition::wordsOf(const std::string& source, const Json::Value* parsed, std::vector<std::string>& words) const {
    std::vector<std::string> values;
    if (keyPath_.empty()) {
        values.push_back(source);
    } else if (parsed == nullptr) {
        if (contentKey_.empty()) return;
        values.push_back(source);
    } else {
        const Json::Value* node = parsed;
        for (const auto& segment : keyPath_) {
            // JsonCpp's find does not accept a scalar or an array, so a path that runs on below
            // one ends here and yields no words.
            if (!node->isObject()) {
                node = nullptr;
                break;
            }
            node = node->find(segment.data(), segment.data() + segment.size());
            if (node == nullptr) break;
        }
        if (node == nullptr) return;
        std::string text;
        if (node->isArray()) {
            if (!(options_ & EachElement)) return;
            for (const auto& element : *node) {
                if (definitionScalarText(element, text)) values.push_back(text);
                // The break comes after the first element whether or not it gave a text: with
                // "wf", [null, "b"] yields nothing.
                if (options_ & FirstOnly) break;
            }
        } else if (definitionScalarText(*node, text)) {
            values.push_back(std::move(text));
        }
    }
    for (const auto& value : values) {
        if (options_ & Split) {
            // The cap applies to each value by itself: under "wic" an array of two long texts can
            // give up to 202 words. Repeats across values are kept, so `words` may hold
            // duplicates.
            const std::size_t limit = (options_ & Cap) ? kCapWords : SIZE_MAX;
            for (auto& word : WordSplitter::split(value, limit)) {
                std::string normalized = normalize(std::move(word));
                // Normalizing may leave nothing of a word; an empty one is not indexed.
                if (!normalized.empty()) words.push_back(std::move(normalized));
            }
        } else if (!value.empty()) {
            words.push_back(normalize(value));
        }
    }
}

}  // namespace Tarvo::Q::Index
