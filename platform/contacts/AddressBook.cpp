/*
 * Keeps a list of people in memory and mirrors it to a JSON file. Changes follow one path: take
 * bookMutex_, alter the list, save or load, release the lock, then announce to the callbacks.
 * Methods ending in Locked expect the caller to hold bookMutex_, which is not recursive, so they
 * must not call the public methods that lock it. Access status gates reading through people()
 * only; adding, removing and reloading work whatever the status is. A second mutex protects the
 * shared instance itself.
 */
#include "platform/contacts/AddressBook.h"

#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/foundation/DeviceHome.h"

namespace platform::contacts {

namespace {

std::filesystem::path defaultFile() { return DeviceHome::current().library() / "AddressBook" / "people.json"; }

// A function-local static is built on first use, so the order in which other globals are
// initialised does not matter.
std::unique_ptr<AddressBook>& sharedBook() {
    static std::unique_ptr<AddressBook> book;
    return book;
}

std::mutex& sharedBookMutex() {
    static std::mutex mutex;  // guards sharedBook()
    return mutex;
}

// Two lowercase digits per byte, high half first: 47 becomes "2f". JSON strings hold text, so
// image bytes need such a form.
std::string hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Reverses hex(): "2f" gives 2 * 16 + 15 = 47. One bad character, uppercase letters included,
// empties the whole result rather than leaving a damaged image.
std::vector<std::uint8_t> unhex(const std::string& text) {
    const auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = value(text[i]), lo = value(text[i + 1]);
        if (hi < 0 || lo < 0) return {};
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return out;
}

// A missing key reads as a null value, so absent and wrongly typed fields both come back as an
// empty string.
std::string text(const Json::Value& object, const char* key) {
    const auto& v = object[key];
    return v.isString() ? v.asString() : std::string();
}

}  // namespace

AddressBook& AddressBook::shared() {
    std::lock_guard lock(sharedBookMutex());
    auto& book = sharedBook();
    if (!book) book = std::make_unique<AddressBook>(defaultFile());
    return *book;
}

// Destroys the earlier shared book, so a reference obtained from shared() before this call must
// not be used after it. People already saved in the default file are loaded into the new one.
void AddressBook::resetForTesting() {
    std::lock_guard lock(sharedBookMutex());
    sharedBook() = std::make_unique<AddressBook>(defaultFile());
}

AddressBook::AddressBook(std::filesystem::path file) : file_(std::move(file)) {
    std::lock_guard lock(bookMutex_);
    loadLocked();
}

AddressBookAuthorization AddressBook::authorizationStatus() const {
    std::lock_guard lock(bookMutex_);
    return status_;
}

void AddressBook::requestAccess(const std::function<void(bool)>& completion) {
    bool allowed = false;
    {
        std::lock_guard lock(bookMutex_);
        // Only an undecided status takes the answer; once Denied or Restricted, later requests
        // report false without changing it.
        if (status_ == AddressBookAuthorization::NotDetermined)
            status_ = answer_ ? AddressBookAuthorization::Authorized : AddressBookAuthorization::Denied;
        allowed = status_ == AddressBookAuthorization::Authorized;
    }
    // Runs after the lock is released, so the completion can call people() or other methods of
    // this book without deadlock.
    if (completion) completion(allowed);
}

void AddressBook::setAccessAnswer(bool allow) {
    std::lock_guard lock(bookMutex_);
    answer_ = allow;
}

void AddressBook::setAuthorizationStatus(AddressBookAuthorization status) {
    std::lock_guard lock(bookMutex_);
    status_ = status;
}

std::vector<AddressBookPerson> AddressBook::people() const {
    std::lock_guard lock(bookMutex_);
    if (status_ != AddressBookAuthorization::Authorized) return {};
    return people_;
}

AddressBookPerson AddressBook::addPerson(AddressBookPerson person) {
    {
        std::lock_guard lock(bookMutex_);
        // Replaces whatever id the caller filled in; the returned copy carries the assigned one.
        person.id = nextId_++;
        people_.push_back(person);
        saveLocked();
    }
    announce();
    return person;
}

void AddressBook::removeAll() {
    {
        std::lock_guard lock(bookMutex_);
        // nextId_ is left as it is and saved along with the empty list, so ids of removed people
        // are not handed out again.
        people_.clear();
        saveLocked();
    }
    announce();
}

void AddressBook::reload() {
    {
        std::lock_guard lock(bookMutex_);
        loadLocked();
    }
    announce();
}

AddressBook::CallbackId AddressBook::addChangeCallback(ChangeCallback callback) {
    std::lock_guard lock(bookMutex_);
    const auto id = nextCallback_++;
    // Ids count upwards and the map is ordered by them, so callbacks run in the order they were
    // registered.
    callbacks_[id] = std::move(callback);
    return id;
}

void AddressBook::removeChangeCallback(CallbackId id) {
    std::lock_guard lock(bookMutex_);
    callbacks_.erase(id);
}

// Works on a copy of the callbacks, so one may add or remove callbacks while the round is running.
// One removed after the copy was taken still gets this call.
void AddressBook::announce() {
    std::vector<ChangeCallback> calls;
    {
        std::lock_guard lock(bookMutex_);
        for (const auto& [id, callback] : callbacks_) calls.push_back(callback);
    }
    for (const auto& call : calls) call();  // no lock held while calling out
}

void AddressBook::loadLocked() {
    // Cleared before the file is opened: a missing or unparsable file leaves an empty book, not
    // the previous people.
    people_.clear();
    std::ifstream in(file_);
    if (!in) return;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!Json::parseFromStream(builder, in, &root, &errors) || !root.isObject()) return;
    // The counter only moves up, even when the file holds a lower value than memory.
    if (root["nextId"].isInt64()) nextId_ = std::max<std::int64_t>(nextId_, root["nextId"].asInt64());
    for (const auto& p : root["people"]) {
        if (!p.isObject()) continue;
        AddressBookPerson person;
        person.id = p["id"].isInt64() ? p["id"].asInt64() : nextId_++;
        person.firstName = text(p, "firstName");
        person.middleName = text(p, "middleName");
        person.lastName = text(p, "lastName");
        person.organization = text(p, "organization");
        for (const auto& e : p["emails"])
            if (e.isString()) person.emails.push_back(e.asString());
        person.thumbnail = unhex(text(p, "thumbnail"));
        // Keeps the counter above every loaded id: with nextId 3 in the file and a person numbered
        // 7, the next one added gets 8.
        nextId_ = std::max(nextId_, person.id + 1);
        people_.push_back(std::move(person));
    }
}

