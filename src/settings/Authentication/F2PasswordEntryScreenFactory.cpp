/*
 * Keeps one process-wide maker for password screens behind a mutex; create() copies it out and
 * runs the copy.
 */
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"

#include <mutex>
#include <utility>

#include "src/settings/Authentication/F2PasswordEntryScreen.h"

namespace {

std::mutex passwordEntryMakerMutex;  // guards passwordEntryMaker()

// A function-local static is built at the first call, so installing during static initialisation
// finds it ready.
F2PasswordEntryScreenFactory::Maker& passwordEntryMaker() {
    static F2PasswordEntryScreenFactory::Maker maker;
    return maker;
}

}  // namespace

void F2PasswordEntryScreenFactory::install(Maker maker) {
    std::lock_guard guard(passwordEntryMakerMutex);
    passwordEntryMaker() = std::move(maker);
}

bool F2PasswordEntryScreenFactory::isInstalled() {
    std::lock_guard guard(passwordEntryMakerMutex);
    return static_cast<bool>(passwordEntryMaker());
}

std::shared_ptr<F2PasswordEntryScreen> F2PasswordEntryScreenFactory::create(const std::optional<std::string>& title,
                                                                            const std::optional<std::string>& prompt) {
    // Copied so the maker runs after the lock is released: one that calls install() or
    // isInstalled() would otherwise lock the same non-recursive mutex twice.
    Maker maker;
    {
        std::lock_guard guard(passwordEntryMakerMutex);
        maker = passwordEntryMaker();
    }
    return maker ? maker(title, prompt) : nullptr;
}
