#pragma once

#include <cstdint>
#include <memory>

#include "src/terminal/Channel/KXAVirtualChannel.h"

// The private channel as the engine's virtual driver "Kestrolan": its procedure table, the link
// the engine loads it through, its arrival hook and poll, and the senders the other screens use.
// The driver data block is the session's channel; the senders reach the channel loaded last.

struct VdKestrolanProcedures {
    std::uint32_t (*load)(struct VdModuleLink* link);
    std::uint32_t (*unload)(struct VdModuleLink* link);
    std::uint32_t (*open)(KXAVirtualChannel* data, std::uint16_t channel);
    std::uint32_t (*close)(KXAVirtualChannel* data);
    std::uint32_t (*info)(KXAVirtualChannel* data, std::vector<std::uint8_t>& buffer, std::uint16_t& byteCount);
    std::uint32_t (*poll)(KXAVirtualChannel* data, KXAVirtualChannel::Output& output);
    std::uint32_t (*queryInformation)();
    std::uint32_t (*setInformation)();
};

// The engine's record of a loaded module: the procedure count, the table and the driver data.
struct VdModuleLink {
    int procedureCount = 0;
    const VdKestrolanProcedures* procedures = nullptr;
    KXAVirtualChannel* driverData = nullptr;
};

// Fills the link (8 procedures, the table, `channel` as its data) and makes `channel` the one the
// senders use. Returns 0.
std::uint32_t VdKestrolanLoad(VdModuleLink* link, const std::shared_ptr<KXAVirtualChannel>& channel);
std::uint32_t VdKestrolanLoad(VdModuleLink* link);
// Empties the link; the senders then reach no channel. Returns 0.
std::uint32_t VdKestrolanUnload(VdModuleLink* link);
std::uint32_t VdKestrolanOpen(KXAVirtualChannel* data, std::uint16_t channel);
std::uint32_t VdKestrolanClose(KXAVirtualChannel* data);
std::uint32_t VdKestrolanInfo(KXAVirtualChannel* data, std::vector<std::uint8_t>& buffer, std::uint16_t& byteCount);
std::uint32_t VdKestrolanPoll(KXAVirtualChannel* data, KXAVirtualChannel::Output& output);
std::uint32_t VdKestrolanQueryInformation();
std::uint32_t VdKestrolanSetInformation();
// One whole packet from the host; an empty one is ignored.
void VdKestrolanDataArrival(KXAVirtualChannel* data, std::uint16_t channel, const std::uint8_t* bytes, std::size_t length);

// Each sender: 1 when the packet was queued, 0 (nothing queued) while no channel is connected.
int BaseKlpSendKeyboardUp();
int BaseKlpSendKeyboardDown();
int BaseKlpSendSwipeRight();
int BaseKlpSendSwipeLeft();
int BaseKlpSendHeartbeat(double sendTime, double lastRoundTripMilliseconds);
