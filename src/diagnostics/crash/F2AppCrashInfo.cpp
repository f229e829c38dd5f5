/*
 * Keeps the record of one crash and moves it to and from its property-list file. A new record
 * already has the system and device versions; the setters fill in the rest before saveToFile
 * writes all of it. loadFromFile replaces the whole record, versions included, with what the file
 * holds. The call stack keeps its fixed number of lines throughout, unused ones being empty
 * strings.
 */
#include "src/diagnostics/crash/F2AppCrashInfo.h"

#include <system_error>

#include "platform/app/Device.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/DadizedIvuZodaDIVirezo.h"

namespace {

// Indexed by the CrashType values, so the order must follow that enumeration. These texts are also
// what the file stores: after a rename, a file written earlier would read back as type 0.
const char* const kTypeTexts[] = {"UnknownException", "NSException", "C++Exception", "KXException",
                                  "KestrolanException", "UnixSignal"};

}  // namespace

// The reserved sizes let later texts that fit be stored without another allocation. They are no
// limits, and longer texts are kept whole.
F2AppCrashInfo::F2AppCrashInfo() : callStack_(kCallStackLines) {
    crashType_.reserve(32);
    lastRunApp_.reserve(32);
    name_.reserve(256);
    topViewController_.reserve(256);
    reason_.reserve(2048);
    time_.reserve(32);
    for (auto& line : callStack_) line.reserve(256);
    auto& device = platform::Device::current();
    systemVersion_ = device.systemName() + " " + device.systemVersion();
    deviceVersion_ = DadizedIvuZodaDIVirezo::productVersion();
}

// Finds the number by comparing the stored text, so "UnixSignal" gives 5. The search starts at 1
// because 0 is also the answer when nothing matches, as for an empty type.
int F2AppCrashInfo::crashType() const {
    for (int type = 1; type <= 5; ++type)
        if (crashType_ == kTypeTexts[type]) return type;
    return 0;
}

void F2AppCrashInfo::setCrashType(int type) {
    crashType_ = type >= 0 && type <= 5 ? kTypeTexts[type] : "MISSING";
}

// Lines are assigned in place and the vector is never resized: of 25 lines the first 20 are kept,
// and a list of 3 replaces entries 0 to 2 only.
void F2AppCrashInfo::setCallStackSymbols(const std::optional<std::vector<std::string>>& lines) {
    if (!lines) {
        for (auto& line : callStack_) line.clear();
        return;
    }
    if (lines->empty()) return;
    for (std::size_t i = 0; i < kCallStackLines && i < lines->size(); ++i) callStack_[i] = (*lines)[i];
}

// The dictionary is made here from the fields: the property-list writer builds its own nodes
// from it anyway, and a caught exception is recorded on the main thread after it has unwound,
// never in a signal handler, so making it at this point is safe.
bool F2AppCrashInfo::saveToFile(const std::filesystem::path& path) const {
    platform::Value::Array stack;
    for (const auto& line : callStack_) stack.emplace_back(line);
    const platform::Value data = platform::Value::dictionary({
        {"type", crashType_},
        {"app", lastRunApp_},
        {"name", name_},
        {"topViewController", topViewController_},
        {"reason", reason_},
        {"time", time_},
        {"systemVersion", systemVersion_},
        {"deviceVersion", deviceVersion_},
        {"callstack", platform::Value(std::move(stack))},
    });
    // Atomically: a crash while writing must not leave half a record.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file lies in the same folder as the target, because a rename is a single step
    // only within one file system. If the write fails, a record already at the target is
    // untouched.
    const auto temporary = path.string() + ".tmp";
    try {
        platform::PropertyList::writeFile(temporary, data, platform::PropertyList::Format::Xml);
    } catch (const std::exception&) {
        return false;
    }
    // The rename sets the error code anew, so the result speaks of this step and not of the folder
    // creation above.
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

bool F2AppCrashInfo::loadFromFile(const std::filesystem::path& path) {
    const auto loaded = platform::PropertyList::tryReadFile(path);
    // The fields are emptied before the file's content is checked, so a missing or malformed file
    // leaves an empty record and not a mix with earlier values.
    crashType_.clear();
    lastRunApp_.clear();
    name_.clear();
    topViewController_.clear();
    reason_.clear();
    time_.clear();
    systemVersion_.clear();
    deviceVersion_.clear();
    if (!loaded || !loaded->isDictionary()) {
        setCallStackSymbols(std::nullopt);
        return false;
    }
    // A key that is absent or holds something other than a string leaves its field empty; the load
    // still succeeds.
    const auto text = [&](const char* key, std::string& field) {
        if (const auto* value = loaded->find(key); value && value->string()) field = *value->string();
    };
    text("type", crashType_);
    text("app", lastRunApp_);
    text("name", name_);
    text("topViewController", topViewController_);
    text("reason", reason_);
    text("time", time_);
    text("systemVersion", systemVersion_);
    text("deviceVersion", deviceVersion_);
    // Stays without a value when "callstack" is absent or not an array, which makes
    // setCallStackSymbols empty every line.
    std::optional<std::vector<std::string>> stack;
    if (const auto* value = loaded->find("callstack"); value && value->arrayPtr()) {
        stack.emplace();
        for (const auto& line : *value->arrayPtr()) stack->push_back(line.stringValue());
    }
    setCallStackSymbols(stack);
    return true;
}

std::string F2AppCrashInfo::description() const {
    std::string text = "Crash Info:\n===========\nType: " + crashType_ + "\nTime: " + time_ + "\nSystem Version: " +
                       systemVersion_ + "\nDevice Version: " + deviceVersion_ + "\nName: " + name_ +
                       "\nLast run app: " + lastRunApp_ + "\nTop View Controller: " + topViewController_ +
                       "\nReason: " + reason_ + "\nCall stack:\n\n";
    for (const auto& line : callStack_) text += line + "\n";
    return text;
}
