#include "src/foundation/kxlib/F2Utils.h"

#include "platform/foundation/PropertyList.h"
#include "platform/security/Digest.h"
#include "src/foundation/kxcpplib/HexConvert.h"
#include "src/foundation/kxlib/Archivable.h"

namespace F2Utils {

namespace {

constexpr const char* kF2UtilsRootKey = "root";

// An archive holds no nil entries; the property-list writer refuses nulls.
platform::Value f2UtilsWithoutNulls(const platform::Value& value) {
    if (const auto* array = value.arrayPtr()) {
        platform::Value::Array kept;
        kept.reserve(array->size());
        for (const auto& item : *array) {
            if (!item.isNull()) kept.push_back(f2UtilsWithoutNulls(item));
        }
        return platform::Value(std::move(kept));
    }
    if (const auto* dictionary = value.dictionaryPtr()) {
        platform::Value::Dictionary kept;
        for (const auto& [key, item] : *dictionary) {
            if (!item.isNull()) kept.emplace(key, f2UtilsWithoutNulls(item));
        }
        return platform::Value(std::move(kept));
    }
    return value;
}

}  // namespace

std::string hexString(const unsigned char* bytes, std::size_t length, bool asBlob) {
    return Kestrolan::HexConvert::hexString(bytes, length, asBlob);
}

std::string md5HashOfString(const std::string& text) {
    const platform::Data digest = platform::security::md5(std::string_view(text));
    return Kestrolan::HexConvert::hexString(digest.data(), digest.size(), false);
}

platform::Data encodedDataFromObject(const platform::Value& object) {
    platform::Value::Dictionary archive;
    // A nil root still makes an archive, one that reads back as nothing.
    if (!object.isNull()) archive.emplace(kF2UtilsRootKey, f2UtilsWithoutNulls(object));
    return platform::PropertyList::write(platform::Value(std::move(archive)), platform::PropertyList::Format::Xml);
}

platform::Data encodedDataFromObject(const Archivable& object) { return encodedDataFromObject(object.archivedValue()); }

std::string encodedStringFromObject(const platform::Value& object) {
    const platform::Data data = encodedDataFromObject(object);
    return std::string(data.begin(), data.end());
}

std::string encodedStringFromObject(const Archivable& object) {
    return encodedStringFromObject(object.archivedValue());
}

std::optional<platform::Value> objectFromEncodedData(const std::optional<platform::Data>& data) {
    if (!data || data->empty()) return std::nullopt;
    try {
        const platform::Value archive = platform::PropertyList::read(*data);
        const platform::Value* root = archive.isDictionary() ? archive.find(kF2UtilsRootKey) : nullptr;
        if (root == nullptr) return std::nullopt;
        return *root;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<platform::Value> objectFromEncodedString(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    return objectFromEncodedData(platform::Data(text->begin(), text->end()));
}

bool objectFromEncodedString(const std::optional<std::string>& text, Archivable& object) {
    const std::optional<platform::Value> root = objectFromEncodedString(text);
    return root && object.initWithArchivedValue(*root);
}

}  // namespace F2Utils

