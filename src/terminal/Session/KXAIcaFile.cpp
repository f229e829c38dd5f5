#include "src/terminal/Session/KXAIcaFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::size_t findNoCase(const std::string& text, std::string_view needle) { return lower(text).find(lower(needle)); }

std::size_t lineEnd(const std::string& text, std::size_t from) {
    const auto end = text.find_first_of("\r\n", from);
    return end == std::string::npos ? text.size() : end;
}

bool hasClientSection(const std::string& text) { return findNoCase(text, "[WFClient]") != std::string::npos; }

std::string trim(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    const auto end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

std::string KXAIcaFile::updateClientName(const std::string& text) {
    const std::string key = "ClientName=";
    const auto at = findNoCase(text, key);
    if (at == std::string::npos) return text;
    const auto valueStart = at + key.size();
    const auto end = lineEnd(text, valueStart);
    if (end == valueStart) return text;
    std::string out = text;
    out.insert(valueStart, "IPAD_");
    return out;
}

std::string KXAIcaFile::updateResolution(const std::string& text, std::string_view key) {
    const auto at = findNoCase(text, key);
    if (at == std::string::npos) return text;
    const auto valueStart = at + key.size();
    const auto end = lineEnd(text, valueStart);
    std::string out = text;
    out.replace(valueStart, end - valueStart, "4294967295");
    return out;
}

KXAIcaFile::Prepared KXAIcaFile::prepare(const std::optional<std::string>& text) {
    Prepared prepared;
    if (!text) return prepared;
    if (!hasClientSection(*text)) {
        prepared.status = kNoClientSection;
        return prepared;
    }
    std::string updated = updateClientName(*text);
    updated = updateResolution(updated, "DesiredVRES=");
    updated = updateResolution(updated, "DesiredHRES=");
    std::string line;
    for (char c : updated) {
        if (c == '\r') continue;
        if (c == '\n') {
            prepared.lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        line.push_back(c);
    }
    prepared.text = std::move(updated);
    prepared.status = kOk;
    return prepared;
}

int KXAIcaFile::readKey(const std::optional<std::string>& text, std::string_view key, std::string& value) {
    if (!text) return kMissing;
    if (!hasClientSection(*text)) return kNoClientSection;
    const auto at = findNoCase(*text, key);
    if (at == std::string::npos) return kMissing;
    const auto valueStart = at + key.size() + 1;
    if (valueStart > text->size()) return kMissing;
    const auto end = lineEnd(*text, valueStart);
    if (end <= valueStart) return kMissing;
    value = text->substr(valueStart, end - valueStart);
    return kOk;
}

int KXAIcaFile::getInitialProgram(const std::optional<std::string>& text, std::string& program) {
    return readKey(text, "InitialProgram", program);
}

int KXAIcaFile::getTWIMode(const std::optional<std::string>& text, int& flag) {
    std::string value;
    const int status = readKey(text, "TWIMode", value);
    if (status != kOk) return status;
    flag = value == "On" ? 1 : 0;
    return kOk;
}

std::optional<std::string> KXAIcaFile::profileString(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
    const std::string wantedSection = "[" + lower(section) + "]";
    const std::string wantedKey = lower(key);
    bool inSection = false;
    for (const auto& raw : lines) {
        const std::string line = trim(raw);
        if (line.empty()) continue;
        if (line.front() == '[') {
            inSection = lower(line) == wantedSection;
            continue;
        }
        if (!inSection) continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        if (lower(trim(std::string_view(line).substr(0, equals))) == wantedKey) return trim(std::string_view(line).substr(equals + 1));
    }
    return std::nullopt;
}

std::optional<std::string> KXAIcaFile::firstValue(const std::vector<std::string>& lines, std::string_view key) {
    const std::string wanted = lower(key);
    for (const auto& raw : lines) {
        const std::string line = trim(raw);
        const auto equals = line.find('=');
        if (line.empty() || line.front() == '[' || equals == std::string::npos) continue;
        if (lower(trim(std::string_view(line).substr(0, equals))) == wanted) return trim(std::string_view(line).substr(equals + 1));
    }
    return std::nullopt;
}

int KXAIcaFile::clampWidth(long long width) { return static_cast<int>(std::clamp<long long>(width, 120, 8000)); }

int KXAIcaFile::clampHeight(long long height) { return static_cast<int>(std::clamp<long long>(height, 80, 6000)); }

KXAIcaFile::DisplayRequest KXAIcaFile::readDisplayConfig(const std::vector<std::string>& lines, bool canShare, int screenWidth,
                                                         int screenHeight) {
    return readDisplayConfig(lines, canShare, screenWidth, screenHeight, ProfileResolution{}, 0, 0);
}

KXAIcaFile::DisplayRequest KXAIcaFile::readDisplayConfig(const std::vector<std::string>& lines, bool canShare, int screenWidth,
                                                         int screenHeight, ProfileResolution profile, int shapeWidth, int shapeHeight) {
    DisplayRequest request;
    const auto number = [&](std::string_view section, std::string_view key) -> long long {
        const auto value = profileString(lines, section, key);
        if (!value || value->empty()) return -1;
        char* end = nullptr;
        const long long parsed = std::strtoll(value->c_str(), &end, 10);
        if (end == value->c_str()) return -1;
        // The engine reads 32-bit values: 4294967295 is -1 ("not given").
        return static_cast<long long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(parsed)));
    };
    const auto boolean = [&](std::string_view section, std::string_view key) {
        const auto value = profileString(lines, section, key);
        if (!value) return false;
        const std::string text = lower(*value);
        return text == "on" || text == "true" || text == "yes" || text == "1";
    };
    for (const char* section : {"Server", "Thinwire3.0"}) {
        bool full = boolean(section, "UseFullScreen");
        long long width = profile.width;
        long long height = profile.height;
        if (profile.width == -1) {
            width = number(section, "DesiredHRES");
            height = number(section, "DesiredVRES");
        } else if (profile.width == -2) {
            width = shapeWidth;
            height = shapeHeight;
        }
        if (std::string_view(section) == "Server" && width == 2147483647 && height == 2147483647) full = true;
        if (canShare) {
            request.seamless = 1;
            request.fullScreen = 0;
        }
        if (full) {
            request.seamless = 0;
            request.fullScreen = 1;
            request.width = clampWidth(screenWidth);
            request.height = clampHeight(screenHeight);
            return request;
        }
        if (width != -1 && height != -1) {
            request.fixedSize = 1;
            request.width = clampWidth(width);
            request.height = clampHeight(height);
            return request;
        }
    }
    request.fixedSize = 1;
    request.width = 640;
    request.height = 480;
    return request;
}
