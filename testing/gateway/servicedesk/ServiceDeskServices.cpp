/*
 * Plays a help desk for tests: it keeps a few demo tickets and approvals, shows them and applies
 * the actions sent to it. install() hooks both function ids to answer(), which logs the body,
 * applies a fault if one is set and picks ticketAnswer() or approvalAnswer() by the leading
 * number. A ticket view is a binary screen made with ScreenWriter, while ticket actions return a
 * short status and approvals return text pairs. Changes stay in the maps, so later requests and
 * the ticket() and approval() getters see them. answer() holds the mutex for the whole request,
 * and the functions it calls rely on that.
 */
#include "testing/gateway/servicedesk/ServiceDeskServices.h"

#include <cstdlib>

#include "testing/gateway/GatewayFrame.h"
#include "testing/gateway/SharedRequestServices.h"
#include "testing/gateway/TestGateway.h"

namespace testgateway {

namespace {

// The screen writer: codes are bytes, strings 16-bit counted, numbers 32-bit big-endian.
struct ScreenWriter {
    std::string bytes;

    ScreenWriter& code(int c) {
        bytes += static_cast<char>(c);
        return *this;
    }
    // The text is cut at 65535 bytes before the count is written, so the count matches the bytes
    // that follow it.
    ScreenWriter& str(const std::string& text) {
        const std::size_t n = std::min<std::size_t>(text.size(), 0xffff);
        bytes += static_cast<char>(n >> 8);
        bytes += static_cast<char>(n & 0xff);
        bytes += text.substr(0, n);
        return *this;
    }
    ScreenWriter& number(std::int32_t v) {
        // The unsigned copy makes the shifts well defined for negative values. 3 is written as the
        // bytes 0, 0, 0, 3.
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(u >> shift);
        return *this;
    }
    // Emphasis, alignment (30 left, 31 right, 32 centre), type (33 text, 34 date, 35 phone).
    ScreenWriter& text(const std::string& key, const std::string& value, int type = 33, int align = 30, bool emphasis = false) {
        return code(emphasis ? 1 : 0).code(align).code(type).str(key).str(value);
    }
    ScreenWriter& heading(const std::string& key, const std::string& value) { return code(20).str(key).str(value); }
    ScreenWriter& field(const std::string& key, const std::string& name, const std::string& value) {
        return code(21).str(key).str(name).str(value);
    }
    // A two-text group: a label and a value of that key and type.
    ScreenWriter& pair(const std::string& label, const std::string& key, const std::string& value, int type = 33) {
        // The label's key is the value's key plus "Lbl", as in "cDateLbl" and "cDate". The type
        // applies to the value; the label stays plain text.
        return code(27).code(29).text(key + "Lbl", label).code(29).text(key, value, type).code(28);
    }
};

// Code 0 drops the message and gives a bare "0"; code 4 with "Note is empty" gives "4|Note is
// empty".
std::string statusReply(int code, const std::string& message = {}) { return code == 0 ? "0" : std::to_string(code) + "|" + message; }

// "<function>|key|<length>|value|..." after the function id (the ticket actions' form).
std::map<std::string, std::string> ticketFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    // `at` rests on the bar before each key. In "n|CMD|4|VIEW|" it is 1, the key ends at 5, the
    // length at 7, the value fills 8 to 11, and `at` moves to 12. A pair that does not read ends
    // the loop, and the fields found before it are kept.
    std::size_t at = body.find('|');
    while (at != std::string::npos && at + 1 < body.size()) {
        const std::size_t keyEnd = body.find('|', at + 1);
        if (keyEnd == std::string::npos) break;
        const std::string key = body.substr(at + 1, keyEnd - at - 1);
        const std::size_t lengthEnd = body.find('|', keyEnd + 1);
        if (lengthEnd == std::string::npos) break;
        const std::string lengthText = body.substr(keyEnd + 1, lengthEnd - keyEnd - 1);
        if (lengthText.empty() || lengthText.size() > 6 || lengthText.find_first_not_of("0123456789") != std::string::npos) break;
        const std::size_t length = std::strtoul(lengthText.c_str(), nullptr, 10);
        if (lengthEnd + 1 + length > body.size()) break;
        fields[key] = body.substr(lengthEnd + 1, length);
        at = lengthEnd + 1 + length;
    }
    return fields;
}

// Returns 0 for empty text, a sign or other non-digit, or more than nine digits, so callers treat
// 0 as "no number". Nine digits always fit 32 bits.
std::int32_t numberOf(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// "Cable" becomes "5|Cable|"; the closing bar lets the next name follow directly.
std::string lengthPrepended(const std::string& value) { return std::to_string(value.size()) + "|" + value + "|"; }

}  // namespace

ServiceDeskServices::ServiceDeskServices(const Passkey&) {
    Ticket& open = mTickets[kOpenTicket];
    open.problem = "Quote screen freezes";
    open.status = "Open";
    open.owner = "Help Desk";
    // The texts hold line breaks, a tab, quotes, backslashes and braces, which the counted strings
    // of the screen carry without escaping.
    open.notes = {
        {"Sam Staff", "2014-03-05T10:02:00.000-05:00", "1",
         "Called the user.\nThe screen froze after sign-in; see {DUVO 1234567} for the same fault, and {XYZZY 99}.", false},
        {"Dana Park", "2014-03-05T11:15:00.000-05:00", "2", "Asked for the \"kxa\" log in C:\\kxa\\logs.\tWaiting.", false},
    };
    Ticket& resolved = mTickets[kResolvedTicket];
    resolved.problem = "Password reset";
    resolved.status = "Resolved";
    resolved.owner = "Accounts";
    resolved.notes = {{"Sam Staff", "2014-03-06T08:40:00.000-05:00", "1", "Reset link sent.", false},
                      {"Sam Staff", "2014-03-06T09:05:00.000-05:00", "2", "The user signed in again. Closed.", true}};
    mTickets[kNoScreenTicket] = Ticket{"Nothing to show", "Open", "Help Desk", {}, {}, {}};

    Approval& approval = mApprovals[kApproval];
    // The order matters, as other code reaches fields by position: 0 is the ticket id, 5 the
    // summary and 7 the decision, and in each item 5 is the status. The item costs 399.5 and 13
    // add up to the total of 412.50.
    approval.header = {{"SDSKTICKETID", "12345"},
                       {"REQUESTORNAME", "Demo User"},
                       {"REQUESTORUUID", "1000"},
                       {"PROBLEMID", "PRB-881"},
                       {"PROBLEMNAME", "Second monitor"},
                       {"SUMMARY", "A second monitor for the \"trading\" desk"},
                       {"TICKETCREATEDATETIME", "2014-03-05T09:30:00.000-05:00"},
                       {"TICKETAPPROVALDECISION", "Pending"},
                       {"TOTALCOST", "412.50"}};
    approval.items = {{{"ITEMNAME", "Monitor 27in"}, {"ITEMID", "HW-2701"}, {"ITEMCOST", "399.5"}, {"APPROVERUUID", "3001"},
                       {"APPROVERNAME", "Staff Demo User"}, {"STATUS", "Pending"}},
                      {{"ITEMNAME", "Cable"}, {"ITEMID", "HW-0042"}, {"ITEMCOST", "13"}, {"APPROVERUUID", "3001"},
                       {"APPROVERNAME", "Staff Demo User"}, {"STATUS", "Pending"}}};
    approval.approvers = {{{"ADDAPPROVERUUID", "1004"}, {"ADDAPPROVERNAME", "Dana Park"}, {"ADDNOTE", "Budget holder"}, {"ADDSTATUS", "Pending"}}};
    // The open demo ticket waits for the same approval, so its "APPR" shows one.
    mApprovals[kOpenTicket] = approval;
    Approval& bare = mApprovals[kApprovalWithoutLists];
    bare.header = approval.header;
    bare.header[0].second = "12346";
    bare.header[5].second = "Software licence";
    bare.lists = false;
}

std::shared_ptr<ServiceDeskServices> ServiceDeskServices::install(SharedRequestServices& shared) {
    auto services = std::make_shared<ServiceDeskServices>(Passkey{});
    // The handlers hold a weak pointer and so do not keep the services alive. The caller must keep
    // the returned pointer; once it is gone, requests get no answer.
    const std::weak_ptr<ServiceDeskServices> weak = services;
    for (int function : {kTicketFunctionId, kApprovalFunctionId}) {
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

// answer() reacts to "silent" and "empty", approvalAnswer() to "order". A fault stays in force
// until another text is set.
void ServiceDeskServices::setFault(std::string fault) {
    std::lock_guard lock(mServiceDeskMutex);
    mFault = std::move(fault);
}

std::vector<std::string> ServiceDeskServices::requests() const {
    std::lock_guard lock(mServiceDeskMutex);
    return mRequests;
}

// Returns a copy, so a test can inspect the ticket without the lock; later actions do not show in
// it.
std::optional<ServiceDeskServices::Ticket> ServiceDeskServices::ticket(std::int32_t number) const {
    std::lock_guard lock(mServiceDeskMutex);
    const auto found = mTickets.find(number);
    if (found == mTickets.end()) return std::nullopt;
    return found->second;
}

std::optional<ServiceDeskServices::Approval> ServiceDeskServices::approval(std::int32_t number) const {
    std::lock_guard lock(mServiceDeskMutex);
    const auto found = mApprovals.find(number);
    if (found == mApprovals.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> ServiceDeskServices::answer(const std::string& body) {
    std::lock_guard lock(mServiceDeskMutex);
    // Logged before the fault is looked at, so requests left without an answer are recorded too.
    mRequests.push_back(body);
    if (mFault == "silent") return std::nullopt;
    if (mFault == "empty") return std::string();
    const int function = std::atoi(body.substr(0, body.find('|')).c_str());
    if (function == kTicketFunctionId) return ticketAnswer(body);
    if (function == kApprovalFunctionId) return approvalAnswer(body);
    return statusReply(1, "Unknown request");
}

std::string ServiceDeskServices::ticketAnswer(const std::string& body) {
    const auto fields = ticketFields(body);
    const auto field = [&fields](const char* key) {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    };
    const std::string command = field("CMD");
    const std::int32_t number = numberOf(field("TICKETNUM"));
    const auto found = mTickets.find(number);
    const std::string notFound = "SDSK " + std::to_string(number) + " not found";
    if (command == "VIEW") {
        // A failed view carries its message as a counted string after "5|", unlike the actions
        // below, which put plain text after "3|".
        if (found == mTickets.end()) return "5|" + ScreenWriter().str(notFound).bytes;
        if (number == kNoScreenTicket) return "0|" + ScreenWriter().code('[').number(0).number(0).bytes;
        return "0|" + screenOf(number, found->second);
    }
    // Has to list every action handled below: the last branch takes whatever is left as DISPUTE,
    // so a command added here without its own branch would dispute the ticket.
    if (command != "ADDNOTE" && command != "ADDREP" && command != "SUBSCRIBE" && command != "DISPUTE")
        return statusReply(1, "Unknown request");
    if (found == mTickets.end()) return statusReply(3, notFound);
    Ticket& ticket = found->second;
    if (command == "ADDNOTE") {
        if (field("NOTE").empty()) return statusReply(4, "Note is empty");
        // Notes are numbered from 1 by their place, so the first one added to the open ticket,
        // which starts with two, becomes "3".
        ticket.notes.push_back({"Staff Demo User", "2014-03-07T09:00:00.000-05:00", std::to_string(ticket.notes.size() + 1), field("NOTE"), false});
    } else if (command == "ADDREP") {
        // Refuses a missing or non-numeric user as well as 0, since numberOf() turns them all into
        // 0.
        if (numberOf(field("REPUUID")) <= 0) return statusReply(4, "Unknown user");
        ticket.representatives.emplace_back(field("REPUUID"), field("ISO8601DATE"));
    } else if (command == "SUBSCRIBE") {
        if (numberOf(field("SUBUUID")) <= 0) return statusReply(4, "Unknown user");
        ticket.subscribers.push_back(field("SUBUUID"));
    } else {
        ticket.status = "Disputed";
    }
    return statusReply(0);
}

// Writes the screen front to back with no total length, so the order of the codes is the format,
// and an opening code needs its closing one in place. Status, problem, owner and notes come from
// the ticket; the other texts are fixed.
std::string ServiceDeskServices::screenOf(std::int32_t number, const Ticket& ticket) {
    ScreenWriter w;
    w.code('Z').number(0x5D5C).number(3);
    w.heading("title", "KESTROLAN/ Service Desk - 03/05/2014");
    w.field("status", "Status: ", ticket.status);
    w.field("problem", "Problem: ", ticket.problem);
    w.field("owner", "Owner: ", ticket.owner);
    w.field("group", "Group: ", "Client Support");
    w.pair("Created: ", "cDate", "2014-03-05T09:30:00.000-05:00", 34);
    w.pair("Updated: ", "uDate", "2014-03-06T14:45:00.000-05:00", 34);
    w.pair("Caller: ", "cPhone", "+1 212 555 0100", 35);
    w.pair("Version: ", "softVers", "4.2.1");
    // The requestor: a value with a command menu.
    w.code(41).code(43).text("reqLbl", "Requestor: ").code(44).code(45);
    w.code(43).text("req", "Demo User").code(44);
    w.code(46).str("Send Message").str("MSG DEMO USER");
    w.code(46).str("Help-desk Ticket").str("DUVO 42 &&& HELPDESK");
    w.code(45).code(42);
    // A table (not drawn by the phone and pad screens, but part of the screen).
    w.code(50);
    w.code(52).code('/').str("DUVO 42").code(54).str("Item").code(55).code(54).str("Cost").code(55).code(53);
    w.code(52).code(56).str("Monitor").code(57).code('/').str("ABC US Equity Q").code(56).str("399.50").code(57).code(58).code(53);
    w.code(51);
    w.code(25);
    w.code(24);
    for (const Note& note : ticket.notes) {
        w.heading("noteHdr", note.author);
        w.code(26).text("nDate", note.date, 34);
        // Written out instead of using pair() because these keys do not follow its "Lbl" pattern.
        // The note's number in the key, as in "nNum_1" and "nNum_2", keeps those keys apart.
        w.code(27).code(29).text("nLbl", note.resolution ? "Resolution" : "Note").code(29).text("nNum_" + note.number, note.number).code(28);
        w.code(26).text("nText", note.text);
        w.code(24);
    }
    w.code(36).str("SDSK " + std::to_string(number));
    return w.bytes;
}

std::string ServiceDeskServices::approvalAnswer(const std::string& body) {
    // "33|<COMMAND>|<length>|<number>|"
    const std::size_t commandStart = body.find('|') + 1;
    const std::size_t commandEnd = body.find('|', commandStart);
    // With no bar at all, find() gives npos and adding 1 wraps to 0, which is the case tested
    // first.
    if (commandStart == 0 || commandEnd == std::string::npos) return statusReply(1, "Unknown request");
    const std::string command = body.substr(commandStart, commandEnd - commandStart);
    const std::size_t lengthEnd = body.find('|', commandEnd + 1);
    // The length is skipped, not used: the number runs to the next bar. In
    // "33|TICKETLOOKUP|5|12345|" the command fills 3 to 14, the length ends at 17 and "12345" is
    // read. A missing number looks up 0.
    const std::string numberText = lengthEnd == std::string::npos ? std::string() : body.substr(lengthEnd + 1);
    const std::int32_t number = numberOf(numberText.substr(0, numberText.find('|')));
    const auto found = mApprovals.find(number);
    if (command != "TICKETLOOKUP" && command != "APPROVEALL" && command != "REJECTALL") return statusReply(1, "Unknown request");
    if (found == mApprovals.end()) return statusReply(3, "No approval for ticket " + std::to_string(number));
    Approval& approval = found->second;
    if (command == "APPROVEALL" || command == "REJECTALL") {
        // Stored in the approval, so the next lookup shows it, and a later decision replaces an
        // earlier one. The additional approvers keep their own status.
        approval.header[7].second = command == "APPROVEALL" ? "Approved" : "Rejected";
        for (auto& item : approval.items) item[5].second = approval.header[7].second;
        return statusReply(0);
    }
    std::string reply = "0|";
    // Works on a copy, so the "order" fault swaps two fields in this reply alone and the stored
    // positions stay as the decision code above expects.
    auto header = approval.header;
    if (mFault == "order") std::swap(header[1], header[2]);
    for (const auto& [name, value] : header) reply += name + "|" + lengthPrepended(value);
    if (approval.lists) {
        reply += "SOURCE|" + lengthPrepended("demo");
        // Each list is preceded by its size, here "TICKETITEMSLISTSIZE|1|2|" for two items, since
        // the entries repeat the same names with no mark between them. An approval without lists
        // ends after its header.
        reply += "TICKETITEMSLISTSIZE|" + lengthPrepended(std::to_string(approval.items.size()));
        for (const auto& item : approval.items)
            for (const auto& [name, value] : item) reply += name + "|" + lengthPrepended(value);
        reply += "ADDITIONALAPPRLISTSIZE|" + lengthPrepended(std::to_string(approval.approvers.size()));
        for (const auto& item : approval.approvers)
            for (const auto& [name, value] : item) reply += name + "|" + lengthPrepended(value);
    }
    return reply;
}

}  // namespace testgateway
