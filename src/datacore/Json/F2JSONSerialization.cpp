/*
 * Reads JSON text and JsonCpp values into platform values and writes them back, turning JsonError
 * exceptions into an empty result plus a filled error. Text takes the path UTF-8 check, repair if
 * broken, parse, then a second repair of the parsed strings, because escapes can bring in broken
 * characters that the first check cannot see. JsonCpp values skip the text stages and are only
 * converted and repaired. No state is kept between calls, and success resets the caller's error.
 */
#include "src/datacore/Json/F2JSONSerialization.h"

#include <json/json.h>

#include "platform/foundation/Error.h"
#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Utf16.h"

namespace {

// Callers may pass no error object; the reason is then dropped and the empty result is the only
// sign of failure.
void f2JsonSetError(platform::Error* error, std::int64_t code, const std::string& reason) {
    if (error == nullptr) return;
    *error = platform::Error(std::string(F2JSONSerialization::kErrorDomain), code,
                             platform::Value::dictionary({{std::string(platform::Error::kLocalizedDescriptionKey), reason}}));
}

// Success overwrites the error too, so an object reused from an earlier failed call does not look
// like a fresh failure.
void f2JsonClearError(platform::Error* error) {
    if (error != nullptr) *error = platform::Error();
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool f2JsonIsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        int trail = 0;
        // Range allowed for the next trailing byte. Some lead bytes narrow it for the first one:
        // ED A0 80 would spell the surrogate U+D800, and it fails because A0 is above 9F.
        unsigned char lo = 0x80, hi = 0xBF;
        // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            trail = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            trail = 2;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            trail = 3;
            if (b0 == 0xF0) lo = 0x90;
            // F4 90 80 80 would be U+110000, one past the last code point, so the second byte
            // stops at 8F.
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        // The lead and all its trailing bytes must fit. For a final E2 82, two bytes remain and
        // trail is 2, so the sequence is cut short; this also keeps the index below in bounds.
        if (n - i <= static_cast<std::size_t>(trail)) return false;
        for (int k = 1; k <= trail; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if (b < lo || b > hi) return false;
            // Only the first trailing byte has a narrowed range; the later ones take the full 80
            // to BF.
            lo = 0x80;
            hi = 0xBF;
        }
        i += static_cast<std::size_t>(trail) + 1;
    }
    return true;
}

bool f2JsonIsContainer(const platform::Value& value) { return value.isDictionary() || value.isArray(); }

// The round trip through UTF-16 does the repair: what cannot be decoded is replaced on the way in,
// so the way back yields well-formed UTF-8.
std::string f2JsonRepaired(const std::string& text) {
    return platform::text::fromUtf16(platform::text::toUtf16(text));
}

// Escapes can spell what UTF-8 cannot hold (a lone surrogate, "\udd32"); the reader passes such a
// string on as broken bytes. Every string and key of the value is made well-formed the same way
// broken input text is.
void f2JsonRepairStrings(platform::Value& value) {
    if (const std::string* text = value.string()) {
        // The repaired copy is complete before the assignment, which replaces the string that text
        // points to.
        if (!f2JsonIsValidUtf8(*text)) value = platform::Value(f2JsonRepaired(*text));
    } else if (auto* items = value.arrayPtr()) {
        for (auto& item : *items) f2JsonRepairStrings(item);
    } else if (auto* entries = value.dictionaryPtr()) {
        platform::Value::Dictionary repaired;
        bool keysChanged = false;
        for (auto& [key, item] : *entries) {
            f2JsonRepairStrings(item);
            if (!f2JsonIsValidUtf8(key)) keysChanged = true;
        }
        // Values were already repaired in place, so the dictionary is rebuilt only when a key has
        // to change.
        if (!keysChanged) return;
        // Two broken keys may repair to one: the later in key order wins, as a repeated key does.
        for (auto& [key, item] : *entries) {
            repaired.insert_or_assign(f2JsonIsValidUtf8(key) ? key : f2JsonRepaired(key), std::move(item));
        }
        *entries = std::move(repaired);
    }
}

