/*
 * Builds the JSON objects and script text sent to the rich-text page and decodes what comes back.
 * Going out, a settings object is put in an argument array and scriptForFunction wraps that in a
 * call. Coming back, decodeReply unpacks the direct answer of a call, while decodeCallbackUrl
 * unpacks events that the page reports through an address. Their payloads can then go to
 * contentInfo or linkFromData for typed values. Nothing is stored between calls, and malformed
 * page data is reported through return values.
 */
#include "src/mail/reader/F2MessageRteCodec.h"

#include "platform/text/Strings.h"
#include "src/foundation/kxcpplib/Base64.h"
#include "src/mail/MSGManager/JsonRead.h"

namespace {

Json::Value numberOrNull(std::optional<double> value) { return value ? Json::Value(*value) : Json::Value(Json::nullValue); }
Json::Value textOrNull(const std::optional<std::string>& value) { return value ? Json::Value(*value) : Json::Value(Json::nullValue); }

// Empty indentation makes the writer put everything on one line, which suits both the error texts
// and the callback address.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

}  // namespace

// A flag that is not set has no key at all, rather than a 0: flags 0x9 gives just the
// PLAIN_TEXT_SHORT and RICH_TEXT keys, and flags 0 gives an empty object.
Json::Value F2MessageRteCodec::getMessageFlags(unsigned flags) {
    Json::Value object(Json::objectValue);
    if (flags & kPlainTextShort) object["RTE_CONST_MSG_FLAG_PLAIN_TEXT_SHORT"] = 1;
    if (flags & kPlainTextLong) object["RTE_CONST_MSG_FLAG_PLAIN_TEXT_LONG"] = 1;
    if (flags & kInternet) object["RTE_CONST_MSG_FLAG_INTERNET"] = 1;
    if (flags & kRichText) object["RTE_CONST_MSG_FLAG_RICH_TEXT"] = 1;
    return object;
}

Json::Value F2MessageRteCodec::getPerson(const std::string& displayable) {
    Json::Value person(Json::objectValue);
    person["RTE_DATA_STR_DISPLAYABLE"] = displayable;
    return person;
}

Json::Value F2MessageRteCodec::getPersons(const std::vector<std::string>& displayables) {
    Json::Value persons(Json::arrayValue);
    for (const auto& d : displayables) persons.append(getPerson(d));
    return persons;
}

// Every key is written whatever the input, with null for an absent value. A list that is present
// but empty becomes [], so the page can tell it from an absent one.
Json::Value F2MessageRteCodec::getOriginalMessage(const std::optional<std::string>& bodyHtml, const std::optional<std::string>& from,
                                                  const std::optional<std::vector<std::string>>& to,
                                                  const std::optional<std::vector<std::string>>& cc, const std::optional<std::string>& at,
                                                  const std::optional<std::string>& signature, unsigned flags, bool omitSenderDetails) {
    Json::Value original(Json::objectValue);
    // Stored as a JSON boolean, although the key says INT.
    original["RTE_DATA_INT_OMIT_FWD_DETAILS"] = omitSenderDetails;
    original["RTE_DATA_OBJ_FROM"] = from ? getPerson(*from) : Json::Value(Json::nullValue);
    original["RTE_DATA_ARR_TO"] = to ? getPersons(*to) : Json::Value(Json::nullValue);
    original["RTE_DATA_ARR_CC"] = cc ? getPersons(*cc) : Json::Value(Json::nullValue);
    original["RTE_DATA_STR_AT"] = textOrNull(at);
    original["RTE_DATA_STR_HTML_SIGNATURE"] = textOrNull(signature);
    original["RTE_DATA_OBJ_MSG_FLAGS"] = getMessageFlags(flags);
    original["RTE_DATA_STR_HTML_MSG_BODY"] = textOrNull(bodyHtml);
    return original;
}

Json::Value F2MessageRteCodec::viewSettings(const std::optional<std::string>& html, bool selectionAllowed, unsigned flags,
                                            std::optional<double> headerHeight, std::optional<double> zoomFactor) {
    Json::Value settings(Json::objectValue);
    settings["RTE_DATA_INT_IS_SELECTION_ENABLED"] = selectionAllowed;
    settings["RTE_DATA_OBJ_MSG_FLAGS"] = getMessageFlags(flags);
    // Line and paragraph separators are turned into line feeds before the body enters the object;
    // an absent body stays null.
    settings["RTE_DATA_STR_HTML_MSG_BODY"] = html ? Json::Value(convertToJavascriptCompliantUTF8(*html)) : Json::Value(Json::nullValue);
    settings["RTE_DATA_INT_HEADER_HEIGHT"] = numberOrNull(headerHeight);
    settings["RTE_DATA_FLT_SCALING_FACTOR"] = numberOrNull(zoomFactor);
    return settings;
}

