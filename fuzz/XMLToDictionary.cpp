// Fuzz target for the XML reader. Byte 0 chooses the entry: even, the bytes are read as a document
// (dictionaryForXMLData); odd, as text that is first trimmed line by line (dictionaryForXMLString).
// The reader must answer a null value with an error or, with none, a dictionary of at most one
// entry (the document element; an empty one leaves nothing), the same each time for the same
// input; every value in it must be text, a dictionary or a non-empty array, and the path reader
// must walk any path built from its keys.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"
#include "src/uihelpers/xml/XMLReaderNavigation.h"
#include "src/uihelpers/xml/XMLToDictionary.h"

namespace {

// Checks the shapes the reader may give. Along chains of dictionaries whose keys hold no "." the
// path reader must find each value again; arrays are walked with "last" and "0".
void xmlFuzzWalk(const platform::Value& root, const platform::Value& value, const std::string& path, bool plain,
                 int depth) {
    if (depth > XMLToDictionary::kMaxDepth + 2) std::abort();
    if (plain && !path.empty() && !(XMLReaderNavigation::retrieveForPath(root, path) == value)) std::abort();
    if (value.isString()) return;
    if (const auto* items = value.arrayPtr()) {
        // A repeated name (an empty repeat included) makes the array: it is never empty.
        if (items->empty()) std::abort();
        for (const auto& item : *items) {
            if (item.isArray()) std::abort();
            xmlFuzzWalk(root, item, path, false, depth + 1);
        }
        (void)XMLReaderNavigation::retrieveForPath(root, path + ".last");
        (void)XMLReaderNavigation::retrieveForPath(root, path + ".0");
        return;
    }
    const auto* entries = value.dictionaryPtr();
    if (!entries) std::abort();
    for (const auto& [key, child] : *entries) {
        if (key.empty()) std::abort();
        const bool plainChild = plain && key.find('.') == std::string::npos;
        xmlFuzzWalk(root, child, path.empty() ? key : path + "." + key, plainChild, depth + 1);
    }
}

platform::Value xmlFuzzRead(bool asString, std::string_view bytes, platform::Error* error) {
    return asString ? XMLToDictionary::dictionaryForXMLString(bytes, error)
                    : XMLToDictionary::dictionaryForXMLData(bytes, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool asString = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    platform::Error error;
    const platform::Value result = xmlFuzzRead(asString, bytes, &error);
    if (result.isNull()) {
        if (error.domain != XMLToDictionary::kErrorDomain) std::abort();
        return 0;
    }
    if (!error.domain.empty()) std::abort();
    if (!result.isDictionary() || result.size() > 1) std::abort();
    xmlFuzzWalk(result, result, "", true, 0);
    platform::Error again;
    if (!(xmlFuzzRead(asString, bytes, &again) == result) || !again.domain.empty()) std::abort();
    return 0;
}
