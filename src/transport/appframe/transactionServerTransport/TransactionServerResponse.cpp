/*
 * Parses a reply in one pass over a tokenizer: first the error code, then, only when it is 0, key
 * and value pairs until the input ends. Derived classes supply the meaning of the keys through the
 * virtual hooks, and failures leave as exceptions, so pairs already processed stay applied.
 */
#include "src/transport/appframe/transactionServerTransport/TransactionServerResponse.h"

#include <climits>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"

TransactionServerResponse::TransactionServerResponse() = default;

TransactionServerResponse::~TransactionServerResponse() = default;

void TransactionServerResponse::initWithPayload(const char* data, std::size_t length) {
    // The tokenizer takes an int length, so a longer payload is cut at INT_MAX instead of wrapping
    // to a wrong size.
    const int size = length > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
    ByteArrayTokenizer reader(data, size);
    if (!reader.hasMoreTokens()) throw BackendErrorException(-1, KXCustomLocalizedStringWithTable("Empty reply"));
    int code = 0;
    try {
        code = reader.nextInt();
    } catch (const KXException&) {
        throw BackendErrorException(-1, KXCustomLocalizedStringWithTable("Failed to parse error code"));
    }
    if (code != 0) {
        // The server's code stands even when no message follows it ("7|"): the code is what the
        // feature acts on, so a missing message must not turn it into a local failure.
        std::string message;
        if (reader.hasMoreTokens()) message = *reader.nextString();
        throw BackendErrorException(code, message);
    }
    processResponse(reader);
}

void TransactionServerResponse::processResponse(ByteArrayTokenizer& reader) {
    preProcessResponse();
    // After the code in "0|PR005|3|abc|", one round reads key PR005, then the count 3 and the
    // value "abc".
    while (reader.hasMoreTokens()) {
        const std::string key = getKey(reader);
        if (!reader.hasMoreTokens()) throw BackendErrorException(-1, "No value for key '" + key + "'");
        // Declared outside the try block so the error text can include it; it is still empty when
        // reading the value itself failed.
        std::string value;
        try {
            value = getValue(reader, key);
            processPair(key, value);
        } catch (const ParsingException& e) {
            throw BackendErrorException(-1, e.reason() + "; key = '" + key + "'; value = '" + value + "'");
        }
    }
    // Reached only when each pair was accepted, so a derived class can finish its work on complete
    // data here.
    postProcessResponse();
}

void TransactionServerResponse::processPair(const std::string& key, const std::string& value) {
    // Tested before the hook, so processPairImp does not see these two keys from here.
    if (key == "RspHash" || key == "CacheMatch") return;
    if (!processPairImp(key, value))
        throw ParsingException(key, KXCustomLocalizedStringWithTable("Unrecognized field"));
}

// Knows no key, so without an override the first ordinary pair fails the reply.
bool TransactionServerResponse::processPairImp(const std::string&, const std::string&) { return false; }

std::string TransactionServerResponse::getKey(ByteArrayTokenizer& reader) { return *reader.nextString(); }

std::string TransactionServerResponse::getValue(ByteArrayTokenizer& reader, const std::string&) {
    return *reader.nextStringWithLength();
}
