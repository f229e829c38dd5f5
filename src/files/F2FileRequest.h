#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2TransactionArgs.h"

class F2FileListRequestDelegate;
class F2FileUpdateRequestDelegate;
class F2FileUploadRequestDelegate;
class F2TransactionRequest;
class F2TransactionResponse;

extern const char* const kF2FileRequestDomain;        // "kF2FileRequestDomain"
extern const char* const kF2FileRequestErrorMessage;  // "kF2FileRequestErrorMessage"
extern const char* const kF2FileRequestErrorContext;  // "kF2FileRequestErrorContext"

// The file store's requests: the folder listing (application 201), the registration of a finished
// upload and the five changes (application 353). Each call sends one transaction; the delegate,
// held weakly, hears its end on the main thread.
class F2FileRequest {
public:
    static constexpr std::int32_t kListApplicationId = 201;
    static constexpr std::int32_t kUpdateApplicationId = 353;

    // The root (no folder, special).
    static std::shared_ptr<F2TransactionRequest> fileListRequestWithDelegate(
        std::weak_ptr<F2FileListRequestDelegate> delegate);
    // "id" and "folderType" are sent only when both are given.
    static std::shared_ptr<F2TransactionRequest> fileListRequestWithDelegate(
        std::weak_ptr<F2FileListRequestDelegate> delegate, const std::optional<std::string>& folderId,
        const std::optional<std::string>& folderType, bool specialFolder);

    static std::shared_ptr<F2TransactionRequest> fileUploadRequestWithDelegate(
        std::weak_ptr<F2FileUploadRequestDelegate> delegate, const std::string& displayName,
        const std::optional<std::string>& destinationFolder, const std::string& locationPath, std::int64_t locationNode,
        const std::string& hash, const std::string& hashFunction);

    static std::shared_ptr<F2TransactionRequest> fileRenameRequestWithDelegate(
        std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& fileId,
        const std::string& parentFolderType, const std::string& newName);
    static std::shared_ptr<F2TransactionRequest> fileDeleteRequestWithDelegate(
        std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& fileId,
        const std::string& parentFolderType);
    static std::shared_ptr<F2TransactionRequest> folderCreateRequestWithDelegate(
        std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& parentFolderId,
        const std::string& parentFolderType, const std::string& newName);
    static std::shared_ptr<F2TransactionRequest> folderRenameRequestWithDelegate(
        std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& folderId,
        const std::string& folderType, const std::string& newName);
    static std::shared_ptr<F2TransactionRequest> folderDeleteRequestWithDelegate(
        std::weak_ptr<F2FileUpdateRequestDelegate> delegate, const std::string& folderId,
        const std::string& folderType);

    // The error of an upload registration or change: the transaction's message for a failed
    // transaction, else the reply's "error" (its "errorDescription", or the text), else the
    // transaction's message, else "Bad response from server".
    static platform::Error errorFromResponse(const F2TransactionResponse& response, const std::string& context);
    static F2TransactionArgs::CompleteBlock makeUploadResponseParser(std::weak_ptr<F2FileUploadRequestDelegate> delegate);
    static F2TransactionArgs::CompleteBlock makeUpdateResponseParser(std::weak_ptr<F2FileUpdateRequestDelegate> delegate,
                                                                     const std::string& context);
};
