/*
 * Declares the receiving side of the file requests: each interface pairs a success call with an
 * error call, and a reply leads to one of the two. The senders hold these delegates weakly, so
 * whoever owns one must keep it alive until the reply arrives.
 */
#pragma once

#include <memory>

#include "platform/foundation/Error.h"

class F2FileFolderAdapter;
class F2TransactionRequest;

// How the file service's requests ended, told on the main thread to a delegate that still lives.
class F2FileListRequestDelegate {
public:
    virtual ~F2FileListRequestDelegate() = default;
    virtual void fileListRequestResponse(const std::shared_ptr<F2FileFolderAdapter>& folder, bool cached) = 0;
    virtual void fileListRequestError(const platform::Error& error) = 0;
};

class F2FileUpdateRequestDelegate {
public:
    virtual ~F2FileUpdateRequestDelegate() = default;
    // request is the transaction that ended, so that one delegate can follow several changes.
    virtual void fileUpdateRequestSuccess(const std::shared_ptr<F2TransactionRequest>& request) = 0;
    virtual void fileUpdateRequestError(const std::shared_ptr<F2TransactionRequest>& request,
                                        const platform::Error& error) = 0;
};

class F2FileUploadRequestDelegate {
public:
    virtual ~F2FileUploadRequestDelegate() = default;
    virtual void fileUploadRequestSuccess() = 0;
    virtual void fileUploadRequestError(const platform::Error& error) = 0;
};

class F2FilePrivilegeRequestDelegate {
public:
    virtual ~F2FilePrivilegeRequestDelegate() = default;
    // false is a valid answer; a reply that can't be read goes to filePrivilegeError.
    virtual void filePrivilegeResponse(bool enabled) = 0;
    virtual void filePrivilegeError(const platform::Error& error) = 0;
};
