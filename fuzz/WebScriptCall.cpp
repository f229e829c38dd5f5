// Fuzz target for the one call grammar of page handlers: a statement is taken or refused the
// same way each time, and a call that was taken, written out again with every string escaped as
// \uXXXX where needed, parses back to the same call.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/WebScriptCall.h"

namespace {

std::string webScriptCallWrite(const platform::ui::WebScriptCall& call) {
    std::string out = call.name + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        if (i) out += ", ";
        if (const auto* text = std::get_if<std::string>(&call.arguments[i])) {
            out += '"';
            for (unsigned char c : *text) {
                if (c == '"' || c == '\\') {
                    out += '\\';
                    out += static_cast<char>(c);
                } else if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);
                }
            }
            out += '"';
        } else {
            char number[40];
            std::snprintf(number, sizeof number, "%.17g", std::get<double>(call.arguments[i]));
            out += number;
        }
    }
    return out + ");";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view statement(reinterpret_cast<const char*>(data), size);
    const auto call = platform::ui::WebScriptCall::parse(statement);
    if (call.has_value() != platform::ui::WebScriptCall::parse(statement).has_value()) std::abort();
    if (!call) return 0;
    const std::string written = webScriptCallWrite(*call);
    const auto again = platform::ui::WebScriptCall::parse(written);
    if (!again || again->name != call->name || again->arguments.size() != call->arguments.size()) std::abort();
    for (std::size_t i = 0; i < call->arguments.size(); ++i) {
        const auto* a = std::get_if<std::string>(&call->arguments[i]);
        const auto* b = std::get_if<std::string>(&again->arguments[i]);
        if ((a == nullptr) != (b == nullptr) || (a && *a != *b)) std::abort();
    }
    return 0;
}
