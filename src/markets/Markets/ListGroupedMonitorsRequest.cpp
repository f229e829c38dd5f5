/*
 * Asks the transaction server for the grouped monitors and turns its answer into ViewGroup
 * objects. getServerRequest packs the function id and the device model, and createResponse
 * supplies the object whose initWithPayload later decodes the answer. Decoding has two stages: a
 * text head with the status, then a binary body of nested counts, groups outside and views inside.
 * A non-zero status or a body that ends early raises BackendErrorException and leaves groups
 * empty.
 */
#include "src/markets/Markets/ListGroupedMonitorsRequest.h"

#include <utility>

#include "src/foundation/kxcpplib/BackendErrorException.h"
#include "src/foundation/kxcpplib/ByteArrayTokenizer.h"
#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/foundation/kxcpplib/EOFException.h"
#include "src/foundation/kxcpplib/Unmarshaller.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

namespace {

constexpr const char* kEndOfData = "Unexpected end of response data - possibly due to bad coverage";

// The fields have no tags, so the order of these reads is the wire format. It differs from the
// order of the members in ViewInfo, where displayName stands before otherText.
std::shared_ptr<ViewInfo> readView(Unmarshaller& in) {
    auto view = std::make_shared<ViewInfo>();
    view->viewKey = in.readUTF();
    view->extraNumber = in.readInt();
    view->name = in.readUTF();
    view->extraFlag = in.readBool();
    view->extraText = in.readUTF();
    // A non-empty extraText is followed by one more string, read only to step past it. Without
    // this, that string would land in otherText and shift each later field.
    if (!view->extraText.empty()) (void)in.readUTFView();
    view->otherText = in.readUTF();
    view->displayName = in.readUTF();
    const int count = in.readInt();
    // Byte by byte until the reply ends: a count from the wire never reserves memory, and a
    // negative one reads nothing.
    for (int i = 0; i < count; ++i) view->extraBytes.push_back(in.readByte());
    return view;
}

}  // namespace

std::shared_ptr<ListGroupedMonitorsRequest> ListGroupedMonitorsRequest::create(int appId, std::string deviceModel) {
    return std::shared_ptr<ListGroupedMonitorsRequest>(new ListGroupedMonitorsRequest(appId, std::move(deviceModel)));
}

ListGroupedMonitorsRequest::ListGroupedMonitorsRequest(int appId, std::string deviceModel)
    : m_appId(appId), m_deviceModel(std::move(deviceModel)) {}

std::string ListGroupedMonitorsRequest::body() const {
    auto buffer = TransactionServerRequest::createByteBuffer(kFunctionId);
    buffer->put(m_deviceModel);
    return buffer->toString();
}

std::shared_ptr<Response> ListGroupedMonitorsRequest::createResponse() const {
    return ListGroupedMonitorsResponse::create(shared_from_this());
}

std::shared_ptr<const ServerRequest> ListGroupedMonitorsRequest::getServerRequest(const std::string& serverType) const {
    // Null tells the caller that this request has no form for the given server type.
    if (serverType != TransactionServerRequest::TYPE_NAME) return nullptr;
    auto buffer = TransactionServerRequest::createByteBuffer(kFunctionId);
    buffer->put(m_deviceModel);
    return TransactionServerRequest::createTransactionServerRequest(shared_from_this(), m_appId, buffer);
}

std::shared_ptr<ListGroupedMonitorsResponse> ListGroupedMonitorsResponse::create(std::shared_ptr<const Request> request) {
    return std::make_shared<ListGroupedMonitorsResponse>(std::move(request));
}

ListGroupedMonitorsResponse::ListGroupedMonitorsResponse(std::shared_ptr<const Request> request) : Response(std::move(request)) {}

void ListGroupedMonitorsResponse::initWithPayload(const char* data, std::size_t length, const std::string&) {
    // Cleared before the first check, so a failed second call cannot leave the groups of an
    // earlier reply behind.
    groups.clear();
    if (!data || length == 0) throw BackendErrorException(-1, "No response from server");
    ByteArrayTokenizer head(data, static_cast<int>(length));
    const int status = head.nextInt();
    if (status != 0) throw BackendErrorException(status, *head.nextString());
    // The head tokenizer has consumed the difference: with 50 bytes and 48 remaining, the binary
    // body starts at offset 2.
    const int bodyStart = static_cast<int>(length) - head.remainingLength();
    Unmarshaller in(reinterpret_cast<const unsigned char*>(data) + bodyStart, head.remainingLength());
    // A zero status with nothing after it is a success with no groups.
    if (!in.hasMoreData()) return;
    std::vector<std::shared_ptr<ViewGroup>> read;
    try {
        const int groupCount = in.readInt();
        for (int g = 0; g < groupCount; ++g) {
            auto group = std::make_shared<ViewGroup>();
            group->name = in.readUTF();
            const int viewCount = in.readInt();
            for (int v = 0; v < viewCount; ++v) group->views.push_back(readView(in));
            read.push_back(std::move(group));
        }
    } catch (const EOFException&) {
        throw BackendErrorException(-1, kEndOfData);
    }
    groups = std::move(read);
}
