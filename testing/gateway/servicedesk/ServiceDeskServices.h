#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace testgateway {

class SharedRequestServices;

// The demo service desk: functions 16 (ticket actions) and 33 (approvals) of application 140,
// dispatched by SharedRequestServices beside the help-desk tickets' functions (docs/servicedesk.md).
//
// - 16 VIEW: the byte-coded screen of ticket 12345 (open; fields, a phone, dates, notes, a command
//   menu with an "MSG" and an "&&&" command, a table, "softVers"), 12346 (resolved, with a
//   "Resolution" note) or 12347 (the "no screen" form); any other number the error form "5|" and
//   "SDSK <n> not found". ADDNOTE adds a note (shown by the next VIEW), ADDREP and SUBSCRIBE
//   record the user, DISPUTE sets the status "Disputed"; each answers "0", or "3|SDSK <n> not
//   found" for an unknown ticket.
// - 33 TICKETLOOKUP: the approval of ticket 45 and of 12345 (nine header fields, two items, one
//   more approver) or 46 (no lists); APPROVEALL and REJECTALL set the decision. Others answer
//   "3|No approval for ticket <n>".
// - Anything else answers "1|Unknown request".
//
// Scripting (setFault, every request until changed): "empty" answers nothing but an empty body,
// "order" a look-up whose header fields are out of order, "silent" no answer at all.
class ServiceDeskServices : public std::enable_shared_from_this<ServiceDeskServices> {
public:
    static constexpr int kTicketFunctionId = 16;
    static constexpr int kApprovalFunctionId = 33;
    static constexpr std::int32_t kOpenTicket = 12345;
    static constexpr std::int32_t kResolvedTicket = 12346;
    static constexpr std::int32_t kNoScreenTicket = 12347;
    static constexpr std::int32_t kApproval = 45;
    static constexpr std::int32_t kApprovalWithoutLists = 46;

    static std::shared_ptr<ServiceDeskServices> install(SharedRequestServices& shared);

    // The answer to one request body (none: no answer).
    std::optional<std::string> answer(const std::string& body);
    void setFault(std::string fault);
    std::vector<std::string> requests() const;

    struct Note {
        std::string author, date, number, text;
        bool resolution = false;
    };
    struct Ticket {
        std::string problem, status, owner;
        std::vector<Note> notes;
        std::vector<std::pair<std::string, std::string>> representatives;  // uuid, date
        std::vector<std::string> subscribers;
    };
    struct Approval {
        std::vector<std::pair<std::string, std::string>> header;
        std::vector<std::vector<std::pair<std::string, std::string>>> items, approvers;
        bool lists = true;
    };
    // A copy of a ticket's or an approval's state, for tests.
    std::optional<Ticket> ticket(std::int32_t number) const;
    std::optional<Approval> approval(std::int32_t number) const;

    // The byte-coded screen of a ticket, as VIEW answers it.
    static std::string screenOf(std::int32_t number, const Ticket& ticket);

    struct Passkey;
    explicit ServiceDeskServices(const Passkey&);

private:
    std::string ticketAnswer(const std::string& body);
    std::string approvalAnswer(const std::string& body);

    mutable std::mutex mServiceDeskMutex;  // guards every field below
    std::map<std::int32_t, Ticket> mTickets;
    std::map<std::int32_t, Approval> mApprovals;
    std::vector<std::string> mRequests;
    std::string mFault;
};

struct ServiceDeskServices::Passkey {
private:
    Passkey() = default;
    friend class ServiceDeskServices;
};

}  // namespace testgateway
