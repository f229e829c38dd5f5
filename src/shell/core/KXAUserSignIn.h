#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TarvoTransport;
namespace Tarvo::Key {
class Store;
}

// What a per-user service is made from at sign-in: who signed in and the connection they signed
// in on. The shell's user context will hand its own values over in this form, so that data
// services never depend on the user context itself.
struct KXAUserSignIn {
    std::int64_t userUuid = 0;
    std::string username = {};
    std::shared_ptr<TarvoTransport> transport = {};
    // That user's key store when the sign-in has already unlocked it (one opening of the key
    // database per launch); otherwise the services open their own.
    std::shared_ptr<Tarvo::Key::Store> keyStore = {};
};
