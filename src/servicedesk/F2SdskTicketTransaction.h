#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "src/servicedesk/F2SdskTransaction.h"

class ByteArrayTokenizer;

// The five actions on one ticket (function 16). Each class method starts its transaction and
// reports once through its completion or its failure (either may be empty); it returns the
// transaction, which callers may keep to cancel it, or drop.
//
//   view:      16|CMD|4|VIEW|TICKETNUM|5|12345
//   add note:  16|CMD|7|ADDNOTE|TICKETNUM|5|12345|NOTE|4|Done
//   add rep.:  16|CMD|6|ADDREP|TICKETNUM|5|12345|REPUUID|4|3002|ISO8601DATE|29|<date>|
//   subscribe: 16|CMD|9|SUBSCRIBE|TICKETNUM|5|12345|SUBUUID|4|3002|
//   dispute:   16|CMD|7|DISPUTE|TICKETNUM|5|12345|
class F2SdskTicketTransaction : public F2SdskTransaction {
public:
    static constexpr int kFunctionId = 16;
    static constexpr const char* kFailedToLoad = "Failed to load SDSK ticket.";
    using TicketCompletion = std::function<void(const std::string& screenDescription)>;

    // The screen description (JSON) of the ticket. `fresh`: not from the response cache (after
    // an action on the ticket, whose effect a reply stored within the second would hide).
    static std::shared_ptr<F2SdskTicketTransaction> retrieveTicketWithSdskNumber(std::int32_t sdskNumber, TicketCompletion completion,
                                                                                 Failure failure, bool fresh = false);
    // The screen description of a reply, or none ("no screen", invalid, not UTF-8).
    static std::optional<std::string> parsePayload(const char* bytes, std::size_t length);
    // A status reply: returns on "0"; raises BackendErrorException with the code and message
    // otherwise, or the tokenizer's exception for a malformed reply.
    static void parseStatus(ByteArrayTokenizer& tokenizer);
    // Runs the status check over a reply: `done` on success, `failure` with the reason otherwise.
    static void reportStatus(const char* bytes, std::size_t length, const std::function<void()>& done, const Failure& failure);

    struct Passkey;
    F2SdskTicketTransaction(const Passkey&, std::int32_t sdskNumber, Completion completion, Failure failure);

protected:
    // Views may come from the response cache; actions never do.
    F2SdskTicketTransaction(std::int32_t sdskNumber, bool cachable, Completion completion, Failure failure);
    void fillByteBuffer(ByteBuffer& buffer) override;
    // "CMD|" LP(command) "|TICKETNUM|" LP(number)
    void putCommand(ByteBuffer& buffer, const std::string& command) const;
};

class F2SdskAddNoteTransaction : public F2SdskTicketTransaction {
public:
    static std::shared_ptr<F2SdskAddNoteTransaction> addNoteToSdskNumber(std::int32_t sdskNumber, std::string note,
                                                                         std::function<void()> completion, Failure failure);
    const std::string& note() const { return note_; }

    F2SdskAddNoteTransaction(const Passkey&, std::int32_t sdskNumber, std::string note, Completion completion, Failure failure);

protected:
    void fillByteBuffer(ByteBuffer& buffer) override;

private:
    std::string note_;
};

class F2SdskAddRepTransaction : public F2SdskTicketTransaction {
public:
    static std::shared_ptr<F2SdskAddRepTransaction> addRepToSdskNumber(std::int32_t sdskNumber, std::string uuid, platform::Date date,
                                                                       std::function<void()> completion, Failure failure);
    // "yyyy-MM-ddTHH:mm:ss.SSS±hh:mm" in the device's time zone, Gregorian, Western digits.
    static std::string dateText(platform::Date date);
    const std::string& uuid() const { return uuid_; }
    platform::Date date() const { return date_; }

    F2SdskAddRepTransaction(const Passkey&, std::int32_t sdskNumber, std::string uuid, platform::Date date, Completion completion,
                            Failure failure);

protected:
    void fillByteBuffer(ByteBuffer& buffer) override;

private:
    std::string uuid_;
    platform::Date date_;
};

class F2SdskSubscribeTransaction : public F2SdskTicketTransaction {
public:
    static std::shared_ptr<F2SdskSubscribeTransaction> subscribeToSdskNumber(std::int32_t sdskNumber, std::string uuid,
                                                                             std::function<void()> completion, Failure failure);
    const std::string& uuid() const { return uuid_; }

    F2SdskSubscribeTransaction(const Passkey&, std::int32_t sdskNumber, std::string uuid, Completion completion, Failure failure);

protected:
    void fillByteBuffer(ByteBuffer& buffer) override;

private:
    std::string uuid_;
};

class F2SdskDisputeTransaction : public F2SdskTicketTransaction {
public:
    static std::shared_ptr<F2SdskDisputeTransaction> disputeSdskNumber(std::int32_t sdskNumber, std::function<void()> completion,
                                                                       Failure failure);

    F2SdskDisputeTransaction(const Passkey&, std::int32_t sdskNumber, Completion completion, Failure failure);

protected:
    void fillByteBuffer(ByteBuffer& buffer) override;
};

struct F2SdskTicketTransaction::Passkey {
private:
    Passkey() = default;
    friend class F2SdskTicketTransaction;
    friend class F2SdskAddNoteTransaction;
    friend class F2SdskAddRepTransaction;
    friend class F2SdskSubscribeTransaction;
    friend class F2SdskDisputeTransaction;
};
