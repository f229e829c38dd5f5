#pragma once

#include <cstddef>
#include <string>

class ByteArrayTokenizer;

// The parser of the common reply shape of the gateway services: an error code, then pairs of a
// plain key field and a counted value field ("0|PR005|3|abc|"). A reply class derives from it,
// answers true from processPairImp for each key it knows, and calls initWithPayload from its own
// Response::initWithPayload.
//
// Failures are BackendErrorException: the server's own code and message for an error reply (an
// empty message when the reply names a code and nothing else, as "7|"); -1 with "Empty reply",
// "Failed to parse error code", "No value for key '<key>'", or a parse failure's reason followed
// by "; key = '<key>'; value = '<value>'".
class TransactionServerResponse {
public:
    TransactionServerResponse();
    virtual ~TransactionServerResponse();
    TransactionServerResponse(const TransactionServerResponse&) = delete;
    TransactionServerResponse& operator=(const TransactionServerResponse&) = delete;

    // Reads the error code, then the pairs (processResponse).
    void initWithPayload(const char* data, std::size_t length);

    // The key and value loop.
    virtual void processResponse(ByteArrayTokenizer& reader);
    virtual void preProcessResponse() {}
    // Skips "RspHash" and "CacheMatch"; raises ParsingException "<key>: Unrecognized field" when
    // processPairImp does not know the key.
    virtual void processPair(const std::string& key, const std::string& value);
    virtual bool processPairImp(const std::string& key, const std::string& value);
    virtual void postProcessResponse() {}
    // The next plain field.
    virtual std::string getKey(ByteArrayTokenizer& reader);
    // The next counted field.
    virtual std::string getValue(ByteArrayTokenizer& reader, const std::string& key);
};
