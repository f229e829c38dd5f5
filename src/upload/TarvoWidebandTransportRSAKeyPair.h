#pragma once

#include <functional>
#include <memory>

namespace KestrolanLP::security::cryptwrapper::RSA {
class RSAKeyPair;
}

// The device key pair of one login. It lives only in memory (the transport's field and the objects
// using it); it is never written to disk, the keychain or a log.
class TarvoWidebandTransportRSAKeyPair {
public:
    using Pair = KestrolanLP::security::cryptwrapper::RSA::RSAKeyPair;

    static std::shared_ptr<TarvoWidebandTransportRSAKeyPair> create(std::shared_ptr<Pair> keyPair);

    // On a global queue of default priority: makes a 2048-bit pair and calls `callback` there with
    // it, or with nullptr when the library refused (so that waiting requests can be told). Does
    // nothing for an empty callback.
    static void generateKeyPairWithCallback(std::function<void(std::shared_ptr<TarvoWidebandTransportRSAKeyPair>)> callback);
    // The same, abandoned as soon as `wanted` answers false (asked as the generation goes): the
    // callback then gets nullptr, and nothing is logged, since nobody waits for that pair.
    static void generateKeyPairWithCallback(std::function<void(std::shared_ptr<TarvoWidebandTransportRSAKeyPair>)> callback,
                                            std::function<bool()> wanted);
    // Tests: every generation calls `gate` on its queue before it starts and waits for it to
    // return, so that a test can keep a pair in the making; an empty function removes it.
    static void setGenerationGateForTesting(std::function<void()> gate);

    std::shared_ptr<Pair> keyPair() const { return keyPair_; }

    explicit TarvoWidebandTransportRSAKeyPair(std::shared_ptr<Pair> keyPair);

private:
    std::shared_ptr<Pair> keyPair_;
};
