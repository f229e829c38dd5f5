// Fuzz target for the private channel's packets from the host: the input is one arrival. Short
// packets are dropped; a version request queues a reply with a terminated text of at most 127
// characters; nothing reads past the packet.
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "src/terminal/Channel/KXAVirtualChannel.h"

namespace {
struct Sink : KXAVirtualChannelHandler {
    void launchUrl(const std::string& url) override {
        std::string scheme = url.substr(0, url.find(':'));
        for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (url.find(':') == std::string::npos || (scheme != "http" && scheme != "https" && scheme != "mailto")) std::abort();
    }
};
struct Output : KXAVirtualChannel::Output {
    std::uint32_t reserve(std::size_t) override { return 0; }
    std::uint32_t appendChannelHeader(std::uint16_t, std::size_t length) override { return length > 1024 ? (std::abort(), 1u) : 0u; }
    std::uint32_t appendData(const std::uint8_t*, std::size_t) override { return 0; }
    std::uint32_t write() override { return 0; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto sink = std::make_shared<Sink>();
    KXAVirtualChannel channel(sink, "1", [] { return 10.0; });
    channel.open(2);
    channel.dataArrival(platform::Data(data, data + size));
    Output output;
    while (channel.poll(output) == 0) {
    }
    return 0;
}