Json::Value F2MessageRteCodec::editSettings(const std::optional<std::string>& html, std::optional<double> headerHeight,
                                            std::optional<double> zoomFactor) {
    Json::Value settings(Json::objectValue);
    settings["RTE_DATA_INT_IS_EDITABLE"] = 1;
    settings["RTE_DATA_INT_IS_SELECTION_ENABLED"] = 1;
    settings["RTE_DATA_OBJ_MSG_FLAGS"] = getMessageFlags(kRichText);
    settings["RTE_DATA_STR_HTML_MSG_BODY"] = textOrNull(html);
    settings["RTE_DATA_INT_HEADER_HEIGHT"] = numberOrNull(headerHeight);
    settings["RTE_DATA_FLT_SCALING_FACTOR"] = numberOrNull(zoomFactor);
    return settings;
}

// The flags and the body sit inside the nested original message, as getOriginalMessage builds it,
// so this level has no keys of its own for them.
Json::Value F2MessageRteCodec::editOriginalSettings(const Json::Value& originalMessage, std::optional<double> headerHeight,
                                                    std::optional<double> zoomFactor) {
    Json::Value settings(Json::objectValue);
    settings["RTE_DATA_INT_IS_EDITABLE"] = 1;
    settings["RTE_DATA_INT_IS_SELECTION_ENABLED"] = 1;
    settings["RTE_DATA_OBJ_ORIGINAL_MSG"] = originalMessage;
    settings["RTE_DATA_INT_HEADER_HEIGHT"] = numberOrNull(headerHeight);
    settings["RTE_DATA_FLT_SCALING_FACTOR"] = numberOrNull(zoomFactor);
    return settings;
}

std::string F2MessageRteCodec::escapeText(std::string_view text) { return platform::text::escapeHtml(text); }

std::string F2MessageRteCodec::convertToJavascriptCompliantUTF8(std::string text) {
    for (const char* separator : {"\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        // Each separator is three bytes long and shrinks to one, so the search goes on at the byte
        // after the new line feed.
        for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1)) text.replace(at, 3, "\n");
    }
    return text;
}

std::optional<std::string> F2MessageRteCodec::scriptForFunction(const std::string& function, const Json::Value& arguments) {
    // The name goes into the script between quotes without escaping, so the character check is
    // what keeps it from ending the string early. An empty name is refused too.
    if (function.empty()) return std::nullopt;
    for (const char c : function) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return std::nullopt;
    }
    // Null arguments mean a call without any and become []. The conditional yields a temporary
    // value, which the const reference keeps alive to the end of the function.
    const Json::Value& array = arguments.isNull() ? Json::Value(Json::arrayValue) : arguments;
    if (!array.isArray()) return std::nullopt;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    return std::string(kEntryPoint) + "(\"" + function + "\", " + Json::writeString(writer, array) + ");";
}

// Exactly one of result and error is set on return. The checks run from the envelope inwards, and
// each kind of failure has its own negative code.
F2MessageRteCodec::Reply F2MessageRteCodec::decodeReply(const std::optional<std::string>& answer) {
    Reply reply;
    if (!answer) {
        reply.error = Error{-5, "No return value - javascript file not loaded?"};
        return reply;
    }
    Json::Value value;
    // A bare scalar such as 5 or "x" counts as a parse failure (-10), while an array gets past
    // this test and is reported as an unexpected value (-4) below.
    if (!MSG::JsonRead::parse(*answer, value) || !(value.isObject() || value.isArray())) {
        reply.error = Error{-10, "Failed to parse the return message!"};
        return reply;
    }
    if (!value.isObject()) {
        reply.error = Error{-4, "Unexpected return value [" + *answer + "]"};
        return reply;
    }
    // Tested before the data key, so a reply that carries both is an error. A message that is not
    // a string is still reported, as -2 with its JSON text.
    if (value.isMember("RTE_DATA_STR_ERROR_MSG")) {
        const auto& message = value["RTE_DATA_STR_ERROR_MSG"];
        reply.error = message.isString() ? Error{-1, message.asString()} : Error{-2, "Unexpected error value [" + compact(message) + "]"};
        return reply;
    }
    // Presence is what counts: a data key holding null is a success whose result is a JSON null.
    if (!value.isMember("RTE_DATA_OBJ_GENERIC")) {
        reply.error = Error{-3, "No error nor data keys in [" + compact(value) + "]"};
        return reply;
    }
    reply.result = value["RTE_DATA_OBJ_GENERIC"];
    return reply;
}

