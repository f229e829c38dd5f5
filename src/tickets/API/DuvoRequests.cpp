/*
 * Builds the request texts for the help-desk ticket transactions and turns the replies into
 * objects. A request's text() writes the whole call, function number first; getServerRequest cuts
 * that number off, gives it to the byte buffer instead and puts the rest in as the body. A reply
 * goes the other way: initWithPayload has duvoBody check the leading status, wraps the bytes after
 * it in an Unmarshaller, and processResponse reads the fields through DuvoReader. Broken replies
 * and refused transactions both leave as BackendErrorException.
 */
#include "src/tickets/API/DuvoRequests.h"

#include <climits>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/transport/Communication/Responses/GenericResponse.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

constexpr const char* kTruncated = "Unexpected end of response data - possibly due to bad coverage";

// Writes a value as its length in bytes, a bar, then the value: "abc" gives "3|abc" and the number
// 4711 gives "4|4711". As the length comes first, a value may itself contain "|".
std::string counted(const std::string& value) { return std::to_string(value.size()) + "|" + value; }
std::string counted(std::int32_t value) { return counted(std::to_string(value)); }

// The status token, then the body's bytes after the first "|".
std::string_view duvoBody(const char* data, std::size_t length) {
    if (!data || length == 0) throw BackendErrorException(-1, "No response from server");
    // The tokenizer and the Unmarshaller take their lengths as int, so this limit keeps both casts
    // in range.
    if (length > static_cast<std::size_t>(INT_MAX)) throw BackendErrorException(-1, "Reply too long");
    ByteArrayTokenizer tokenizer(data, static_cast<int>(length));
    const int status = tokenizer.nextInt();
    // Any status but 0 ends the parsing here, with the next token as the message, or an empty
    // message when the reply stops after the status.
    if (status != 0) {
        std::string message;
        if (tokenizer.hasMoreTokens()) message = *tokenizer.nextString();
        throw BackendErrorException(status, message);
    }
    // The body is found in the raw bytes and not through the tokenizer, because it is binary and
    // may hold "|" bytes of its own. The view points into `data`, which has to stay alive while
    // the body is read. A status with no bar after it gives an empty body.
    const std::string_view all(data, length);
    const auto bar = all.find('|');
    return bar == std::string_view::npos ? std::string_view() : all.substr(bar + 1);
}

Unmarshaller unmarshallerOf(std::string_view body) {
    return Unmarshaller(reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size()));
}

// Reads the binary body, refusing to run past its end.
class DuvoReader {
public:
    // Keeps only a reference, so the Unmarshaller must outlive this reader; both processResponse
    // methods use it as a local.
    explicit DuvoReader(Unmarshaller& reader) : reader_(reader) {}
    bool more() const { return reader_.hasMoreData(); }
    std::size_t remaining() const { return reader_.remaining(); }
    std::int32_t readInt() {
        need(4);
        return reader_.readInt();
    }
    std::string readString() {
        need(2);
        // Looks at the two length bytes, high byte first, without consuming them, since readUTF
        // reads them again. For 00 03 'a' 'b' 'c' the length is 3 and five bytes must be left.
        const unsigned char* at = reader_.current();
        const unsigned length = (static_cast<unsigned>(at[0]) << 8) | at[1];
        // A length with its top bit set is refused by the reader itself.
        if (!(length & 0x8000)) need(2 + length);
        return reader_.readUTF();
    }

private:
    void need(std::size_t bytes) const {
        if (reader_.remaining() < bytes) throw BackendErrorException(-1, kTruncated);
    }
    Unmarshaller& reader_;
};

}  // namespace

// Calls new directly because the constructor is private and out of reach of make_shared. The
// shared_ptr must exist before createResponse or getServerRequest runs, as both call
// shared_from_this.
std::shared_ptr<DuvoRequest> DuvoRequest::create(std::int32_t ticket) { return std::shared_ptr<DuvoRequest>(new DuvoRequest(ticket)); }

std::string DuvoRequest::text() const { return "1|duvo|" + counted(ticket_); }

std::shared_ptr<Response> DuvoRequest::createResponse() const { return DuvoResponse::create(shared_from_this()); }

std::shared_ptr<const ServerRequest> DuvoRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = TransactionServerRequest::createByteBuffer(1);
    // Ticket 4711 has the text "1|duvo|4|4711"; without its first two characters the body is
    // "duvo|4|4711". This works for one-digit function numbers, and the 1 given to the buffer must
    // match the digit cut off.
    body->put(text().substr(2));
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), kDuvoApplicationId, body);
}

