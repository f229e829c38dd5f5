// Fuzz target for the auto-logging rules that arrive in the synced preferences. The input is a
// rule text; a parsed rule is fed a few lines at every level. Every error report stays within its
// limit, and evaluation ends (patterns run under their work limit).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/diagnostics/autolog/AutoLoggingParser.h"
#include "src/diagnostics/autolog/AutoLoggingTree.h"
#include "src/diagnostics/autolog/ParseInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto info = AutoLoggingParser::parseRule(text, "fuzz", [](const std::string& error, const std::string& name) {
        if (error.size() > AutoLoggingParser::kMaxErrorBytes || name != "fuzz") std::abort();
    });
    if (!info) return 0;
    if (!info->tree || info->interval < 0 || info->holdOff < 0) std::abort();
    double now = 1.0e9;
    for (int level = 0; level < 6; ++level) {
        for (std::string_view line : {std::string_view("hello"), text.substr(0, 64), std::string_view("")}) {
            AutoLoggingTree::matchTree(*info->tree, info->interval, AutoLoggingTree::levelMaskForLevel(level), line, now);
            now += 0.5;
        }
    }
    AutoLoggingTree::resetStateOfBranch(*info->tree);
    return 0;
}
