#include "src/diagnostics/screens/Debug/F2DebugPreferenceReset.h"

namespace F2DebugPreferenceReset {

namespace {

bool startsWith(const std::string& text, std::string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// The context a mirror preference stands for: the part after the first ".", if there is one.
bool contextOf(const std::string& name, std::string& context) {
    auto dot = name.find('.');
    if (dot == std::string::npos) return false;
    context = name.substr(dot + 1);
    return true;
}

}  // namespace

std::vector<Step> userAndDeviceSteps(const std::vector<KXATarvoPrefPreferenceKeyPair>& keys) {
    std::vector<Step> steps;
    for (const auto& key : keys) {
        if (startsWith(key.name, "F2KVS-")) {
            std::string context;
            if (contextOf(key.name, context)) steps.push_back({Step::Kind::RemoveContext, context, {}});
            continue;
        }
        steps.push_back({Step::Kind::DeletePreference, {}, key});
    }
    return steps;
}

std::vector<Step> allMirrorSteps(const std::vector<KXATarvoPrefPreferenceKeyPair>& keys) {
    std::vector<Step> steps;
    for (const auto& key : keys) {
        if (!startsWith(key.name, "F2KVS")) continue;
        std::string context;
        if (contextOf(key.name, context)) steps.push_back({Step::Kind::RemoveContext, context, {}});
        steps.push_back({Step::Kind::DeletePreference, {}, key});
    }
    return steps;
}

}  // namespace F2DebugPreferenceReset
