/*
 * Finds resource files, localized texts and language choices under a bundle's root folder. Handles
 * point at a shared Impl holding the root and two lazily filled caches, the info dictionary and
 * the strings tables; path lookups go to the file system each time. Text from callers passes
 * through bundleConfinedPart before it is joined to the root. The main bundle is one replaceable
 * shared pointer, read and written under a mutex. Language selection matches preferredLanguages
 * against localizations, which combines folder names with the info dictionary.
 */
#include "platform/foundation/Bundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The language folders searched after the plain one, in order.
constexpr const char* kBundleLanguageFolders[] = {"en.lproj", "Base.lproj"};

// A relative path made of `text`, or nullopt when it could leave the folder it is joined to.
std::optional<fs::path> bundleConfinedPart(std::string_view text) {
    // The existence check hands the path over as a C string, which ends at the first NUL, so the
    // name checked would differ from the path returned.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    fs::path part{std::string(text)};
    // Joining with operator/ drops the left side when the right side is absolute, so a rooted part
    // would replace the bundle's folder.
    if (part.has_root_path()) return std::nullopt;
    for (const auto& component : part) {
        // Only whole components count: "a..b" passes, while "a/../b" is refused even though it
        // would end up inside the folder.
        if (component == "..") return std::nullopt;
    }
    return part;
}

