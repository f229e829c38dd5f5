#pragma once

#include <string>

class TarvoTransportLog;

// Watches the transport log live (a diagnostics screen). Called on the thread that wrote the
// message, outside the log's locks.
class TarvoTransportLogObserver {
public:
    virtual ~TarvoTransportLogObserver() = default;

    // One message was recorded: its text and its time-stamp text.
    virtual void transportLogDidReceiveEvents(TarvoTransportLog& log, const std::string& lastMessage,
                                              const std::string& timestamp) {
        (void)log;
        (void)lastMessage;
        (void)timestamp;
    }
};
