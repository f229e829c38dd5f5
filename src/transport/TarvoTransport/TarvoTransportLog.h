#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/foundation/logging/KXLogArgument.h"
#include "src/foundation/logging/KXLogFormatter.h"

namespace platform::text {
class DateFormatter;
}
class TarvoTransportLogObserver;

// The last 512 transport messages with their time stamps, for a diagnostics screen that shows
// them live. Every message also goes to the console (category TRANSPORT, level INFO). Any thread
// may write; events, the time formatter and the observers have independent locks that are never
// held together, and observers are called outside them on the writer's thread.
class TarvoTransportLog {
public:
    static constexpr std::size_t kEventsMax = 512;

    static std::shared_ptr<TarvoTransportLog> create();
    ~TarvoTransportLog();
    TarvoTransportLog(const TarvoTransportLog&) = delete;
    TarvoTransportLog& operator=(const TarvoTransportLog&) = delete;

    // Records the text as it is.
    void message(const std::string& text);
    // printf-style (with %@ for descriptions), then recorded.
    template <typename First, typename... Rest>
    void message(const char* format, const First& first, const Rest&... rest) {
        const KXLogArgument arguments[] = {KXLogArgument::from(first), KXLogArgument::from(rest)...};
        message(KXLogFormatter::format(format, arguments));
    }

    // The event lines ("<time stamp> <text>"), oldest first.
    std::vector<std::string> events() const;

    // Held weakly: an observer that goes away simply stops being called. Adding twice keeps one.
    void addObserver(const std::shared_ptr<TarvoTransportLogObserver>& observer);
    void removeObserver(const std::shared_ptr<TarvoTransportLogObserver>& observer);

private:
    TarvoTransportLog();

    mutable std::mutex eventsMutex_;  // guards events_
    std::deque<std::string> events_;
    std::mutex formatterMutex_;  // guards formatter_
    std::shared_ptr<platform::text::DateFormatter> formatter_;
    std::mutex observersMutex_;  // guards observers_
    std::vector<std::weak_ptr<TarvoTransportLogObserver>> observers_;
};
