/*
 * Turns arbitrary text into a single file name and joins such a name to a folder without leaving
 * it. safeComponent repairs a name, whereas isSafeComponent and confined only accept or refuse, so
 * names are meant to be repaired before they are joined. An empty path from confined means
 * refusal.
 */
#include "src/dataservices/news/KXAResearchFileName.h"

#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/security/Digest.h"

namespace {

// Bytes from 0x80 up are not control characters here, so UTF-8 text passes unchanged.
bool researchNameIsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The start of the UTF-8 character that holds byte `at` (continuation bytes are 10xxxxxx).
std::size_t researchNameCharacterStart(const std::string& text, std::size_t at) {
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

std::string researchNameHashSuffix(const std::string& original) {
    const auto digest = platform::security::sha256(std::string_view(original));
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Four digest bytes give eight hex digits, so with the hyphen the suffix is 9 bytes long.
    for (std::size_t i = 0; i < 4 && i < digest.size(); ++i) {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 0x0f]);
    }
    return "-" + hex;
}

}  // namespace

std::string KXAResearchFileName::safeComponent(const std::string& name) {
    std::string safe;
    safe.reserve(name.size());
    for (unsigned char c : name) safe.push_back(c == '/' || c == '\\' || researchNameIsControl(c) ? '_' : char(c));
    // A leading dot would make "." / ".." or a hidden file.
    if (!safe.empty() && safe.front() == '.') safe.front() = '_';
    if (safe.empty()) safe = "document";

    // A short plain extension is kept through cutting and the suffix, so the viewer still knows
    // the type.
    std::string stem = safe;
    std::string extension;
    const auto dot = safe.rfind('.');
    // The length includes the dot, so an extension has at most seven characters.
    if (dot != std::string::npos && dot > 0 && safe.size() - dot <= 8) {
        const std::string candidate = safe.substr(dot + 1);
        bool plain = !candidate.empty();
        for (unsigned char c : candidate) plain = plain && std::isalnum(c);
        if (plain) {
            stem = safe.substr(0, dot);
            extension = safe.substr(dot);
        }
    }
    const std::size_t room = kMaxLength - extension.size();
    // Cutting at a character's start drops a split UTF-8 character whole instead of leaving half
    // of it.
    if (stem.size() > room) stem.resize(researchNameCharacterStart(stem, room));
    // A name that needed no change is returned as it is. Otherwise the suffix, hashed from the
    // original, tells it apart: "a/b" becomes "a_b-" plus eight digits, while "a_b" stays "a_b".
    if (stem + extension == name) return name;
    return stem + researchNameHashSuffix(name) + extension;
}

bool KXAResearchFileName::isSafeComponent(const std::string& name) {
    // The extra 9 leaves room for the suffix that safeComponent adds after cutting.
    if (name.empty() || name.front() == '.' || name.size() > kMaxLength + 9) return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || researchNameIsControl(c)) return false;
    return true;
}

std::string KXAResearchFileName::forDocument(const std::string& descriptor, const std::string& documentId) {
    if (!descriptor.empty()) return safeComponent(descriptor);
    // Slashes are replaced before safeComponent sees the id, so they alone bring no suffix: "x/12"
    // becomes "x_12".
    std::string name = documentId;
    for (char& c : name)
        if (c == '/') c = '_';
    return safeComponent(name);
}

std::string KXAResearchFileName::confined(const std::string& folder, const std::string& name) {
    namespace fs = std::filesystem;
    if (folder.empty() || !isSafeComponent(name)) return {};
    const fs::path base = fs::path(folder).lexically_normal();
    if (!base.is_absolute()) return {};
    const fs::path full = (base / name).lexically_normal();
    // The folder must come without a trailing slash: "/d/" differs from the parent "/d" and is
    // refused.
    if (full.parent_path() != base || full.filename() != name) return {};
    std::error_code error;
    // A link planted in the folder (or as the folder) could lead anywhere.
    if (fs::is_symlink(fs::symlink_status(full, error))) return {};
    // A folder that does not exist yet is accepted. One that exists must already be given by its
    // real path, since a link anywhere along it makes the two differ.
    if (fs::exists(base, error)) {
        const fs::path real = fs::weakly_canonical(base, error);
        if (error || real != base) return {};
    }
    return full.string();
}