// There are three outcomes: no value when the address has another scheme, a callback with `error`
// set when the scheme fits but the content does not, and a good callback. A caller must check ok()
// before using the name.
std::optional<F2MessageRteCodec::Callback> F2MessageRteCodec::decodeCallbackUrl(std::string_view url) {
    const std::string_view scheme = kCallbackScheme;
    // The comparison is case-sensitive, and an address shorter than the scheme simply compares
    // unequal because substr cuts at the end.
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    Callback callback;
    const std::string_view encoded = url.substr(scheme.size());
    // The usual decoding, which skips what is not of the alphabet: whatever is left must still be
    // one JSON object, so a damaged address is dropped below.
    if (encoded.empty()) {
        callback.error = "Failed to decode url to json value! error=[not Base64]";
        return callback;
    }
    const auto bytes = Kestrolan::Base64::decode(std::string(encoded));
    Json::Value value;
    // A JSON null is treated like unparsable text.
    if (!MSG::JsonRead::parse(std::string(bytes.begin(), bytes.end()), value) || value.isNull()) {
        callback.error = "Failed to decode url to json value! error=[not JSON]";
        return callback;
    }
    if (!value.isObject()) {
        callback.error = "Unexpected json object returned! [" + std::string(url) + "]";
        return callback;
    }
    // The object check above must come first, as JsonCpp allows lookup by key only on objects and
    // nulls. On this non-const value the lookup also adds a missing key as null, so {"a":1}
    // appears in the error text with "RTE_CONST_FUNC_ID":null.
    if (!value["RTE_CONST_FUNC_ID"].isString()) {
        callback.error = "Unexpected call back no \"RTE_CONST_FUNC_ID\" in [" + compact(value) + "]";
        return callback;
    }
    callback.name = value["RTE_CONST_FUNC_ID"].asString();
    if (value.isMember("RTE_CONST_DATA_ID")) callback.data = value["RTE_CONST_DATA_ID"];
    return callback;
}

// Data that is not given leaves its key out, while an explicit null is written; decodeCallbackUrl
// gives null data for both.
std::string F2MessageRteCodec::callbackUrl(const std::string& name, const std::optional<Json::Value>& data) {
    Json::Value object(Json::objectValue);
    object["RTE_CONST_FUNC_ID"] = name;
    if (data) object["RTE_CONST_DATA_ID"] = *data;
    const auto text = compact(object);
    return kCallbackScheme + Kestrolan::Base64::encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Reads leniently: a missing or wrongly typed part leaves its field at the default and the other
// parts are still read. Lookups on the const value return null for a missing key and add nothing.
F2MessageRteCodec::ContentInfo F2MessageRteCodec::contentInfo(const Json::Value& result) {
    ContentInfo info;
    if (!result.isObject()) return info;
    const auto& images = result["RTE_DATA_OBJ_IMAGE_INFO"];
    if (images.isObject()) {
        const auto& external = images["RTE_DATA_INT_IS_EXT_IMAGES"];
        // The page may send the flag as a boolean or as a number, so true and 1 both count as yes,
        // and 0 as no.
        if (external.isBool()) {
            info.hasExternalImages = external.asBool();
        } else if (external.isNumeric()) {
            info.hasExternalImages = external.asDouble() != 0;
        }
        const auto& internal = images["RTE_DATA_ARR_INTRL_IMAGES"];
        if (internal.isArray()) {
            // Created before the loop, so an empty array gives an empty list, and no list at all
            // means that the page sent no array. Entries that are not strings are skipped.
            info.internalImages.emplace();
            for (const auto& id : internal)
                if (id.isString()) info.internalImages->push_back(id.asString());
        }
    }
    if (result["RTE_DATA_STR_HTML_MSG_BODY"].isString()) info.body = result["RTE_DATA_STR_HTML_MSG_BODY"].asString();
    return info;
}

std::optional<F2MessageRteCodec::Link> F2MessageRteCodec::linkFromData(const Json::Value& data) {
    if (!data.isObject()) return std::nullopt;
    const auto& type = data["link_type"];
    const auto& value = data["link_value"];
    const auto& text = data["link_text"];
    // All three or nothing: a missing key reads as null and fails the test, but an empty string
    // passes.
    if (!type.isString() || !value.isString() || !text.isString()) return std::nullopt;
    return Link{type.asString(), value.asString(), text.asString()};
}
