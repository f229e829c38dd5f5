#pragma once

#include <memory>
#include <string>

class F2NewsTransactionManagerRequester;

// Tells the story service that the user read a story (a persistent mark-as-read request, so a
// read made offline reaches the server after the next login). The outcome is not observed.
class F2NewsReadFlagSetter {
public:
    static std::shared_ptr<F2NewsReadFlagSetter> create(std::shared_ptr<F2NewsTransactionManagerRequester> requester);
    explicit F2NewsReadFlagSetter(std::shared_ptr<F2NewsTransactionManagerRequester> requester);

    void setStoryWithSuidAsRead(const std::string& suid);

private:
    const std::shared_ptr<F2NewsTransactionManagerRequester> transactionManagerRequester_;
};
