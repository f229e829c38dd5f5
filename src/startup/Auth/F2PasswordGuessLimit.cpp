/*
 * Keeps the count of wrong passwords as decimal text in one keychain item per user, so each call
 * works on the keychain and nothing is held in memory. Recording a failure reads the old count,
 * caps the new one and replaces the item; a reset deletes the item, which then reads back as 0.
 */
#include "src/startup/Auth/F2PasswordGuessLimit.h"

#include <algorithm>
#include <cctype>

#include "platform/security/Keychain.h"
#include "platform/security/KeychainItem.h"

namespace {

// User names compare without regard to case, as the offline check does.
std::string accountFor(const std::string& username) {
    std::string account = username;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(account.begin(), account.end(), account.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return account;
}

}  // namespace

int F2PasswordGuessLimit::failures(const std::string& username) {
    const auto item = platform::security::Keychain::shared()->find(kKeychainService, accountFor(username));
    if (!item) return 0;
    const std::string text(item->data.begin(), item->data.end());
    // Text that does not start with a number counts as 0, and a stored 9 is clamped to 5.
    try {
        return std::clamp(std::stoi(text), 0, kMaxFailures);
    } catch (const std::exception&) {
        return 0;
    }
}

int F2PasswordGuessLimit::recordFailure(const std::string& username) {
    // At the cap the count stays put: min(5 + 1, 5) is 5.
    const int count = std::min(failures(username) + 1, kMaxFailures);
    auto keychain = platform::security::Keychain::shared();
    const std::string account = accountFor(username);
    keychain->remove(kKeychainService, account);
    platform::security::KeychainItem item;
    item.service = kKeychainService;
    item.account = account;
    const std::string text = std::to_string(count);
    item.data = platform::Data(text.begin(), text.end());
    keychain->add(item);
    return count;
}

void F2PasswordGuessLimit::reset(const std::string& username) {
    platform::security::Keychain::shared()->remove(kKeychainService, accountFor(username));
}

void F2PasswordGuessLimit::resetAll() { platform::security::Keychain::shared()->removeAll(kKeychainService); }
