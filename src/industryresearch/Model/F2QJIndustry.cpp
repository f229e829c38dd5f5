/*
 * Builds an industry, derives its mnemonics from the service code and describes its fields by key
 * for the archive. The code, name and regions may each be absent, which is archived as an empty
 * value and read back as absent. Decoding clears the object and checks the version entry before it
 * reads the other keys.
 */
#include "src/industryresearch/Model/F2QJIndustry.h"

#include "src/industryresearch/Model/F2QJRegion.h"

namespace {

// Gives none when the value holds no string, which is how an absent text comes back.
std::optional<std::string> industryText(const platform::Value& value) {
    if (const auto* text = value.string()) return *text;
    return std::nullopt;
}

platform::Value industryTextValue(const std::optional<std::string>& text) { return text ? platform::Value(*text) : platform::Value(); }

}  // namespace

std::shared_ptr<F2QJIndustry> F2QJIndustry::initWithIndustryCode(std::optional<std::string> code,
                                                                 std::optional<std::string> name) {
    auto industry = std::make_shared<F2QJIndustry>();
    industry->code_ = std::move(code);
    industry->name_ = std::move(name);
    return industry;
}

void F2QJIndustry::addRegion(std::shared_ptr<F2QJRegion> region) {
    if (!region) return;
    // setRegions or a decode can leave the list absent, so it is made before the first push.
    if (!regions_) regions_ = Regions{};
    regions_->push_back(std::move(region));
}

std::optional<std::string> F2QJIndustry::mnemonic() const {
    // "KQ" alone gives none rather than an empty mnemonic, while "KQAUTO" gives "AUTO".
    if (!code_ || code_->size() < 3) return std::nullopt;
    return code_->substr(2);
}

std::optional<std::string> F2QJIndustry::mnemonicForRegion(const F2QJRegion& region) const {
    auto base = mnemonic();
    const auto letter = region.regionMnemonic();
    if (!base || !letter) return std::nullopt;
    return *base + *letter;
}

std::vector<std::string> F2QJIndustry::allKeysForClass(const std::string& className) const {
    if (className != archiveClassName()) return {};
    return {kVersionKey, "code", "name", "regions"};
}

platform::Value F2QJIndustry::valueForKey(const std::string& key) const {
    if (key == kVersionKey) return platform::Value(1);
    if (key == "code") return industryTextValue(code_);
    if (key == "name") return industryTextValue(name_);
    if (key == "regions") {
        // Absent and empty lists stay distinct in the archive: an empty value for the first, an
        // array without entries for the second.
        if (!regions_) return {};
        platform::Value::Array list;
        for (const auto& region : *regions_) list.push_back(region->archivedValue());
        return platform::Value(std::move(list));
    }
    return {};
}

void F2QJIndustry::setValueForKey(const std::string& key, const platform::Value& value) {
    if (key == "code") code_ = industryText(value);
    if (key == "name") name_ = industryText(value);
    if (key == "regions") {
        if (!value.isArray()) {
            regions_.reset();
            return;
        }
        Regions regions;
        // An entry that does not decode is left out, so the list can be shorter than the archived
        // array.
        for (const auto& entry : value.asArray())
            if (auto region = F2QJRegion::fromArchivedValue(entry)) regions.push_back(std::move(region));
        regions_ = std::move(regions);
    }
}

void F2QJIndustry::encodeWithCoder(Coder& coder) const { encodeAllKeysToCoder(coder, archiveClassName()); }

void F2QJIndustry::initWithCoder(const Coder& coder) {
    // Cleared before the version check, so that a refused archive leaves no earlier field behind
    // and the regions absent rather than empty.
    code_.reset();
    name_.reset();
    regions_.reset();
    const auto version = coder.find(kVersionKey);
    if (version == coder.end() || !version->second.isNumber() || version->second.intValue() != 1) return;
    decodeAllKeysFromDecoder(coder, archiveClassName());
}

std::shared_ptr<F2QJIndustry> F2QJIndustry::fromArchivedValue(const platform::Value& value) {
    auto industry = std::make_shared<F2QJIndustry>();
    if (!industry->initWithArchivedValue(value)) return nullptr;
    return industry;
}
