/*
 * Answers a counted-field ticket protocol from tickets held in memory. install() hooks one handler
 * per function into the shared request services; the handler passes the body text to answer(),
 * which records it, applies a scripted fault, splits it into fields, finds the ticket and builds
 * the reply. Tickets, nonces, recorded requests and the fault share one mutex, which answer()
 * holds from start to end, so the reply helpers run under it and must not lock it again.
 */
#include "testing/gateway/tickets/TicketServices.h"

#include <algorithm>
#include <cstdlib>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

// Writes a two-byte length, high byte first, then the text: "INC" becomes 00 03 49 4E 43. Text
// past 0x7fff bytes is cut so that length and bytes agree; the cut can fall inside a UTF-8
// character.
std::string u16(const std::string& text) {
    const std::size_t n = std::min<std::size_t>(text.size(), 0x7fff);
    return std::string{static_cast<char>(n >> 8), static_cast<char>(n & 0xff)} + text.substr(0, n);
}

std::string i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

// "<function>|key|<length>|value|key|..." read into (key, value) pairs; a "#<nonce>" field
// stands alone. Malformed text ends the reading.
std::vector<std::pair<std::string, std::string>> ticketFields(const std::string& body, int& function) {
    // For "1|duvo|2|42|" the function is 1, the key ends at index 6, the length at index 8, and
    // "42" is taken by count up to the '|' at index 11, where the loop ends. Counting lets a value
    // hold '|' itself.
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t at = body.find('|');
    function = at == std::string::npos ? -1 : std::atoi(body.substr(0, at).c_str());
    while (at != std::string::npos && at + 1 < body.size()) {
        const std::size_t keyEnd = body.find('|', at + 1);
        const std::string key = body.substr(at + 1, keyEnd == std::string::npos ? std::string::npos : keyEnd - at - 1);
        // A nonce has no length or value, so the next key starts at the '|' that ended it; without
        // one, at becomes npos and the loop stops.
        if (!key.empty() && key[0] == '#') {
            fields.emplace_back("#", key.substr(1));
            at = keyEnd;
            continue;
        }
        if (keyEnd == std::string::npos) break;
        const std::size_t lengthEnd = body.find('|', keyEnd + 1);
        if (lengthEnd == std::string::npos) break;
        const std::string lengthText = body.substr(keyEnd + 1, lengthEnd - keyEnd - 1);
        // At most six digits keep the conversion and the sum below from overflowing; signs and
        // blanks, which strtoul would accept, are refused here.
        if (lengthText.empty() || lengthText.find_first_not_of("0123456789") != std::string::npos || lengthText.size() > 6) break;
        const std::size_t length = std::strtoul(lengthText.c_str(), nullptr, 10);
        if (lengthEnd + 1 + length > body.size()) break;
        fields.emplace_back(key, body.substr(lengthEnd + 1, length));
        at = lengthEnd + 1 + length;
        if (at >= body.size() || body[at] != '|') break;
    }
    return fields;
}

std::string fieldOf(const std::vector<std::pair<std::string, std::string>>& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

std::string subscriberName(std::int32_t uuid) {
    switch (uuid) {
        case 1000: return "Demo User";
        case 1004: return "Dana Park";
        case 3001: return "Sam Staff";
        default: return "User " + std::to_string(uuid);
    }
}

}  // namespace

TicketServices::TicketServices(const Passkey&) {
    Ticket& demo = mTickets[kDemoTicket];
    demo = {"Quote screen freezes after sign-in", "INC", "Open", "FN-2231", "Help Desk", "Client Support", "Sam Staff", "Demo User", {}, {}};
    demo.notes = {
        {1, "The quote screen froze at 09:31 after sign-in; the log shows <b>bold</b> & <script>alert(1)</script> in it."},
        {2, "User says: \"it's stuck\" -- the log is in C:\\kxa\\logs\\today.txt"},
        {3, "First line\xE2\x80\xA8second line after a line separator"},
        {4, "See https://help.example.test/kb?id=\"42\"&x=1 and {ABC US Equity Q}"},
    };
    demo.subscribers = {{3001, "Sam Staff"}, {1000, "Demo User"}};
    Ticket& second = mTickets[kSecondTicket];
    second = {"Password reset", "RQ", "Closed", "FN-17", "Help Desk", "Accounts", "Sam Staff", "Dana Park", {{1, "Reset done."}}, {}};
}

