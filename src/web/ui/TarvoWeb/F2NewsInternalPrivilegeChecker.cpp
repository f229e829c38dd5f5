#include "src/web/ui/TarvoWeb/F2NewsInternalPrivilegeChecker.h"

#include "src/web/TarvoWeb/F2RifPrivilegeRequest.h"
#include "src/web/TarvoWeb/F2StrqPrivilegeRequest.h"

F2NewsInternalPrivilegeChecker::F2NewsInternalPrivilegeChecker(const std::shared_ptr<F2UserContext>& userContext,
                                                               const std::string& name)
    : F2PrivilegeChecker(userContext, name, kIntervalInSeconds), mName_(name) {}

F2NewsInternalPrivilegeChecker::F2NewsInternalPrivilegeChecker(std::shared_ptr<F2KeyValueStore> keyValueStore,
                                                               std::shared_ptr<TarvoTransport> transport, const std::string& name)
    : F2PrivilegeChecker(std::weak_ptr<F2UserContext>(), std::move(keyValueStore), std::move(transport), name, kIntervalInSeconds),
      mName_(name) {}

void F2NewsInternalPrivilegeChecker::startPrivCheckRequest() {
    const auto self = std::dynamic_pointer_cast<F2NewsInternalPrivilegeChecker>(shared_from_this());
    const std::weak_ptr<F2NewsInternalPrivilegeRequestDelegate> delegate = self;
    if (mName_ == "rif")
        F2RifPrivilegeRequest::rifPrivilegeRequestWithDelegate(delegate);
    else if (mName_ == "strq")
        F2StrqPrivilegeRequest::strqPrivilegeRequestWithDelegate(delegate);
    else
        onError();
}

void F2NewsInternalPrivilegeChecker::newsInternalPrivilegeResponse(bool valid) { onResult(valid); }

void F2NewsInternalPrivilegeChecker::newsInternalPrivilegeError(const platform::Error&) { onError(); }
