/*
 * Builds the '|' request text for viewing a ticket and for four actions on it, and turns the raw
 * replies into screen JSON or a plain success. A class method wraps the caller's blocks in a
 * byte-level completion, makes the transaction and starts it. Starting it makes the base call
 * fillByteBuffer, where putCommand writes the common head and the action adds its own fields. A
 * view's reply then goes through parsePayload, an action's through reportStatus and parseStatus.
 */
#include "src/servicedesk/F2SdskTicketTransaction.h"

#include "platform/text/DateFormatter.h"
#include "platform/text/Locale.h"
#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/servicedesk/F2SdskScreenGrammar.h"

namespace {

// Each class method: the transaction reports through the caller's blocks; failures of the
// reply's own parse go to the caller's failure as well.
F2SdskTransaction::Completion statusCompletion(std::function<void()> completion, F2SdskTransaction::Failure failure) {
    // The block keeps its own copy of `failure` because the base clears its copy before it runs
    // the completion, so a status error found here could not be reported through the base.
    return [completion = std::move(completion), failure](const char* bytes, std::size_t length) {
        F2SdskTicketTransaction::reportStatus(bytes, length, completion, failure);
    };
}

// The object must be complete and owned by a shared_ptr before startRequest, which calls
// shared_from_this and reaches the subclass's fillByteBuffer through a virtual call. Neither would
// work from a constructor.
template <class T, class... Args>
std::shared_ptr<T> started(Args&&... args) {
    auto transaction = std::make_shared<T>(std::forward<Args>(args)...);
    // False does not make an action cachable: the action constructors pass cachable = false to the
    // request, and its isCachable says so.
    transaction->startRequest(false);
    return transaction;
}

}  // namespace

// Public so that make_shared can call it. This is the view's constructor, the one that passes
// cachable = true.
F2SdskTicketTransaction::F2SdskTicketTransaction(const Passkey&, std::int32_t sdskNumber, Completion completion, Failure failure)
    : F2SdskTicketTransaction(sdskNumber, true, std::move(completion), std::move(failure)) {}

F2SdskTicketTransaction::F2SdskTicketTransaction(std::int32_t sdskNumber, bool cachable, Completion completion, Failure failure)
    : F2SdskTransaction(sdskNumber, kFunctionId, cachable, std::move(completion), std::move(failure)) {}

std::shared_ptr<F2SdskTicketTransaction> F2SdskTicketTransaction::retrieveTicketWithSdskNumber(std::int32_t sdskNumber,
                                                                                               TicketCompletion completion,
                                                                                               Failure failure, bool fresh) {
    // `failure` is held twice, here for a reply that cannot be shown and in the base for a request
    // that failed. One reply takes only one of the two ways.
    Completion parsed = [completion = std::move(completion), failure](const char* bytes, std::size_t length) {
        auto description = parsePayload(bytes, length);
        if (!description) {
            // The "no screen" form ends here too, since parsePayload gives none for it just as for
            // an invalid reply.
            if (failure) failure(kFailedToLoad);
            return;
        }
        if (completion) completion(*description);
    };
    auto transaction = std::make_shared<F2SdskTicketTransaction>(Passkey{}, sdskNumber, std::move(parsed), failure);
    // `fresh` becomes ignoreCache. The request itself stays cachable, so it is this argument that
    // keeps a stored reply from answering.
    transaction->startRequest(fresh);
    return transaction;
}

