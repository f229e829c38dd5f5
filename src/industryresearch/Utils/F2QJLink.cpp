/*
 * Archives a link as a set of named values and restores it from them, also by way of a single
 * encoded string. allKeysForClass names the entries, and valueForKey and setValueForKey move each
 * one out and in, with textField tying the nine text keys to their fields. Decoding first checks
 * the version entry and reads nothing else unless it is 1.
 */
#include "src/industryresearch/Utils/F2QJLink.h"

#include "src/foundation/kxlib/F2Utils.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJRegion.h"

// A text key added here also needs a line in textField; without it valueForKey gives an empty
// value and setValueForKey drops what was read.
std::vector<std::string> F2QJLink::allKeysForClass(const std::string& className) const {
    if (className != archiveClassName()) return {};
    return {F2QJIndustry::kVersionKey, "industry", "region", "moduleTail", "viewId", "periodicity", "peerId",
            "valueTypeGrowth", "numPeriods", "currency", "rowId", "gridMode"};
}

F2QJLink::Text* F2QJLink::textField(const std::string& key) {
    // Dropping const is allowed here because the call starts from a non-const link; it keeps a
    // single key table for both forms.
    return const_cast<Text*>(static_cast<const F2QJLink*>(this)->textField(key));
}

const F2QJLink::Text* F2QJLink::textField(const std::string& key) const {
    if (key == "moduleTail") return &moduleTail;
    if (key == "viewId") return &viewId;
    if (key == "periodicity") return &periodicity;
    if (key == "peerId") return &peerId;
    if (key == "valueTypeGrowth") return &valueTypeGrowth;
    if (key == "numPeriods") return &numPeriods;
    if (key == "currency") return &currency;
    if (key == "rowId") return &rowId;
    if (key == "gridMode") return &gridMode;
    return nullptr;
}

platform::Value F2QJLink::valueForKey(const std::string& key) const {
    if (key == F2QJIndustry::kVersionKey) return platform::Value(1);
    if (key == "industry") return industry ? industry->archivedValue() : platform::Value();
    if (key == "region") return region ? region->archivedValue() : platform::Value();
    if (const Text* text = textField(key)) return *text ? platform::Value(**text) : platform::Value();
    return {};
}

// The version key matches no branch and is ignored, since initWithCoder has already checked it.
void F2QJLink::setValueForKey(const std::string& key, const platform::Value& value) {
    if (key == "industry") industry = F2QJIndustry::fromArchivedValue(value);
    if (key == "region") region = F2QJRegion::fromArchivedValue(value);
    // A value that is not a string clears the field instead of leaving its former text.
    if (Text* text = textField(key)) *text = value.string() ? Text(*value.string()) : std::nullopt;
}

void F2QJLink::encodeWithCoder(Coder& coder) const { encodeAllKeysToCoder(coder, archiveClassName()); }

// The link is reset before the version check, so a reused link keeps nothing of its earlier
// contents, even when the archive is refused.
void F2QJLink::initWithCoder(const Coder& coder) {
    *this = F2QJLink();
    const auto version = coder.find(F2QJIndustry::kVersionKey);
    if (version == coder.end() || !version->second.isNumber() || version->second.intValue() != 1) return;
    decodeAllKeysFromDecoder(coder, archiveClassName());
}

std::shared_ptr<F2QJLink> F2QJLink::fromEncodedString(const std::optional<std::string>& text) {
    auto link = create();
    if (!F2Utils::objectFromEncodedString(text, *link)) return nullptr;
    return link;
}

std::string F2QJLink::encodedString() const { return F2Utils::encodedStringFromObject(*this); }