// Whether something is at `path` (links followed), as std::filesystem::exists says, without
// parsing the text into a path first.
bool bundleEntryExists(const std::string& path) {
    // Directories count as well as files; bundleNamed relies on this to find its folder through
    // pathForResource.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

fs::path bundleExecutableFolder() {
    std::error_code ec;
    auto executable = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : executable.parent_path();
}

fs::path bundleDefaultMainPath() {
    // A variable that is set but empty counts as unset. A relative value is made absolute here, so
    // a later change of working directory does not move the bundle.
    if (const char* resources = std::getenv("KXA_RESOURCES"); resources && *resources) {
        return fs::absolute(resources).lexically_normal();
    }
    return bundleExecutableFolder() / "resources";
}

std::mutex& bundleMainMutex() {  // guards Bundle::mainImpl
    // Allocated and never freed, so code that runs during static destruction can still lock it.
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

}  // namespace

struct Bundle::Impl {
    explicit Impl(fs::path root) : root(std::move(root)) {}

    // Const after construction, which lets every thread read it without a lock.
    const fs::path root;

    std::once_flag infoOnce;
    Value info;

    std::mutex stringsMutex;  // guards stringsTables
    // Entries are added but never replaced or removed. The transparent comparator lets find take a
    // string_view without building a string.
    std::map<std::string, std::shared_ptr<const Value>, std::less<>> stringsTables;

    std::shared_ptr<const Value> stringsTable(std::string_view table) {
        {
            std::lock_guard lock(stringsMutex);
            if (auto found = stringsTables.find(table); found != stringsTables.end()) return found->second;
        }
        // Read outside the lock: two threads may both read a table the first time, harmlessly.
        auto entries = std::make_shared<Value>(Value::dictionary());
        // A refused or empty table name skips the reading, and the empty dictionary is cached
        // under that name like any other result.
        if (auto name = bundleConfinedPart(std::string(table) + ".strings"); name && !table.empty()) {
            for (const char* language : kBundleLanguageFolders) {
                auto bytes = FileManager::readFile(root / language / *name);
                if (!bytes) continue;
                std::string text(bytes->begin(), bytes->end());
                try {
                    auto parsed = PropertyList::readStrings(text);
                    *entries = Value(std::move(parsed));
                } catch (const std::exception&) {
                    // A damaged table reads as empty: every lookup then shows its key.
                }
                // The first folder with a readable file decides alone, even if that file fails to
                // parse. Tables are not merged: a key missing from the "en.lproj" file is not
                // looked up in "Base.lproj".
                break;
            }
        }
        std::lock_guard lock(stringsMutex);
        // When two threads have read the same table, emplace keeps the first one stored and the
        // second is dropped, so both callers get the same object.
        return stringsTables.emplace(std::string(table), std::move(entries)).first->second;
    }
};

std::shared_ptr<Bundle::Impl>& Bundle::mainImpl() {
    static auto* impl = new std::shared_ptr<Impl>();
    return *impl;
}

Bundle Bundle::main() {
    std::lock_guard lock(bundleMainMutex());
    auto& impl = mainImpl();
    // Created on first use, so a setMain call made earlier keeps the default path from being
    // worked out at all.
    if (!impl) impl = std::make_shared<Impl>(bundleDefaultMainPath());
    return Bundle(impl);
}

void Bundle::setMain(const fs::path& path) {
    // Built before the lock is taken; if resolving the path throws, the current main bundle stays
    // as it was. Handles obtained earlier keep their old Impl and do not follow the switch.
    auto impl = std::make_shared<Impl>(fs::absolute(path).lexically_normal());
    std::lock_guard lock(bundleMainMutex());
    mainImpl() = std::move(impl);
}

// Each construction from a path starts with empty caches, even for a folder another Bundle already
// covers; only copies share them.
Bundle::Bundle(fs::path path) : impl_(std::make_shared<Impl>(fs::absolute(path).lexically_normal())) {}

Bundle::Bundle(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

const fs::path& Bundle::path() const { return impl_->root; }

const Value& Bundle::infoDictionary() const {
    // Standard exceptions from the read are caught inside the lambda, so call_once counts the
    // attempt as done and a missing or damaged file is not tried again.
    std::call_once(impl_->infoOnce, [this] {
        Value info;
        try {
            if (auto read = PropertyList::tryReadFile(impl_->root / "Info.plist")) info = std::move(*read);
        } catch (const std::exception&) {
        }
        impl_->info = info.isDictionary() ? std::move(info) : Value::dictionary();
    });
    return impl_->info;
}

Value Bundle::objectForInfoKey(std::string_view key) const { return infoDictionary()[key]; }

std::optional<fs::path> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                std::string_view subdirectory) const {
    // One leading dot is dropped, so ".png" and "png" ask for the same file. The name may hold
    // folders ("icons/a"), the type may not.
    if (!type.empty() && type.front() == '.') type.remove_prefix(1);
    if (name.empty() || type.find('/') != std::string_view::npos) return std::nullopt;
    std::string fileName(name);
    if (!type.empty()) fileName.append(".").append(type);
    auto file = bundleConfinedPart(fileName);
    auto folder = bundleConfinedPart(subdirectory);
    if (!file || !folder) return std::nullopt;
    // Candidates are joined as text: images ask for several names each, most of them missing, and
    // composing paths component by component cost more than the file-system checks themselves.
    // Doubled separators do not change what a check finds, and the path returned is normalised.
    const std::string base = (impl_->root / *folder).native() + '/';
    const std::string& fileText = file->native();
    // With root "/app/resources", subdirectory "img", name "a" and type "png", the candidates are
    // "img/a.png", "img/en.lproj/a.png" and "img/Base.lproj/a.png" under the root; the first that
    // exists wins.
    if (std::string plain = base + fileText; bundleEntryExists(plain)) return fs::path(plain).lexically_normal();
    for (const char* language : kBundleLanguageFolders) {
        std::string localized = base;
        localized.append(language).append("/").append(fileText);
        if (bundleEntryExists(localized)) return fs::path(localized).lexically_normal();
    }
    return std::nullopt;
}

std::vector<fs::path> Bundle::pathsForResources(std::string_view type, std::string_view subdirectory) const {
    std::vector<fs::path> paths;
    if (!type.empty() && type.front() == '.') type.remove_prefix(1);
    auto folder = bundleConfinedPart(subdirectory);
    if (!folder || type.find('/') != std::string_view::npos) return paths;
    const fs::path base = (impl_->root / *folder).lexically_normal();
    const std::string suffix = type.empty() ? std::string() : "." + std::string(type);
    std::error_code ec;
    // The error_code forms keep a missing folder from throwing: it gives an empty list, and an
    // error midway ends the scan with what was gathered.
    for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = it->path().filename().string();
        // Uses its own error code, so an entry whose type cannot be read is skipped without ending
        // the scan.
        if (std::error_code typeError; !it->is_regular_file(typeError) && !it->is_directory(typeError)) continue;
        // Something must precede the suffix: a file called just ".png" does not match type "png".
        if (!suffix.empty() && (name.size() <= suffix.size() || !name.ends_with(suffix))) continue;
        paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::optional<Bundle> Bundle::bundleNamed(std::string_view name) const {
    std::string folder(name);
    if (!folder.ends_with(".bundle")) folder += ".bundle";
    auto found = pathForResource(folder);
    // A plain file with that name would also be found, hence the directory check.
    if (!found || !FileManager::isDirectory(*found)) return std::nullopt;
    return Bundle(*found);
}

std::string Bundle::localizedString(std::string_view key, std::string_view table) const {
    if (table.empty()) table = "Localizable";
    // Holding the shared pointer keeps the table alive while the text is copied out of it.
    auto entries = impl_->stringsTable(table);
    if (const Value* text = entries->find(key); text && text->isString()) return *text->string();
    return std::string(key);
}

namespace {

// "zh-Hans-CN" → "zh_Hans_CN"; the encoding and modifier of a POSIX name dropped ("de_DE.UTF-8@x").
std::string bundleLocaleName(std::string_view text) {
    std::string name(text.substr(0, text.find_first_of(".@")));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::string bundleLanguageOf(const std::string& name) { return name.substr(0, name.find('_')); }

}  // namespace

std::vector<std::string> Bundle::localizations() const {
    std::vector<std::string> out;
    std::error_code error;
    for (fs::directory_iterator it(impl_->root, error), end; !error && it != end; it.increment(error)) {
        const auto& path = it->path();
        if (path.extension() != ".lproj" || !it->is_directory(error)) continue;
        const auto name = path.stem().string();
        if (!name.empty() && name != "Base") out.push_back(name);
    }
    // Kept in a named value because the array pointer below points into it.
    const Value declaredValue = objectForInfoKey("CFBundleLocalizations");
    if (const Value::Array* declared = declaredValue.arrayPtr()) {
        for (const auto& item : *declared)
            if (const std::string* name = item.string(); name && !name->empty()) out.push_back(bundleLocaleName(*name));
    }
    // std::unique removes only neighbouring repeats, so the sort must come first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> Bundle::preferredLocalizations() const {
    const auto offered = localizations();
    const auto has = [&](const std::string& name) { return std::find(offered.begin(), offered.end(), name) != offered.end(); };
    std::vector<std::string> out;
    const auto add = [&](const std::string& name) {
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
    };
    // With "en", "ja" and "zh_CN" offered and "ja-JP", "zh-Hans-CN" preferred, "ja_JP" falls back
    // to "ja" and "zh_Hans_CN" to "zh_CN", giving {"ja", "zh_CN"}. Each language adds at most one
    // name.
    for (const auto& language : preferredLanguages()) {
        const auto name = bundleLocaleName(language);
        const auto base = bundleLanguageOf(name);
        std::string scripted;
        if (name.rfind("zh_Hans", 0) == 0) scripted = "zh_CN";
        else if (name.rfind("zh_Hant", 0) == 0) scripted = "zh_TW";
        if (has(name)) add(name);
        else if (!scripted.empty() && has(scripted)) add(scripted);
        else if (has(base)) add(base);
    }
    // Keeps the result from ever being empty. The region is not checked against the offered
    // localizations.
    if (out.empty()) {
        const Value region = objectForInfoKey("CFBundleDevelopmentRegion");
        const std::string* name = region.string();
        out.push_back(name && !name->empty() ? bundleLocaleName(*name) : std::string("en"));
    }
    return out;
}

std::vector<std::string> Bundle::preferredLanguages() {
    std::vector<std::string> out;
    if (const auto stored = UserDefaults::standard().array("AppleLanguages")) {
        for (const auto& item : *stored)
            if (const std::string* text = item.string(); text && !text->empty()) out.push_back(*text);
    }
    if (!out.empty()) return out;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const auto item = rest.substr(0, colon);
            if (!item.empty() && item != "C" && item != "POSIX") out.emplace_back(item);
            // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would take nothing off
            // and the last item would repeat forever.
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    if (!out.empty()) return out;
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const auto locale = bundleLocaleName(value);
        // "C.UTF-8" is cut to "C" and passed over, so LC_ALL set to it still lets LANG decide.
        if (!locale.empty() && locale != "C" && locale != "POSIX") return {locale};
    }
    return {"en"};
}

}  // namespace platform
