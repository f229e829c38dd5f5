/*
 * Wraps an RSA key pair and generates new ones away from the calling thread. Each generation runs
 * as a task on the global queue and reports through its callback there, with null after a crypt
 * wrapper failure. A gate shared by the whole process can hold tasks up in tests.
 */
#include "src/upload/TarvoWidebandTransportRSAKeyPair.h"

#include <mutex>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/upload/cryptwrapper/CryptException.h"
#include "src/upload/cryptwrapper/RSAFactory.h"
#include "src/upload/cryptwrapper/RSAKeyPair.h"

std::shared_ptr<TarvoWidebandTransportRSAKeyPair> TarvoWidebandTransportRSAKeyPair::create(std::shared_ptr<Pair> keyPair) {
    return std::make_shared<TarvoWidebandTransportRSAKeyPair>(std::move(keyPair));
}

TarvoWidebandTransportRSAKeyPair::TarvoWidebandTransportRSAKeyPair(std::shared_ptr<Pair> keyPair)
    : keyPair_(std::move(keyPair)) {}

namespace {

std::mutex keyPairGateMutex;  // guards keyPairGate
std::function<void()> keyPairGate;

}  // namespace

// An empty function removes the gate. A task that has already copied the old one still runs it.
void TarvoWidebandTransportRSAKeyPair::setGenerationGateForTesting(std::function<void()> gate) {
    std::lock_guard lock(keyPairGateMutex);
    keyPairGate = std::move(gate);
}

void TarvoWidebandTransportRSAKeyPair::generateKeyPairWithCallback(
    std::function<void(std::shared_ptr<TarvoWidebandTransportRSAKeyPair>)> callback) {
    generateKeyPairWithCallback(std::move(callback), {});
}

void TarvoWidebandTransportRSAKeyPair::generateKeyPairWithCallback(
    std::function<void(std::shared_ptr<TarvoWidebandTransportRSAKeyPair>)> callback, std::function<bool()> wanted) {
    // Without a callback nobody could receive the pair, so no work is queued.
    if (!callback) return;
    platform::dispatch::Queue::global()->async([callback = std::move(callback), wanted = std::move(wanted)] {
        std::function<void()> gate;
        {
            // Copied under the lock but called after its release, so a gate that blocks does not
            // hold up setGenerationGateForTesting.
            std::lock_guard lock(keyPairGateMutex);
            gate = keyPairGate;
        }
        if (gate) gate();
        std::shared_ptr<TarvoWidebandTransportRSAKeyPair> made;
        try {
            made = create(KestrolanLP::security::cryptwrapper::RSA::Factory::createRSAKeyPair(2048, wanted));
        } catch (const KestrolanLP::security::cryptwrapper::CryptException& error) {
            // A failure is not logged once the pair is no longer wanted; without a predicate it
            // is.
            if (!wanted || wanted())
                KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to generate key pair: %s", error.what());
        }
        callback(made);
    });
}
