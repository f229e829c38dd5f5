#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageHeader.h"
#include "src/mail/lists/F2MessageSearch.h"

class F2MessageMailboxTarvoQ;
namespace platform::text {
class Regex;
}

// One reusable condition on messages: evaluated on the device, added to a server search, and
// (for flags the device index holds) answered by the index instead of a walk.
class F2MessageMatcher {
public:
    using Ptr = std::shared_ptr<const F2MessageMatcher>;
    using IndexTerms = std::map<std::string, std::vector<std::string>>;

    virtual ~F2MessageMatcher() = default;
    // The base class has no condition: std::logic_error "MustOverrideMethod: matchesMessage:".
    virtual bool matchesMessage(const F2MessageHeader& header) const;
    virtual void applyToSearchParams(F2TarvoMsgBySearch& params) const { (void)params; }
    // Whether a server search's results must be checked again on the device.
    virtual bool needsEvaluatingServerSearch() const { return false; }
    // The list's section title, or none.
    virtual std::optional<std::string> title() const { return std::nullopt; }
    // The store's own index paths for a term: no matcher has any (the queue asks the one below).
    virtual std::optional<IndexTerms> tarvoqIndexSearchPathsByTerm() const { return std::nullopt; }
    virtual std::optional<IndexTerms> indexSearchPathsByTerm() const { return std::nullopt; }
    virtual std::string description() const { return "F2MessageMatcher"; }

    // The shared instances.
    static Ptr matcherForStarredMessages();
    static Ptr matcherForReadMessages();
    static Ptr matcherForUnreadMessages();
    static Ptr matcherForAttachmentMessages();
    // The internal-ticket matcher of the subject when it names a ticket, else a thread matcher.
    static Ptr matcherForSimilarSubject(const std::string& subject);
};

class F2StarredMessageMatcher : public F2MessageMatcher {
public:
    bool matchesMessage(const F2MessageHeader& header) const override;
    void applyToSearchParams(F2TarvoMsgBySearch& params) const override { params.setStarredMessagesOnly(true); }
    std::optional<IndexTerms> indexSearchPathsByTerm() const override;
    std::string description() const override { return "F2StarredMessageMatcher"; }
};

class F2ReadMessageMatcher : public F2MessageMatcher {
public:
    bool matchesMessage(const F2MessageHeader& header) const override { return header.isRead(); }
    void applyToSearchParams(F2TarvoMsgBySearch& params) const override;
    std::string description() const override { return "F2ReadMessageMatcher"; }
};

class F2UnreadMessageMatcher : public F2MessageMatcher {
public:
    bool matchesMessage(const F2MessageHeader& header) const override { return !header.isRead(); }
    void applyToSearchParams(F2TarvoMsgBySearch& params) const override;
    std::string description() const override { return "F2UnreadMessageMatcher"; }
};

class F2AttachmentMessageMatcher : public F2MessageMatcher {
public:
    bool matchesMessage(const F2MessageHeader& header) const override;
    bool needsEvaluatingServerSearch() const override { return true; }
    std::optional<IndexTerms> indexSearchPathsByTerm() const override;
    std::string description() const override { return "F2AttachmentMessageMatcher"; }
};

// Messages about one internal ticket ("DUVO 1234567"): the type and number as whole words.
class F2InternalTicketMessageMatcher : public F2MessageMatcher {
public:
    F2InternalTicketMessageMatcher(std::string type, std::string number);
    // None when the subject names no ticket.
    static std::shared_ptr<const F2InternalTicketMessageMatcher> matcherForSubject(const std::string& subject);

    const std::string& type() const { return type_; }
    const std::string& number() const { return number_; }
    bool matchesMessage(const F2MessageHeader& header) const override;
    void applyToSearchParams(F2TarvoMsgBySearch& params) const override;
    bool needsEvaluatingServerSearch() const override { return true; }
    std::optional<std::string> title() const override { return "SUBJECT: " + type_ + " " + number_; }
    std::string description() const override { return "F2InternalTicketMessageMatcher"; }

private:
    const std::string type_;
    const std::string number_;
    std::shared_ptr<platform::text::Regex> regex_;
};

// Messages of one thread: the subject without its leading "Re:"/"Fwd:" run; a subject of 80
// characters or more may have been cut by the server, so it matches by prefix.
class F2ThreadSubjectMessageMatcher : public F2MessageMatcher {
public:
    explicit F2ThreadSubjectMessageMatcher(const std::string& subject);
    static std::shared_ptr<const F2ThreadSubjectMessageMatcher> matcherForSubject(const std::string& subject) {
        return std::make_shared<F2ThreadSubjectMessageMatcher>(subject);
    }
    static std::string strippedSubject(const std::string& subject);

    const std::string& original() const { return original_; }
    bool truncated() const { return truncated_; }
    bool matchesMessage(const F2MessageHeader& header) const override;
    void applyToSearchParams(F2TarvoMsgBySearch& params) const override;
    bool needsEvaluatingServerSearch() const override { return true; }
    std::optional<std::string> title() const override { return "SUBJECT: " + original_; }
    // The subject is the user's text: the length only.
    std::string description() const override;

private:
    std::string original_;
    bool truncated_ = false;
};

// Messages of a mailbox whose content is not on the device and whose fetch has not failed.
class F2MessageLacksContentMatcher : public F2MessageMatcher {
public:
    explicit F2MessageLacksContentMatcher(std::shared_ptr<F2MessageMailboxTarvoQ> queue) : queue_(std::move(queue)) {}
    bool unreadOnly = false;
    bool matchesMessage(const F2MessageHeader& header) const override;
    bool needsEvaluatingServerSearch() const override { return true; }
    std::string description() const override { return "F2MessageLacksContentMatcher"; }

private:
    std::shared_ptr<F2MessageMailboxTarvoQ> queue_;
};