void AddressBook::saveLocked() const {
    Json::Value root(Json::objectValue);
    root["nextId"] = Json::Int64(nextId_);
    Json::Value list(Json::arrayValue);
    for (const auto& person : people_) {
        Json::Value p(Json::objectValue);
        p["id"] = Json::Int64(person.id);
        p["firstName"] = person.firstName;
        p["middleName"] = person.middleName;
        p["lastName"] = person.lastName;
        p["organization"] = person.organization;
        p["emails"] = Json::Value(Json::arrayValue);
        for (const auto& e : person.emails) p["emails"].append(e);
        // Left out when empty; loading turns the missing key into an empty thumbnail again.
        if (!person.thumbnail.empty()) p["thumbnail"] = hex(person.thumbnail);
        list.append(std::move(p));
    }
    root["people"] = std::move(list);
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // The temporary file sits beside the real one, so the rename stays within one directory.
    const auto temporary = file_.string() + ".tmp";
    {
        // The inner block closes the stream, which flushes it, before the file is renamed over the
        // old one.
        std::ofstream out(temporary, std::ios::trunc);
        Json::StreamWriterBuilder writer;
        out << Json::writeString(writer, root);
    }
    std::filesystem::rename(temporary, file_, ec);
}

}  // namespace platform::contacts
