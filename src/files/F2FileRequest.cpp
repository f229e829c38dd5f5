/*
 * Builds the file store's transactions and turns their replies into delegate calls. Each request
 * fills a set of JSON arguments, attaches a completion block and only then despatches, since the
 * block must be in place before the arguments are handed over. The listing parses its own reply
 * into a folder; the upload and the five changes use two parser factories, which look for a known
 * key in the reply and otherwise build an error through errorFromResponse. Results are worked out
 * on the completing thread, and the delegate call moves to the main thread.
 */
#include "src/files/F2FileRequest.h"

#include "src/dataservices/Request/F2TransactionJSONArgs.h"
#include "src/dataservices/Request/F2TransactionRequest.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/files/F2FileFolderAdapter.h"
#include "src/files/F2FileRequestDelegates.h"
#include "src/files/F2FileRequestSupport.h"

const char* const kF2FileRequestDomain = "kF2FileRequestDomain";
const char* const kF2FileRequestErrorMessage = "kF2FileRequestErrorMessage";
const char* const kF2FileRequestErrorContext = "kF2FileRequestErrorContext";

namespace {

// Common start of the upload registration and the five changes. Caching is off both ways: a stored
// reply could report success for a change the service never received.
std::shared_ptr<F2TransactionJSONArgs> changeArgs(const std::string& requestName) {
    auto args = F2TransactionJSONArgs::argsWithAppId(F2FileRequest::kUpdateApplicationId, requestName);
    args->setIsCachable(false);
    args->setAllowCachedResponse(false);
    return args;
}

// Lets the callers pass strings, numbers and arrays alike, through the conversion to
// platform::Value.
void add(F2TransactionJSONArgs& args, const char* key, platform::Value value) {
    args.addJsonObjectParameter(value, std::string(key));
}

platform::Error badListing() {
    return platform::Error(kF2FileRequestDomain, 0,
                           platform::Value::dictionary({{kF2FileRequestDomain, "Bad response"}}));
}

// A listing of one folder that the service wrapped in another (one subfolder holding one file)
// is shown as that subfolder.
std::shared_ptr<F2FileFolderAdapter> unwrapped(const std::shared_ptr<F2FileFolderAdapter>& folder,
                                               const std::optional<std::string>& requestedId) {
    // The folder is kept as it came when it has no id, is the one asked for, or doesn't hold
    // exactly one subfolder. Asked for "B", a reply "A" whose sole subfolder holds one file yields
    // that subfolder; with two files inside, "A" is returned. An empty requestedId equals no
    // string, so then the counts alone decide.
    const auto ownId = folder->folderId();
    if (!ownId || *ownId == requestedId || folder->folderCount() != 1) return folder;
    auto inner = folder->folderAtIndex(0);
    return inner && inner->fileCount() == 1 ? inner : folder;
}

}  // namespace

std::shared_ptr<F2TransactionRequest> F2FileRequest::fileListRequestWithDelegate(
    std::weak_ptr<F2FileListRequestDelegate> delegate) {
    return fileListRequestWithDelegate(std::move(delegate), std::nullopt, std::nullopt, true);
}

