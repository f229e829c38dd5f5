/*
 * Asks for one story image and unpacks the reply into a name, the raw bytes and an optional
 * caption. The reply is read strictly in order, with a fixed word announcing each field, so a word
 * out of place ends the parse. Tokenizer failures leave initWithPayload as BackendErrorException,
 * with fields read before the failure already stored.
 */
#include "src/news/news/NewsImageRequest.h"

#include <algorithm>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/NoSuchElementException.h"
#include "src/foundation/kxcpplib/ParsingException.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace F2::News {

namespace {

constexpr const char* kImageEndOfData = "Unexpected end of response data - possibly due to bad coverage";

// Consumes the word as it checks it, leaving the reader at the value that follows.
void expectImageWord(ByteArrayTokenizer& reader, const char* word) {
    if (*reader.nextString() != word) throw BackendErrorException(-1, "Invalid response");
}

}  // namespace

std::shared_ptr<NewsImageRequest> NewsImageRequest::createImageRequest(const std::string& imageId, bool industryResearch) {
    return std::shared_ptr<NewsImageRequest>(new NewsImageRequest(imageId, industryResearch));
}

std::string NewsImageRequest::bodyText() const {
    ByteBuffer body(64);
    // Each optional part brings its own leading '|', so the body never ends in one: id "abc" with
    // industry research gives "23|GETIMAGE|3|abc|CAPTION|4|TRUE|QJIMAGE|4|TRUE".
    body.put(FUNCTION_ID).put('|').put("GETIMAGE|").putLengthPrepended(imageId_, "|").put("|CAPTION|");
    body.putLengthPrepended("TRUE", "|");
    if (industryResearch_) {
        body.put("|QJIMAGE|");
        body.putLengthPrepended("TRUE", "|");
    }
    return body.toString();
}

std::shared_ptr<Response> NewsImageRequest::createResponse() const {
    return std::make_shared<NewsImageResponse>(shared_from_this());
}

std::shared_ptr<const ServerRequest> NewsImageRequest::getServerRequest(const std::string& serverType) const {
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), APP_ID,
                                                                    std::make_shared<ByteBuffer>(bodyText()));
}

void NewsImageResponse::initWithPayload(const char* data, std::size_t length, const std::string& serverType) {
    if (serverType != TransactionServerRequest::TYPE_NAME) return;
    // Must precede the copy below, since a std::string cannot be built from a null pointer.
    if (!data || length == 0) throw BackendErrorException(-1, "No response from server");
    KXLOG_DEBUG(KXConsoleCategory::NEWS, "NewsImageResponse payloadSize=%u", static_cast<unsigned>(length));
    // This copy serves just the warning in the ParsingException handler.
    const std::string text(data, length);
    ByteArrayTokenizer reader(data, static_cast<int>(length));
    try {
        const int status = reader.nextInt();
        if (status != 0) throw BackendErrorException(status, *reader.nextString());
        expectImageWord(reader, "DOCNAME");
        imageName_ = *reader.nextStringWithLength();
        KXLOG_DEBUG(KXConsoleCategory::NEWS, "NewsImageResponse image name %s", imageName_.c_str());
        expectImageWord(reader, "DOCDATA");
        bytes_ = *reader.nextBytesWithLength();
        // A reply may end after the image; the caption then stays empty.
        if (reader.hasMoreTokens()) {
            expectImageWord(reader, "CAPTION");
            caption_ = *reader.nextStringWithLength();
        }
    } catch (const ParsingException& e) {
        // Logs from 50 characters before the failure: position 200 starts at 150, position 30 at
        // 0. The size test is needed because substr throws when its start lies past the end.
        const int from = std::max(0, e.position() - 50);
        const std::string context = from < static_cast<int>(text.size()) ? text.substr(static_cast<std::size_t>(from)) : std::string();
        KXLOG_WARN(KXConsoleCategory::NEWS, "ParsingException at position %d: reason:%s %s", e.position(), e.what(),
                   context.c_str());
        throw BackendErrorException(-3, "Bad response");
    } catch (const NoSuchElementException&) {
        throw BackendErrorException(-4, kImageEndOfData);
    }
}

}  // namespace F2::News
