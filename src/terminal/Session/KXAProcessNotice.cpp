/*
 * Turns one JSON text into a typed process or window notice, or into nothing when a field it needs
 * is malformed. The shared fields (name, path, code page) are checked first, whatever the event,
 * so a bad one refuses even a notice whose event makes no use of it. The event name then decides
 * which id is required.
 */
#include "src/terminal/Session/KXAProcessNotice.h"

#include <cmath>

#include "platform/foundation/JsonSerialization.h"

namespace {

std::optional<unsigned long> idOf(const platform::Value& value) {
    if (!value.isNumber()) return std::nullopt;
    const double number = value.doubleValue();
    // The range is tested before the cast because converting an out-of-range double to an integer
    // is undefined. Fractions fail the floor test: 1.5 becomes 1 and differs.
    if (!std::isfinite(number) || number < 0 || number > 4294967295.0 || std::floor(number) != number) return std::nullopt;
    return static_cast<unsigned long>(number);
}

std::optional<std::string> textOf(const platform::Value& value) {
    // Null counts as an empty text, while nullopt makes parse refuse the whole notice.
    if (value.isNull()) return std::string();
    if (!value.isString()) return std::nullopt;
    auto text = value.stringValue();
    if (text.size() > KXAProcessNotice::kMaxText) return std::nullopt;
    return text;
}

}  // namespace

std::optional<KXAProcessNotice> KXAProcessNotice::parse(const std::string& text) {
    const auto value = platform::JsonSerialization::tryParse(text);
    if (!value || !value->isDictionary()) return std::nullopt;
    const auto& v = *value;
    if (!v["event"].isString()) return std::nullopt;
    const auto event = v["event"].stringValue();
    KXAProcessNotice notice;
    const auto name = textOf(v["name"]);
    const auto path = textOf(v["path"]);
    if (!name || !path) return std::nullopt;
    notice.name = *name;
    notice.path = *path;
    // A code page that is not a number is ignored and stays 0; a number that is fractional or
    // outside 0 to 65535 refuses the notice.
    if (v["codePage"].isNumber()) {
        const auto page = idOf(v["codePage"]);
        if (!page || *page > 65535) return std::nullopt;
        notice.codePage = static_cast<int>(*page);
    }
    if (event == "createProcess" || event == "deleteProcess") {
        const auto pid = idOf(v["pid"]);
        if (!pid) return std::nullopt;
        notice.event = event == "createProcess" ? Event::CreateProcess : Event::DeleteProcess;
        notice.processId = *pid;
        notice.hasProcess = true;
        return notice;
    }
    if (event == "createWindow" || event == "deleteWindow" || event == "renameWindow") {
        const auto window = idOf(v["window"]);
        if (!window) return std::nullopt;
        notice.event = event == "createWindow" ? Event::CreateWindow : event == "deleteWindow" ? Event::DeleteWindow : Event::RenameWindow;
        notice.windowId = *window;
        // The pid is optional here, and hasProcess tells a missing one from process 0. A pid that
        // is present but invalid still refuses the notice.
        if (!v["pid"].isNull()) {
            const auto pid = idOf(v["pid"]);
            if (!pid) return std::nullopt;
            notice.processId = *pid;
            notice.hasProcess = true;
        }
        return notice;
    }
    return std::nullopt;
}
