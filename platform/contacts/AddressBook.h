#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform::contacts {

// One person of the device's address book.
struct AddressBookPerson {
    std::int64_t id = 0;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    std::string organization;
    std::vector<std::string> emails;
    // A small photo (image file bytes); empty for none.
    std::vector<std::uint8_t> thumbnail;
};

enum class AddressBookAuthorization { NotDetermined, Restricted, Denied, Authorized };

// The device's own address book: people kept in a file under the device home, readable once the
// user allowed access. Reads hand out copies, so a reader never shares a record with a writer.
// External changes (the device side: `addPerson`, `removeAll`, `reload`) reach every registered
// callback on the thread that made the change. Thread-safe.
class AddressBook {
public:
    using ChangeCallback = std::function<void()>;
    using CallbackId = std::uint64_t;

    static AddressBook& shared();
    explicit AddressBook(std::filesystem::path file);

    AddressBookAuthorization authorizationStatus() const;
    // Asks once: an undetermined status becomes the device's answer (allowed unless set
    // otherwise); the completion, if any, hears whether access is allowed.
    void requestAccess(const std::function<void(bool)>& completion = {});
    // What the user will answer when asked, and the status itself (the device's side).
    void setAccessAnswer(bool allow);
    void setAuthorizationStatus(AddressBookAuthorization status);
    bool isAccessible() const { return authorizationStatus() == AddressBookAuthorization::Authorized; }

    // Every person, in the book's order; none without access.
    std::vector<AddressBookPerson> people() const;

    // The device's side: changes saved to the file at once and announced.
    AddressBookPerson addPerson(AddressBookPerson person);
    void removeAll();
    // Reads the file again (the book as saved) and announces it.
    void reload();

    CallbackId addChangeCallback(ChangeCallback callback);
    void removeChangeCallback(CallbackId id);

    const std::filesystem::path& file() const { return file_; }
    // A fresh book over the current device home, undetermined access, no callbacks.
    static void resetForTesting();

private:
    void loadLocked();
    void saveLocked() const;
    void announce();

    mutable std::mutex bookMutex_;  // guards everything below
    std::filesystem::path file_;
    std::vector<AddressBookPerson> people_;
    AddressBookAuthorization status_ = AddressBookAuthorization::NotDetermined;
    bool answer_ = true;
    std::int64_t nextId_ = 1;
    CallbackId nextCallback_ = 1;
    std::map<CallbackId, ChangeCallback> callbacks_;
};

}  // namespace platform::contacts