std::shared_ptr<DuvoAddNoteRequest> DuvoAddNoteRequest::create(std::int32_t ticket, std::string nonce) {
    return std::shared_ptr<DuvoAddNoteRequest>(new DuvoAddNoteRequest(ticket, std::move(nonce)));
}

std::string DuvoAddNoteRequest::text() const {
    std::string text = "#" + nonce_ + "|duvo|" + counted(ticket_);
    // With nonce "n1", ticket 7 and the line "Hi" the result is "2|#n1|duvo|1|7|note|2|Hi". Lines
    // past kMaxLines are left out without an error, so callers check the count beforehand.
    for (std::size_t i = 0; i < lines_.size() && i < kMaxLines; ++i) text += "|note|" + counted(lines_[i]);
    return "2|" + text;
}

std::shared_ptr<Response> DuvoAddNoteRequest::createResponse() const { return GenericResponse::create(shared_from_this()); }

std::shared_ptr<const ServerRequest> DuvoAddNoteRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto body = TransactionServerRequest::createByteBuffer(2);
    body->put(text().substr(2));
    return TransactionServerRequest::createOnceTransactionServerRequest(shared_from_this(), kDuvoApplicationId, body);
}

std::shared_ptr<DuvoSubscribersRequest> DuvoSubscribersRequest::create(std::int32_t ticket, RequestType type, std::int32_t uuid) {
    return std::shared_ptr<DuvoSubscribersRequest>(new DuvoSubscribersRequest(ticket, type, uuid));
}

std::string DuvoSubscribersRequest::text() const {
    if (type_ == GetSubscribers) return "3|duvo|" + counted(ticket_);
    // The action is not the enum's value: adding sends "0" and removing sends "1". Removing
    // subscriber 12 from ticket 7 gives "4|duvo|1|7|uuid|2|12|action|1|1".
    return "4|duvo|" + counted(ticket_) + "|uuid|" + counted(uuid_) + "|action|" + counted(std::string(type_ == RemoveSubscriber ? "1" : "0"));
}

std::shared_ptr<Response> DuvoSubscribersRequest::createResponse() const { return DuvoSubscribersResponse::create(shared_from_this()); }

std::shared_ptr<const ServerRequest> DuvoSubscribersRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    const std::string all = text();
    // The choice between 3 and 4 follows the same test as text(), so the number in the buffer
    // agrees with the body.
    auto body = TransactionServerRequest::createByteBuffer(type_ == GetSubscribers ? 3 : 4);
    body->put(all.substr(2));
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), kDuvoApplicationId, body);
}

std::shared_ptr<DuvoResponse> DuvoResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<DuvoResponse>(std::move(request));
}

void DuvoResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    auto body = unmarshallerOf(duvoBody(data, length));
    processResponse(body);
}

void DuvoResponse::processResponse(Unmarshaller& body) {
    DuvoReader reader(body);
    // The order of this list is the order of the texts in the reply; moving an entry would put
    // texts into the wrong fields.
    for (std::string* field : {&heading, &type, &status, &fn, &owner, &group, &creator, &requestor}) *field = reader.readString();
    const std::int32_t count = reader.readInt();
    // A negative count is a broken body, like a cut one.
    if (count < 0) throw BackendErrorException(-1, kTruncated);
    // Clearing first means that a second payload replaces the notes instead of adding to them.
    notes.clear();
    // No room is set aside for more notes than the bytes left can hold (six bytes at least each).
    notes.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), reader.remaining() / 6));
    for (std::int32_t i = 0; i < count; ++i) {
        auto note = std::make_shared<DuvoNoteItem>();
        note->number = reader.readInt();
        note->text = reader.readString();
        notes.push_back(std::move(note));
    }
}

std::shared_ptr<DuvoSubscribersResponse> DuvoSubscribersResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<DuvoSubscribersResponse>(std::move(request));
}

void DuvoSubscribersResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    auto body = unmarshallerOf(duvoBody(data, length));
    processResponse(body);
}

void DuvoSubscribersResponse::processResponse(Unmarshaller& body) {
    DuvoReader reader(body);
    subscribers.clear();
    // No count is sent here: entries follow one another until the bytes run out, so an empty body
    // means no subscribers. An entry cut in the middle throws from DuvoReader.
    while (reader.more()) {
        auto subscriber = std::make_shared<Subscriber>();
        subscriber->uuid = reader.readInt();
        subscriber->name = reader.readString();
        subscribers.push_back(std::move(subscriber));
    }
}

std::optional<std::string> getDuvoErrorMessage(const std::shared_ptr<TransactionResult>& result) {
    if (!result || result->getErrorCode() < 1 || result->isConnectionError() || result->getErrorMessage().empty()) return std::nullopt;
    return result->getErrorMessage();
}