// specialFolder is not sent to the service; it is captured for the adapter built from the reply.
std::shared_ptr<F2TransactionRequest> F2FileRequest::fileListRequestWithDelegate(
    std::weak_ptr<F2FileListRequestDelegate> delegate, const std::optional<std::string>& folderId,
    const std::optional<std::string>& folderType, bool specialFolder) {
    auto args = F2TransactionJSONArgs::argsWithAppId(kListApplicationId, "fileList");
    args->setAllowCachedResponse(true);
    args->setCacheTime(0);
    args->addJsonBOOLParameter(true, std::string("includeOptional"));
    if (folderId && folderType) {
        add(*args, "id", *folderId);
        add(*args, "folderType", *folderType);
    }
    args->setComplete([delegate, folderId, specialFolder](std::shared_ptr<F2TransactionResponse> response) {
        std::shared_ptr<F2FileFolderAdapter> folder;
        bool cached = false;
        if (response && response->jsonResponse()) {
            const auto& result = (*response->jsonResponse())["fileListResult"];
            // Anything but a dictionary leaves folder null, and that null is what selects the
            // error call below.
            if (result.isDictionary())
                folder = unwrapped(std::make_shared<F2FileFolderAdapter>(result, folderId, specialFolder), folderId);
            cached = response->isFromCache();
        }
        files_detail::onMain([delegate, folder, cached] {
            // The weak pointer is locked here, not in the outer block, so that a delegate released
            // while the call waits in the queue is skipped, and the strong reference is taken on
            // the main thread.
            const auto target = delegate.lock();
            if (!target) return;
            if (folder)
                target->fileListRequestResponse(folder, cached);
            else
                target->fileListRequestError(badListing());
        });
    });
    return F2TransactionRequest::despatchWithTransaction(args);
}

std::shared_ptr<F2TransactionRequest> F2FileRequest::fileUploadRequestWithDelegate(
    std::weak_ptr<F2FileUploadRequestDelegate> delegate, const std::string& displayName,
    const std::optional<std::string>& destinationFolder, const std::string& locationPath, std::int64_t locationNode,
    const std::string& hash, const std::string& hashFunction) {
    auto args = changeArgs("fileUpload");
    args->setIsPersistent(true);
    add(*args, "fileDisplayName", displayName);
    // Without a destination the key is left out rather than sent empty.
    if (destinationFolder) add(*args, "fileParentFolderId", *destinationFolder);
    add(*args, "fileLocationPath", locationPath);
    add(*args, "fileLocationNodeId", locationNode);
    add(*args, "fileHash", hash);
    add(*args, "fileHashFunction", hashFunction);
    args->setComplete(makeUploadResponseParser(std::move(delegate)));
    return F2TransactionRequest::despatchWithTransaction(args);
}

std::shared_ptr<F2TransactionRequest> F2FileRequest::fileRenameRequestWithDelegate(
    std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& fileId, const std::string& parentFolderType,
    const std::string& newName) {
    auto args = changeArgs("fileRename");
    add(*args, "fileId", fileId);
    add(*args, "parentFolderType", parentFolderType);
    add(*args, "newName", newName);
    args->setComplete(makeUpdateResponseParser(std::move(delegate), "Rename File"));
    return F2TransactionRequest::despatchWithTransaction(args);
}

std::shared_ptr<F2TransactionRequest> F2FileRequest::fileDeleteRequestWithDelegate(
    std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& fileId,
    const std::string& parentFolderType) {
    auto args = changeArgs("fileDelete");
    // The key takes a list, so the single id travels as an array of one; folderDelete sends its id
    // as a plain string.
    add(*args, "fileIds", platform::Value::array({fileId}));
    add(*args, "parentFolderType", parentFolderType);
    args->setComplete(makeUpdateResponseParser(std::move(delegate), "Delete File"));
    return F2TransactionRequest::despatchWithTransaction(args);
}

std::shared_ptr<F2TransactionRequest> F2FileRequest::folderCreateRequestWithDelegate(
    std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& parentFolderId,
    const std::string& parentFolderType, const std::string& newName) {
    auto args = changeArgs("folderCreate");
    add(*args, "parentFolderId", parentFolderId);
    add(*args, "parentFolderType", parentFolderType);
    add(*args, "newName", newName);
    args->setComplete(makeUpdateResponseParser(std::move(delegate), "Create Folder"));
    return F2TransactionRequest::despatchWithTransaction(args);
}