std::shared_ptr<TicketServices> TicketServices::install(SharedRequestServices& shared) {
    auto services = std::make_shared<TicketServices>(Passkey{});
    const std::weak_ptr<TicketServices> weak = services;
    for (int function = 1; function <= 4; ++function) {
        // The weak pointer doesn't keep the service alive: the caller must hold what install()
        // returns, and once that is gone these functions give no answer.
        shared.setHelpDeskFunctionHandler(function, [weak](const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            const auto self = weak.lock();
            if (!self) return std::nullopt;
            auto text = self->answer(request.bodyText());
            if (!text) return std::nullopt;
            return Reply::ofText(*text);
        });
    }
    return services;
}

void TicketServices::setFault(std::string fault) {
    std::lock_guard lock(mTicketsMutex);
    mFault = std::move(fault);
}

std::vector<std::string> TicketServices::requests() const {
    std::lock_guard lock(mTicketsMutex);
    return mRequests;
}

// Reads mFault, so the caller must hold the mutex. The eight strings go out unnamed, so a reader
// depends on the order of this list.
std::string TicketServices::ticketReply(const Ticket& ticket) const {
    std::string body;
    for (const std::string* field : {&ticket.heading, &ticket.type, &ticket.status, &ticket.fn, &ticket.owner, &ticket.group,
                                     &ticket.creator, &ticket.requestor})
        body += u16(*field);
    // Sends half of the strings' bytes, with no count or notes, behind a code that still reports
    // success.
    if (mFault == "cut") return "0|" + body.substr(0, body.size() / 2);
    // With "count", the demo ticket as first set up announces 7 notes but sends 4.
    body += i32(static_cast<std::int32_t>(ticket.notes.size()) + (mFault == "count" ? 3 : 0));
    for (const auto& note : ticket.notes) body += i32(note.number) + u16(note.text);
    return "0|" + body;
}

// No count goes ahead of the list: the pairs run to the end of the body, and an empty list is just
// "0|".
std::string TicketServices::subscribersReply(const Ticket& ticket) {
    std::string body = "0|";
    for (const auto& [uuid, name] : ticket.subscribers) body += i32(uuid) + u16(name);
    return body;
}

std::optional<std::string> TicketServices::answer(const std::string& body) {
    std::lock_guard lock(mTicketsMutex);
    mRequests.push_back(body);
    if (mFault == "silent") return std::nullopt;
    if (mFault == "status") return "5|Ticket system unavailable|";
    int function = -1;
    const auto fields = ticketFields(body, function);
    const std::string numberText = fieldOf(fields, "duvo");
    // A missing or non-numeric number turns into 0, which no ticket has, so it is answered as not
    // found, even if the function is unknown too.
    const std::int32_t number = static_cast<std::int32_t>(std::strtol(numberText.c_str(), nullptr, 10));
    const auto found = mTickets.find(number);
    if (found == mTickets.end()) return "3|DUVO " + std::to_string(number) + " not found|";
    Ticket& ticket = found->second;
    switch (function) {
        case 1: return ticketReply(ticket);
        case 2: {
            const std::string nonce = fieldOf(fields, "#");
            // insert() tells whether the nonce is new. A repeat is answered like a success, so a
            // note sent twice is stored once; both tickets share the set.
            if (!nonce.empty() && !mNonces.insert(nonce).second) return std::string("0|");
            std::string text;
            for (const auto& [key, value] : fields) {
                if (key != "note") continue;
                if (!text.empty()) text += "\n";
                text += value;
            }
            if (text.empty()) return std::string("2|Empty note|");
            // Notes are appended and not removed, so the last has the highest number; the first
            // one added to the demo ticket gets 5.
            const std::int32_t next = ticket.notes.empty() ? 1 : ticket.notes.back().number + 1;
            ticket.notes.push_back({next, text});
            return std::string("0|");
        }
        case 3: return subscribersReply(ticket);
        case 4: {
            const std::int32_t uuid = static_cast<std::int32_t>(std::strtol(fieldOf(fields, "uuid").c_str(), nullptr, 10));
            const std::string action = fieldOf(fields, "action");
            auto& list = ticket.subscribers;
            const auto it = std::find_if(list.begin(), list.end(), [uuid](const auto& s) { return s.first == uuid; });
            if (uuid <= 0) return std::string("4|Bad user|");
            // Just "1" removes; another or a missing action adds. Adding someone already listed
            // changes nothing and still answers the list, while removing someone absent is an
            // error.
            if (action == "1") {
                if (it == list.end()) return "4|" + std::to_string(uuid) + " is not subscribed|";
                list.erase(it);
            } else if (it == list.end()) {
                list.emplace_back(uuid, subscriberName(uuid));
            }
            return subscribersReply(ticket);
        }
        default: return std::string("1|Unknown function|");
    }
}

}  // namespace testgateway
