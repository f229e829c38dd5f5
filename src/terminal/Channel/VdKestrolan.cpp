/*
 * Adapts one channel object to the plain functions the engine calls, and lets other code send
 * without holding that object. Loading records the channel in a weak pointer behind a mutex and
 * puts its raw address in the link. Engine calls then work on that address, while the senders look
 * up the recorded channel each time.
 */
#include "src/terminal/Channel/VdKestrolan.h"

#include <mutex>

namespace {

std::uint32_t loadEntry(VdModuleLink* link) { return VdKestrolanLoad(link); }

// Filled by position, so the order must follow the struct; load and unload share a signature, and
// swapping them would still compile.
const VdKestrolanProcedures kProcedures{&loadEntry,         &VdKestrolanUnload, &VdKestrolanOpen,
                                        &VdKestrolanClose,  &VdKestrolanInfo,   &VdKestrolanPoll,
                                        &VdKestrolanQueryInformation, &VdKestrolanSetInformation};

std::mutex& loadedMutex() {
    static std::mutex mutex;
    return mutex;
}

std::weak_ptr<KXAVirtualChannel>& loaded() {
    static std::weak_ptr<KXAVirtualChannel> channel;
    return channel;
}

// The shared pointer returned keeps the channel alive while a sender uses it, even if its owner
// lets go meanwhile.
std::shared_ptr<KXAVirtualChannel> loadedChannel() {
    std::lock_guard lock(loadedMutex());
    return loaded().lock();
}

}  // namespace

std::uint32_t VdKestrolanLoad(VdModuleLink* link, const std::shared_ptr<KXAVirtualChannel>& channel) {
    {
        // The inner scope ends the lock before the other overload runs, which takes the same
        // non-recursive mutex through loadedChannel.
        std::lock_guard lock(loadedMutex());
        loaded() = channel;
    }
    return VdKestrolanLoad(link);
}

std::uint32_t VdKestrolanLoad(VdModuleLink* link) {
    if (!link) return 0;
    link->procedureCount = 8;
    link->procedures = &kProcedures;
    // A raw address that owns nothing: the session must keep the channel alive while the link is
    // in use. It is null when no channel is recorded.
    link->driverData = loadedChannel().get();
    return 0;
}

std::uint32_t VdKestrolanUnload(VdModuleLink* link) {
    if (link) {
        std::lock_guard lock(loadedMutex());
        // Forgets the channel only if it is this link's own, so unloading an old link after a
        // newer load leaves the newer channel to the senders.
        if (loaded().lock().get() == link->driverData) loaded().reset();
        *link = VdModuleLink{};
    }
    return 0;
}

std::uint32_t VdKestrolanOpen(KXAVirtualChannel* data, std::uint16_t channel) {
    if (data) data->open(channel);
    return 0;
}

std::uint32_t VdKestrolanClose(KXAVirtualChannel* data) {
    if (data) data->close();
    return 0;
}

std::uint32_t VdKestrolanInfo(KXAVirtualChannel* data, std::vector<std::uint8_t>& buffer, std::uint16_t& byteCount) {
    return data ? data->info(buffer, byteCount) : 0;
}

std::uint32_t VdKestrolanPoll(KXAVirtualChannel* data, KXAVirtualChannel::Output& output) {
    return data ? data->poll(output) : 0;
}

std::uint32_t VdKestrolanQueryInformation() { return 0; }
std::uint32_t VdKestrolanSetInformation() { return 0; }

void VdKestrolanDataArrival(KXAVirtualChannel* data, std::uint16_t, const std::uint8_t* bytes, std::size_t length) {
    if (!data || !bytes || length == 0) return;
    data->dataArrival(platform::Data(bytes, bytes + length));
}

int BaseKlpSendKeyboardUp() {
    const auto channel = loadedChannel();
    return channel && channel->sendKeyboardUp() ? 1 : 0;
}

int BaseKlpSendKeyboardDown() {
    const auto channel = loadedChannel();
    return channel && channel->sendKeyboardDown() ? 1 : 0;
}

int BaseKlpSendSwipeRight() {
    const auto channel = loadedChannel();
    return channel && channel->sendSwipeRight() ? 1 : 0;
}

int BaseKlpSendSwipeLeft() {
    const auto channel = loadedChannel();
    return channel && channel->sendSwipeLeft() ? 1 : 0;
}

int BaseKlpSendHeartbeat(double sendTime, double lastRoundTripMilliseconds) {
    const auto channel = loadedChannel();
    return channel && channel->sendHeartbeat(sendTime, lastRoundTripMilliseconds) ? 1 : 0;
}