std::shared_ptr<F2TransactionRequest> F2FileRequest::folderRenameRequestWithDelegate(
    std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& folderId, const std::string& folderType,
    const std::string& newName) {
    auto args = changeArgs("folderRename");
    add(*args, "folderId", folderId);
    add(*args, "folderType", folderType);
    add(*args, "newName", newName);
    args->setComplete(makeUpdateResponseParser(std::move(delegate), "Rename Folder"));
    return F2TransactionRequest::despatchWithTransaction(args);
}

std::shared_ptr<F2TransactionRequest> F2FileRequest::folderDeleteRequestWithDelegate(
    std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& folderId, const std::string& folderType) {
    auto args = changeArgs("folderDelete");
    add(*args, "folderId", folderId);
    add(*args, "folderType", folderType);
    args->setComplete(makeUpdateResponseParser(std::move(delegate), "Delete Folder"));
    return F2TransactionRequest::despatchWithTransaction(args);
}

// A good transaction replying {"error": {"errorDescription": "Name in use"}} gives the message
// "Name in use", and {"error": "Name in use"} gives the same. context plays no part in the choice;
// it is stored beside the message so that the receiver can tell which action failed.
platform::Error F2FileRequest::errorFromResponse(const F2TransactionResponse& response, const std::string& context) {
    std::string message;
    if (response.isConnectionError() || !response.isGood()) {
        message = response.errorMessage();
    } else {
        const auto& reply = response.jsonResponse();
        const platform::Value& error = reply ? (*reply)["error"] : platform::Value::null();
        if (error.isDictionary() && error["errorDescription"].isString())
            message = *error["errorDescription"].string();
        else if (error.isString())
            message = *error.string();
        else
            message = response.errorMessage();
    }
    // Checked after the choice, so an empty text from whichever source ends here; an empty
    // errorDescription doesn't fall back to the transaction's own message.
    if (message.empty()) message = "Bad response from server";
    return platform::Error(kF2FileRequestDomain, 0,
                           platform::Value::dictionary({{kF2FileRequestErrorMessage, message},
                                                        {kF2FileRequestErrorContext, context}}));
}

// Success means that the reply contains the "fileUpload" key; its value isn't looked at. The error
// is built before the hop to the main thread, so the queued call carries a finished copy and not
// the response. A null response ends the block with no call to the delegate.
F2TransactionArgs::CompleteBlock F2FileRequest::makeUploadResponseParser(
    std::weak_ptr<F2FileUploadRequestDelegate> delegate) {
    return [delegate](std::shared_ptr<F2TransactionResponse> response) {
        if (!response) return;
        std::optional<platform::Error> error;
        if (!(response->jsonResponse() && response->jsonResponse()->contains("fileUpload")))
            error = errorFromResponse(*response, "Upload File");
        files_detail::onMain([delegate, error] {
            const auto target = delegate.lock();
            if (!target) return;
            if (error)
                target->fileUploadRequestError(*error);
            else
                target->fileUploadRequestSuccess();
        });
    };
}

// One parser serves the five changes: any of their keys in the reply counts as success, whichever
// change was sent, so the delegate tells them apart by the request it is handed. context only
// labels an error.
F2TransactionArgs::CompleteBlock F2FileRequest::makeUpdateResponseParser(
    std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& context) {
    return [delegate, context](std::shared_ptr<F2TransactionResponse> response) {
        if (!response) return;
        bool succeeded = false;
        // A reply without JSON skips the loop and so takes the error path.
        if (const auto& reply = response->jsonResponse())
            for (const char* key : {"fileRename", "fileDelete", "folderCreate", "folderRename", "folderDelete"})
                if (reply->contains(key)) {
                    succeeded = true;
                    break;
                }
        std::optional<platform::Error> error;
        if (!succeeded) error = errorFromResponse(*response, context);
        const auto request = response->request();
        files_detail::onMain([delegate, request, error] {
            const auto target = delegate.lock();
            if (!target) return;
            if (error)
                target->fileUpdateRequestError(request, *error);
            else
                target->fileUpdateRequestSuccess(request);
        });
    };
}
