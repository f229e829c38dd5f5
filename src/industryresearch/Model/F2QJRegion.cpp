/*
 * Translates between region numbers, long codes, letters and names through one fixed table, and
 * archives a region as its number and string. The row index is the region number, so reordering
 * the rows would change the meaning of archived numbers. setRegion ties the string to the number,
 * and both initWithRegion and the decoder go through it; setRegionString changes the string alone.
 */
#include "src/industryresearch/Model/F2QJRegion.h"

#include <array>
#include <cctype>

namespace {

struct RegionRow {
    const char* longCode;
    const char* name;
};

// The first letters (G, A, E, M, N, C, L) all differ, and the one-letter look-up relies on that:
// with two rows sharing a letter, the later one could not be found by it.
constexpr std::array<RegionRow, F2QJRegion::kRegionCount> kRegions{{
    {"GLOB", "Global"},
    {"AP", "Asia Pacific"},
    {"EU", "Europe"},
    {"MEA", "Middle East & Africa"},
    {"NOAM", "North America"},
    {"CEE", "CEE/SEE/CIS"},
    {"LAAM", "Latin America"},
}};

std::string upperRegionCode(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::shared_ptr<F2QJRegion> F2QJRegion::create() { return std::make_shared<F2QJRegion>(); }

std::shared_ptr<F2QJRegion> F2QJRegion::initWithRegion(std::int32_t region) {
    if (region < 0 || region >= kRegionCount) return nullptr;
    auto result = create();
    // A new region already has number 0 but no string, and the missing string is what makes
    // setRegion(0) go on and fill in "GLOB".
    result->setRegion(region);
    return result;
}

std::shared_ptr<F2QJRegion> F2QJRegion::initWithRegionString(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    const std::string code = upperRegionCode(*text);
    for (std::int32_t i = 0; i < kRegionCount; ++i) {
        const std::string longCode = kRegions[static_cast<std::size_t>(i)].longCode;
        // "e" becomes "E" and matches the first letter of "EU", giving number 2; "eu" is compared
        // as a whole code. An empty text matches no row.
        const bool hit = code.size() == 1 ? code[0] == longCode[0] : code == longCode;
        if (hit) return initWithRegion(i);
    }
    return nullptr;
}

std::optional<std::string> F2QJRegion::longCodeForRegion(std::int32_t region) {
    if (region < 0 || region >= kRegionCount) return std::nullopt;
    return std::string(kRegions[static_cast<std::size_t>(region)].longCode);
}

std::optional<std::string> F2QJRegion::nameForRegion(std::int32_t region) {
    if (region < 0 || region >= kRegionCount) return std::nullopt;
    return std::string(kRegions[static_cast<std::size_t>(region)].name);
}

void F2QJRegion::setRegion(std::int32_t region) {
    if (region == region_ && regionString_) return;
    region_ = region;
    // A number outside the table is still stored, but the string becomes absent.
    regionString_ = longCodeForRegion(region);
}

std::optional<std::string> F2QJRegion::regionMnemonic() const {
    // Taken from the string and not from the number, so a string put in by setRegionString also
    // changes the letter.
    if (!regionString_ || regionString_->empty()) return std::nullopt;
    return regionString_->substr(0, 1);
}

std::shared_ptr<F2QJRegion> F2QJRegion::copy() const { return std::make_shared<F2QJRegion>(*this); }

std::vector<std::string> F2QJRegion::allKeysForClass(const std::string& className) const {
    if (className != archiveClassName()) return {};
    return {kVersionKey, "region", "string"};
}

platform::Value F2QJRegion::valueForKey(const std::string& key) const {
    if (key == kVersionKey) return platform::Value(1);
    if (key == "region") return platform::Value(region_);
    if (key == "string") return regionString_ ? platform::Value(*regionString_) : platform::Value();
    return {};
}

void F2QJRegion::setValueForKey(const std::string& key, const platform::Value& value) {
    if (key == "region") setRegion(static_cast<std::int32_t>(value.intValue()));
    if (key == "string") regionString_ = value.string() ? std::optional<std::string>(*value.string()) : std::nullopt;
}

void F2QJRegion::encodeWithCoder(Coder& coder) const { encodeAllKeysToCoder(coder, archiveClassName()); }

void F2QJRegion::initWithCoder(const Coder& coder) {
    region_ = 0;
    regionString_.reset();
    const auto version = coder.find(kVersionKey);
    if (version == coder.end() || !version->second.isNumber() || version->second.intValue() != 1) return;
    const auto string = coder.find("string");
    // The string is read before the number because setRegion has the last word. With number 0 an
    // archived string is kept and a missing one becomes "GLOB"; with another number the table's
    // code takes its place, so 2 gives "EU".
    setValueForKey("string", string == coder.end() ? platform::Value() : string->second);
    const auto region = coder.find("region");
    setRegion(region == coder.end() ? 0 : static_cast<std::int32_t>(region->second.intValue()));
}

std::shared_ptr<F2QJRegion> F2QJRegion::fromArchivedValue(const platform::Value& value) {
    auto region = create();
    if (!region->initWithArchivedValue(value)) return nullptr;
    return region;
}
