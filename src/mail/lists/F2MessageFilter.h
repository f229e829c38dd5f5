#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2MessageQuery.h"
#include "src/mail/Message/Model/F2TarvoMsgPersonage.h"
#include "src/mail/lists/F2MessageMatcher.h"
#include "src/mail/lists/F2MessageSearch.h"

struct F2MessageFolderFilter;

// Which stages of the evaluation run (see evaluateMessage).
enum F2MessageFilterEvaluation : unsigned {
    F2MessageFilterEvaluateBase = 0,          // owner and mailbox, person, similar subject, search phrase
    F2MessageFilterEvaluateFolders = 1,       // folder membership only
    F2MessageFilterEvaluateMatcher = 2,       // the matcher only
    F2MessageFilterEvaluateDeviceList = 3,    // results of a mailbox's own listing
    F2MessageFilterEvaluateDeviceSearch = 4,  // results of a mailbox's index search
    F2MessageFilterEvaluateServerSearch = 5,  // results of a server search
};

// One message list: whose mailbox, which folder or folders, and what narrows it (a matcher, a
// person, a similar subject, a search phrase with its policy). Made and changed on the main
// thread; the mailbox queries read a copy from their own threads.
class F2MessageFilter : public F2MessageQueryFilter {
public:
    using Ptr = std::shared_ptr<F2MessageFilter>;
    using ConstPtr = std::shared_ptr<const F2MessageFilter>;

    // A filter under the server search policy, nothing else set.
    static Ptr filter();
    F2MessageFilter();
    // Through the getters: the copy stores both `folder` and `folders` as this filter answers them.
    F2MessageFilter(const F2MessageFilter& other);
    F2MessageFilter& operator=(const F2MessageFilter&) = delete;
    Ptr copy() const { return std::make_shared<F2MessageFilter>(*this); }

    std::int32_t owner() const { return owner_; }
    void setOwner(std::int32_t owner) { owner_ = owner; }
    bool avoidBackfill() const { return avoidBackfill_; }
    void setAvoidBackfill(bool v) { avoidBackfill_ = v; }
    // The stored folder, else the first of `folders`, else none.
    F2MessageFolder::Ptr folder() const override;
    void setFolder(F2MessageFolder::Ptr folder) { folder_ = std::move(folder); }
    // The stored folders, else the one stored folder, else none (empty).
    std::vector<F2MessageFolder::Ptr> folders() const;
    void setFolders(std::optional<std::vector<F2MessageFolder::Ptr>> folders) { folders_ = std::move(folders); }
    // The folder-list filter that goes with this list: the stored one, else a new default one for
    // this owner (not stored: each such call gives a fresh object).
    std::shared_ptr<F2MessageFolderFilter> folderFilter() const;
    void setFolderFilter(std::shared_ptr<F2MessageFolderFilter> filter) { folderFilter_ = std::move(filter); }
    const F2MessageMatcher::Ptr& matcher() const { return matcher_; }
    void setMatcher(F2MessageMatcher::Ptr matcher) { matcher_ = std::move(matcher); }
    const std::optional<F2TarvoMsgPersonage>& personage() const { return personage_; }
    void setPersonage(std::optional<F2TarvoMsgPersonage> personage) { personage_ = std::move(personage); }
    const std::optional<std::string>& similarSubject() const { return similarSubject_; }
    // Also makes the similar-subject matcher (none for no subject); the same text changes nothing.
    void setSimilarSubject(std::optional<std::string> subject);
    const F2MessageMatcher::Ptr& similarSubjectMatcher() const { return similarSubjectMatcher_; }
    const F2MessageSearchPhrase::Ptr& searchPhrase() const { return searchPhrase_; }
    void setSearchPhrase(F2MessageSearchPhrase::Ptr phrase) { searchPhrase_ = std::move(phrase); }
    const F2MessageSearchPolicy::Ptr& searchPolicy() const { return searchPolicy_; }
    void setSearchPolicy(F2MessageSearchPolicy::Ptr policy) { searchPolicy_ = std::move(policy); }

    bool concernsMailboxAtIdPath(const F2MessageFolderIdPath& path) const;
    bool supportsFilter() const;
    bool supportsStar() const { return supportsFilter(); }
    bool supportsRetract() const;
    bool supportsEdit() const;
    bool supportsSearch() const;
    // 0 no search, 1 on the device, 2 on the server too.
    unsigned searchMode() const;
    // 1 starred, 2 read, 3 unread, 4 with attachment (the shared matchers), else 0. Setting a
    // value outside 1…4 clears the matcher.
    int messageListFilter() const;
    void setMessageListFilter(int value);

    // Whether the header belongs to the list, for the stages of `options` (F2MessageFilterEvaluation).
    bool evaluateMessage(const F2MessageHeader& header, int options) const override;
    bool needsEvaluatingServerSearch() const;

    // Derived filters (each starts from a copy).
    Ptr filterForSameMailboxId(const std::string& mailboxId) const;
    Ptr filterForSimilarSubject(const std::string& subject, std::vector<F2MessageFolder::Ptr> folders) const;
    Ptr filterForSameFolders() const;

    // Owner, folder ids and which conditions are set; never the person, subject or words.
    std::string description() const;

    // F2MessageQueryFilter
    std::string keywords() const override { return searchPhrase_ ? searchPhrase_->keywords() : std::string(); }
    std::optional<IndexTerms> indexSearchPathsByTerm() const override;

private:
    std::int32_t owner_ = 0;
    bool avoidBackfill_ = false;
    F2MessageFolder::Ptr folder_;
    std::optional<std::vector<F2MessageFolder::Ptr>> folders_;
    std::shared_ptr<F2MessageFolderFilter> folderFilter_;
    F2MessageMatcher::Ptr matcher_;
    std::optional<F2TarvoMsgPersonage> personage_;
    std::optional<std::string> similarSubject_;
    F2MessageMatcher::Ptr similarSubjectMatcher_;
    F2MessageSearchPhrase::Ptr searchPhrase_;
    F2MessageSearchPolicy::Ptr searchPolicy_;
};
