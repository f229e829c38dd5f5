#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testgateway {

class SharedRequestServices;

// The demo help-desk ticket service: functions 1 to 4 of application 140 (docs/tickets.md),
// dispatched by SharedRequestServices. Requests are '|' texts of counted fields
// ("<function>|duvo|<length>|<number>|..."); replies are "0|" and a binary body (16-bit counted
// strings, 32-bit big-endian numbers), or "<code>|<message>|".
//
// - 1: the ticket: heading, type, status, fn, owner, group, creator, requestor, the note count,
//   then each note's number and text. Tickets 1234567 (notes with markup, quotes, backslashes,
//   U+2028, a web address holding '"', a braced command) and 42; any other answers
//   "3|DUVO <n> not found|".
// - 2: adds a note ("#<nonce>" first, then "note" lines, joined by line breaks); a nonce seen
//   before adds nothing again. Answers "0|".
// - 3: the subscribers (number and name each); 4: adds (action "0") or removes ("1") one and
//   answers the new list.
//
// Scripting (every request until changed, setFault): "status" answers
// "5|Ticket system unavailable|", "cut" a ticket body cut inside its header, "count" a note
// count beyond the notes sent, "silent" nothing; empty for none.
class TicketServices : public std::enable_shared_from_this<TicketServices> {
public:
    static constexpr std::int32_t kApplicationId = 140;
    static constexpr std::int32_t kDemoTicket = 1234567;
    static constexpr std::int32_t kSecondTicket = 42;

    static std::shared_ptr<TicketServices> install(SharedRequestServices& shared);

    // The answer to one request body (none: no answer).
    std::optional<std::string> answer(const std::string& body);
    void setFault(std::string fault);
    std::vector<std::string> requests() const;

    struct Note {
        std::int32_t number = 0;
        std::string text;
    };
    struct Ticket {
        std::string heading, type, status, fn, owner, group, creator, requestor;
        std::vector<Note> notes;
        std::vector<std::pair<std::int32_t, std::string>> subscribers;
    };

    struct Passkey;
    explicit TicketServices(const Passkey&);

private:
    std::string ticketReply(const Ticket& ticket) const;
    static std::string subscribersReply(const Ticket& ticket);

    mutable std::mutex mTicketsMutex;  // guards every field below
    std::map<std::int32_t, Ticket> mTickets;
    std::set<std::string> mNonces;
    std::vector<std::string> mRequests;
    std::string mFault;
};

struct TicketServices::Passkey {
private:
    Passkey() = default;
    friend class TicketServices;
};

}  // namespace testgateway
