#pragma once

#include <memory>
#include <string>

#include "src/people/Communications/F2TarvoSenderQuery.h"

class F2RingOption;
class F2RingCallableOption;

// The RING operations' questions. Each builds its envelope and keeps what it was made with; it is
// handed back with the answer, so a screen reads the operation's arguments from it.
class F2RingQuery : public F2TarvoSenderQuery {};

class F2RingGetDefaultsQuery final : public F2RingQuery {
public:
    std::string requestString() const override;
};

class F2RingGetForExtnQuery final : public F2RingQuery {
public:
    explicit F2RingGetForExtnQuery(std::shared_ptr<F2RingOption> extension) : extension(std::move(extension)) {}
    std::string requestString() const override;
    std::shared_ptr<F2RingOption> extension;
};

class F2RingSetQuery final : public F2RingQuery {
public:
    F2RingSetQuery(std::shared_ptr<F2RingOption> from, std::shared_ptr<F2RingOption> to) : from(std::move(from)), to(std::move(to)) {}
    std::string requestString() const override;
    std::shared_ptr<F2RingOption> from;
    std::shared_ptr<F2RingOption> to;
};

class F2RingGetCallInfoQuery final : public F2RingQuery {
public:
    F2RingGetCallInfoQuery(std::string appName, std::string toNumber) : appName(std::move(appName)), toNumber(std::move(toNumber)) {}
    std::string requestString() const override;
    std::string appName;
    std::string toNumber;
};

class F2RingMakeCallQuery final : public F2RingQuery {
public:
    F2RingMakeCallQuery(std::string appName, std::shared_ptr<F2RingCallableOption> from, std::string to)
        : appName(std::move(appName)), from(std::move(from)), to(std::move(to)) {}
    std::string requestString() const override;
    std::string appName;
    std::shared_ptr<F2RingCallableOption> from;
    std::string to;
};

class F2RingGetCallStatusQuery final : public F2RingQuery {
public:
    F2RingGetCallStatusQuery(std::string appName, std::string callGuid, std::string callMode)
        : appName(std::move(appName)), callGuid(std::move(callGuid)), callMode(std::move(callMode)) {}
    std::string requestString() const override;
    std::string appName;
    std::string callGuid;
    std::string callMode;
};

class F2RingCancelCallQuery final : public F2RingQuery {
public:
    F2RingCancelCallQuery(std::string appName, std::string callGuid) : appName(std::move(appName)), callGuid(std::move(callGuid)) {}
    std::string requestString() const override;
    std::string appName;
    std::string callGuid;
};

// The two RING rights' questions.
class F2RingGetCallPrivilegeQuery final : public F2RingQuery {
public:
    std::string requestString() const override;
};

class F2RingGetFwdPrivilegeQuery final : public F2RingQuery {
public:
    std::string requestString() const override;
};
