#pragma once

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What native code and the rich-text page exchange, as values: the flags, person, original-message
// and settings objects handed to the page, the script text of a call through
// "msg_rte.RTE_FUNC_SAFE_CALL", the reply envelope that comes back, the "rteapp://" callback
// objects the page reports with and the content information of a set message. Pure; any thread.
class F2MessageRteCodec {
public:
    static constexpr const char* kErrorDomain = "MessageWebViewErrorDomain";
    static constexpr const char* kEntryPoint = "msg_rte.RTE_FUNC_SAFE_CALL";
    static constexpr const char* kCallbackScheme = "rteapp://";
    enum MessageFlags : unsigned {
        kPlainTextShort = 0x1,
        kPlainTextLong = 0x2,
        kInternet = 0x4,
        kRichText = 0x8,
    };

    // An error of the domain kErrorDomain, its text the description.
    struct Error {
        long code = 0;
        std::string description;
        std::string domain = kErrorDomain;
    };
    // A decoded reply: the result value, or why the call failed.
    struct Reply {
        std::optional<Json::Value> result;
        std::optional<Error> error;
    };
    // A decoded callback: the event name and its data (null when absent), or why it was dropped
    // (`error` empty for a good one).
    struct Callback {
        std::string name;
        Json::Value data;
        std::string error;
        bool ok() const { return error.empty(); }
    };
    struct ContentInfo {
        bool hasExternalImages = false;
        std::optional<std::vector<std::string>> internalImages;
        std::optional<std::string> body;
    };

    F2MessageRteCodec() = delete;

    static Json::Value getMessageFlags(unsigned flags);
    static Json::Value getPerson(const std::string& displayable);
    static Json::Value getPersons(const std::vector<std::string>& displayables);
    static Json::Value getOriginalMessage(const std::optional<std::string>& bodyHtml, const std::optional<std::string>& from,
                                          const std::optional<std::vector<std::string>>& to,
                                          const std::optional<std::vector<std::string>>& cc, const std::optional<std::string>& at,
                                          const std::optional<std::string>& signature, unsigned flags, bool omitSenderDetails);
    // The three settings objects of "RTE_FUNC_SET_MESSAGE" (header height and zoom: null when none).
    static Json::Value viewSettings(const std::optional<std::string>& html, bool selectionAllowed, unsigned flags,
                                    std::optional<double> headerHeight, std::optional<double> zoomFactor);
    static Json::Value editSettings(const std::optional<std::string>& html, std::optional<double> headerHeight,
                                    std::optional<double> zoomFactor);
    static Json::Value editOriginalSettings(const Json::Value& originalMessage, std::optional<double> headerHeight,
                                            std::optional<double> zoomFactor);
    // Text placed into either form of the page (reader or editor): &, <, > and " as entities.
    static std::string escapeText(std::string_view text);
    // U+2028 and U+2029 become line feeds.
    static std::string convertToJavascriptCompliantUTF8(std::string text);

    // `msg_rte.RTE_FUNC_SAFE_CALL("<function>", <pretty-printed JSON array>);` — the function name
    // is one of the page's names: letters, digits and "_" only, else none.
    static std::optional<std::string> scriptForFunction(const std::string& function, const Json::Value& arguments);
    // The page's answer: { "RTE_DATA_OBJ_GENERIC": value } or { "RTE_DATA_STR_ERROR_MSG": text }.
    static Reply decodeReply(const std::optional<std::string>& answer);
    // An "rteapp://<Base64 of the JSON callback object>" address; none when it is no such address.
    static std::optional<Callback> decodeCallbackUrl(std::string_view url);
    // The address a page starts to report an event (the page side of decodeCallbackUrl).
    static std::string callbackUrl(const std::string& name, const std::optional<Json::Value>& data);
    // The result object of "RTE_FUNC_SET_MESSAGE".
    static ContentInfo contentInfo(const Json::Value& result);
    // A link the page reports: its type, value and text, when all three are strings.
    struct Link {
        std::string type, value, text;
    };
    static std::optional<Link> linkFromData(const Json::Value& data);
};
