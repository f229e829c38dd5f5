#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class F2PasswordEntryScreen;

// The slot through which the lock managers make their password entry screen: the screen layer
// installs its maker when it is registered. While the slot is empty no screen is made and the
// managers' unlock dialogues do nothing, as with no presenter. Main thread.
class F2PasswordEntryScreenFactory {
public:
    // A title and a prompt, each none to keep the screen's own text.
    using Maker = std::function<std::shared_ptr<F2PasswordEntryScreen>(const std::optional<std::string>& title,
                                                                       const std::optional<std::string>& prompt)>;

    F2PasswordEntryScreenFactory() = delete;

    // Replaces the maker; an empty one clears the slot.
    static void install(Maker maker);
    static bool isInstalled();
    // A new screen, or null when the slot is empty.
    static std::shared_ptr<F2PasswordEntryScreen> create(const std::optional<std::string>& title,
                                                         const std::optional<std::string>& prompt);
};