// The platform reader takes only an object or an array at the top; a fragment is read as the one
// element of an array around it, so the same strict rules hold for it.
std::optional<platform::Value> f2JsonParse(std::string_view text, unsigned options, std::string& reason) {
    try {
        // Without the option the text goes to the reader as it is, and a top-level 5 is refused
        // there. With it, 5 becomes [5] and the first element is returned.
        if ((options & F2JSONSerialization::kReadingAllowFragments) == 0) return platform::JsonSerialization::parse(text);
        std::string wrapped;
        wrapped.reserve(text.size() + 2);
        wrapped.append("[").append(text).append("]");
        platform::Value array = platform::JsonSerialization::parse(wrapped);
        // Wrapping lets other counts through the reader: empty text becomes [] with no element,
        // and 1,2 becomes [1,2] with two. Neither is a single value.
        if (array.size() != 1) {
            reason = "expected one JSON value";
            return std::nullopt;
        }
        return array.asArray().front();
    } catch (const platform::JsonError& e) {
        reason = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<platform::Value> F2JSONSerialization::JSONObjectWithData(std::string_view data, unsigned options,
                                                                       platform::Error* error) {
    std::string reason;
    std::optional<platform::Value> result;
    if (f2JsonIsValidUtf8(data)) {
        result = f2JsonParse(data, options, reason);
    } else {
        // JsonCpp does not check UTF-8: broken text is repaired first and the repaired text read.
        result = f2JsonParse(platform::text::fromUtf16(platform::text::toUtf16(data)), options, reason);
    }
    // The reason comes from the reader or from the element count check; both are reported as
    // unreadable text.
    if (!result) {
        f2JsonSetError(error, kErrorUnreadable, reason);
        return std::nullopt;
    }
    f2JsonRepairStrings(*result);
    f2JsonClearError(error);
    return result;
}

std::optional<platform::Value> F2JSONSerialization::JSONObjectWithData(const platform::Data& data, unsigned options,
                                                                       platform::Error* error) {
    // The view borrows the bytes without copying them, which is enough because it is used only
    // during this call.
    return JSONObjectWithData(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), options,
                              error);
}

std::optional<std::string> F2JSONSerialization::stdStringWithJSONObject(const platform::Value& object,
                                                                        unsigned options, platform::Error* error) {
    try {
        std::string text = platform::JsonSerialization::write(object, (options & kWritingPrettyPrinted) != 0);
        f2JsonClearError(error);
        return text;
    } catch (const platform::JsonError& e) {
        f2JsonSetError(error, kErrorUnconvertible, e.what());
        return std::nullopt;
    }
}

::Json::Value F2JSONSerialization::jsonValueWithJSONObject(const platform::Value& object, unsigned,
                                                           platform::Error* error) {
    try {
        ::Json::Value json = platform::JsonSerialization::toJsonCpp(object);
        f2JsonClearError(error);
        return json;
    } catch (const platform::JsonError& e) {
        f2JsonSetError(error, kErrorUnconvertible, e.what());
        // A null value can also be the proper result for a null input, so callers tell the two
        // apart by the error.
        return ::Json::Value();
    }
}

std::optional<platform::Value> F2JSONSerialization::JSONObjectWithJsonValue(const ::Json::Value& json,
                                                                            unsigned options, platform::Error* error) {
    platform::Value value = platform::JsonSerialization::fromJsonCpp(json);
    f2JsonRepairStrings(value);
    // A bare 5 or null stops here unless the fragments bit, 4, is set in options.
    if (!f2JsonIsContainer(value) && (options & kReadingAllowFragments) == 0) {
        f2JsonSetError(error, kErrorUnconvertible, "JSON value is neither an object nor an array");
        return std::nullopt;
    }
    f2JsonClearError(error);
    return value;
}