std::optional<std::string> F2SdskTicketTransaction::parsePayload(const char* bytes, std::size_t length) {
    // The grammar takes an int length. A size of 2147483648 would no longer fit, so it is refused
    // before the cast.
    if (length > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    auto json = jsonWithPayload(bytes, static_cast<int>(length));
    // jsonForString copies bytes of 0x80 and above unchanged, so text in another encoding could
    // end up in the JSON. The check keeps it from reaching callers that expect UTF-8.
    if (!json || !SafeDisplayText::isValidUtf8(*json)) return std::nullopt;
    return json;
}

// The code comes first and the message is read only when the code is not 0, so a success reply
// needs no message. The tokenizer is left just behind whatever was read.
void F2SdskTicketTransaction::parseStatus(ByteArrayTokenizer& tokenizer) {
    const int status = tokenizer.nextInt();
    if (status == 0) return;
    const auto message = tokenizer.nextString();
    throw BackendErrorException(status, *message);
}

void F2SdskTicketTransaction::reportStatus(const char* bytes, std::size_t length, const std::function<void()>& done,
                                           const Failure& failure) {
    try {
        // An oversized reply is cut to INT32_MAX bytes rather than refused as in parsePayload: the
        // status stands at the front, and the cut keeps the int from overflowing.
        ByteArrayTokenizer tokenizer(bytes, length > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(length));
        parseStatus(tokenizer);
    } catch (const KXException& e) {
        if (failure) failure(e.reason());
        return;
    }
    // Called outside the try block, so a KXException thrown by the caller's own block is not taken
    // for a bad status, and `failure` cannot run after `done`.
    if (done) done();
}

// The buffer already starts with the function id and its '|'. The text added here ends on the last
// digit of the number with no '|' behind it, so whatever a subclass appends must begin with one.
// For ticket 12345 and "VIEW" it adds CMD|4|VIEW|TICKETNUM|5|12345.
void F2SdskTicketTransaction::putCommand(ByteBuffer& buffer, const std::string& command) const {
    buffer.put(std::string("CMD|")).putLengthPrepended(command, "|");
    buffer.put(std::string("|TICKETNUM|")).putLengthPrepended(std::to_string(sdskNumber()), "|");
}

void F2SdskTicketTransaction::fillByteBuffer(ByteBuffer& buffer) { putCommand(buffer, "VIEW"); }

F2SdskAddNoteTransaction::F2SdskAddNoteTransaction(const Passkey&, std::int32_t sdskNumber, std::string note, Completion completion,
                                                   Failure failure)
    : F2SdskTicketTransaction(sdskNumber, false, std::move(completion), std::move(failure)), note_(std::move(note)) {}

std::shared_ptr<F2SdskAddNoteTransaction> F2SdskAddNoteTransaction::addNoteToSdskNumber(std::int32_t sdskNumber, std::string note,
                                                                                        std::function<void()> completion,
                                                                                        Failure failure) {
    // `failure` is copied into both places, not moved: the order in which the arguments are
    // evaluated is not fixed, and a move could leave one of them empty.
    return started<F2SdskAddNoteTransaction>(Passkey{}, sdskNumber, std::move(note), statusCompletion(std::move(completion), failure),
                                             failure);
}

// The length written before the note tells where it ends, so a '|' inside the note needs no
// escaping. No '|' follows the note, unlike the fields of the other actions.
void F2SdskAddNoteTransaction::fillByteBuffer(ByteBuffer& buffer) {
    putCommand(buffer, "ADDNOTE");
    buffer.put(std::string("|NOTE|")).putLengthPrepended(note_, "|");
}

F2SdskAddRepTransaction::F2SdskAddRepTransaction(const Passkey&, std::int32_t sdskNumber, std::string uuid, platform::Date date,
                                                 Completion completion, Failure failure)
    : F2SdskTicketTransaction(sdskNumber, false, std::move(completion), std::move(failure)), uuid_(std::move(uuid)), date_(date) {}

std::shared_ptr<F2SdskAddRepTransaction> F2SdskAddRepTransaction::addRepToSdskNumber(std::int32_t sdskNumber, std::string uuid,
                                                                                     platform::Date date, std::function<void()> completion,
                                                                                     Failure failure) {
    return started<F2SdskAddRepTransaction>(Passkey{}, sdskNumber, std::move(uuid), date, statusCompletion(std::move(completion), failure),
                                            failure);
}

// The pattern gives the zone without a colon, as in "+0200". Date, time and milliseconds fill
// positions 0 to 22, the sign is at 23 and the zone's hours are at 24 and 25, so a colon inserted
// at 26 makes it "+02:00" and the text 29 characters long.
std::string F2SdskAddRepTransaction::dateText(platform::Date date) {
    // A machine format: the POSIX locale keeps the Gregorian calendar and Western digits whatever
    // the device's locale; the zone is the device's.
    auto formatter = platform::text::DateFormatter::create();
    formatter->setLocale(platform::text::Locale::posix());
    formatter->setDateFormat("yyyy-MM-dd'T'HH:mm:ss.SSSZ");
    std::string text = formatter->string(date);
    // insert throws when the position lies beyond the end, so a shorter text, such as an empty
    // one, is returned as it is.
    if (text.size() >= 26) text.insert(26, ":");
    return text;
}

// The date becomes text here, when the request is started, so the offset sent is that of the
// device's zone at that moment.
void F2SdskAddRepTransaction::fillByteBuffer(ByteBuffer& buffer) {
    putCommand(buffer, "ADDREP");
    buffer.put(std::string("|REPUUID|")).putLengthPrepended(uuid_, "|");
    buffer.put(std::string("|ISO8601DATE|")).putLengthPrepended(dateText(date_), "|");
    // Closes the last field. The length of the date does not count this '|'.
    buffer.put(std::string("|"));
}

F2SdskSubscribeTransaction::F2SdskSubscribeTransaction(const Passkey&, std::int32_t sdskNumber, std::string uuid, Completion completion,
                                                       Failure failure)
    : F2SdskTicketTransaction(sdskNumber, false, std::move(completion), std::move(failure)), uuid_(std::move(uuid)) {}

std::shared_ptr<F2SdskSubscribeTransaction> F2SdskSubscribeTransaction::subscribeToSdskNumber(std::int32_t sdskNumber, std::string uuid,
                                                                                              std::function<void()> completion,
                                                                                              Failure failure) {
    return started<F2SdskSubscribeTransaction>(Passkey{}, sdskNumber, std::move(uuid), statusCompletion(std::move(completion), failure),
                                               failure);
}

// The same layout as ADDREP without the date: the person's id, then a closing '|'.
void F2SdskSubscribeTransaction::fillByteBuffer(ByteBuffer& buffer) {
    putCommand(buffer, "SUBSCRIBE");
    buffer.put(std::string("|SUBUUID|")).putLengthPrepended(uuid_, "|");
    buffer.put(std::string("|"));
}

F2SdskDisputeTransaction::F2SdskDisputeTransaction(const Passkey&, std::int32_t sdskNumber, Completion completion, Failure failure)
    : F2SdskTicketTransaction(sdskNumber, false, std::move(completion), std::move(failure)) {}

std::shared_ptr<F2SdskDisputeTransaction> F2SdskDisputeTransaction::disputeSdskNumber(std::int32_t sdskNumber,
                                                                                      std::function<void()> completion, Failure failure) {
    return started<F2SdskDisputeTransaction>(Passkey{}, sdskNumber, statusCompletion(std::move(completion), failure), failure);
}

// There is no field of its own, but the closing '|' is still sent; without it the text would end
// on the ticket number as a view does.
void F2SdskDisputeTransaction::fillByteBuffer(ByteBuffer& buffer) {
    putCommand(buffer, "DISPUTE");
    buffer.put(std::string("|"));
}
