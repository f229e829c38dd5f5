/*
 * Describes one message list and decides whether a header belongs to it. The stored folders and
 * conditions are the shared state: `evaluateMessage` runs the checks its option selects, one after
 * another, and stops at the first that fails. What the list supports follows mainly from the
 * mailbox id of its first folder. Derived filters are copies with some conditions cleared or
 * replaced, so the filter they come from keeps its own.
 */
#include "src/mail/lists/F2MessageFilter.h"

#include <algorithm>

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/lists/F2MessageFolderList.h"

namespace {

std::string mailboxIdOf(const F2MessageFolder::Ptr& folder) { return folder ? folder->mailboxId() : std::string(); }

// A person the server search cannot filter: no e-mail and no user id.
bool personKnownOnlyByName(const std::optional<F2TarvoMsgPersonage>& person) {
    // A missing e-mail counts like an empty one, and no person at all gives false.
    return person && person->email().value_or("").empty() && person->uuid() == 0;
}

// A search that runs over its work limit finds nothing; logged by the message and the text's length.
bool phraseFinds(const platform::text::Regex& expression, const std::string& text, const F2MessageHeader& header, const char* member) {
    try {
        return expression.firstMatch(text).has_value();
    } catch (const platform::text::RegexError& error) {
        KXLOG_WARN(KXConsoleCategory::MESSAGE, "F2MessageFilter evaluateMessage %s %s length:%zu no match: %s",
                   header.indexPath().description().c_str(), member, text.size(), error.code().c_str());
        return false;
    }
}

const char* const kPhraseMembers[] = {"subject", "personageFirstName", "personageLastName", "personageFirmName", "personageEmail",
                                      "personageEmailDisplayName"};

}  // namespace

F2MessageFilter::Ptr F2MessageFilter::filter() { return std::make_shared<F2MessageFilter>(); }

F2MessageFilter::F2MessageFilter() : searchPolicy_(F2MessageSearchPolicy::policyForQuickSearch(false)) {}

// Because `folderFilter()` makes a default when none is stored, the copy ends up with a stored one
// for the owner at this moment; a later `setOwner` on the copy does not reach into it.
F2MessageFilter::F2MessageFilter(const F2MessageFilter& other)
    : F2MessageQueryFilter(),
      owner_(other.owner_),
      avoidBackfill_(other.avoidBackfill_),
      folder_(other.folder()),
      folderFilter_(other.folderFilter()),
      matcher_(other.matcher_),
      personage_(other.personage_),
      searchPhrase_(other.searchPhrase_),
      searchPolicy_(other.searchPolicy_) {
    if (auto folders = other.folders(); !folders.empty()) folders_ = std::move(folders);
    // Goes through the setter so that the copy gets its matcher along with the text. The member is
    // still unset here, so a given text passes the setter's equality test.
    setSimilarSubject(other.similarSubject_);
}

F2MessageFolder::Ptr F2MessageFilter::folder() const {
    if (folder_) return folder_;
    if (folders_ && !folders_->empty()) return folders_->front();
    return nullptr;
}

std::vector<F2MessageFolder::Ptr> F2MessageFilter::folders() const {
    if (folders_) return *folders_;
    if (folder_) return {folder_};
    return {};
}

void F2MessageFilter::setSimilarSubject(std::optional<std::string> subject) {
    if (subject == similarSubject_) return;
    similarSubject_ = std::move(subject);
    similarSubjectMatcher_ = similarSubject_ ? F2MessageMatcher::matcherForSimilarSubject(*similarSubject_) : nullptr;
}

std::shared_ptr<F2MessageFolderFilter> F2MessageFilter::folderFilter() const {
    if (folderFilter_) return folderFilter_;
    auto made = F2MessageFolderFilter::filter();
    made->owner = owner_;
    return made;
}

bool F2MessageFilter::concernsMailboxAtIdPath(const F2MessageFolderIdPath& path) const {
    // Of several folders just the first is compared, and by its mailbox id rather than its folder
    // id.
    return path.owner == owner_ && path.folderId == mailboxIdOf(folder());
}

bool F2MessageFilter::supportsFilter() const { return mailboxIdOf(folder()) == kF2TarvoMsgFolderIdAllIncoming; }

bool F2MessageFilter::supportsRetract() const { return mailboxIdOf(folder()) == kF2TarvoMsgFolderIdOutbox; }

bool F2MessageFilter::supportsEdit() const { return mailboxIdOf(folder()) != kF2TarvoMsgFolderIdUnsent; }

bool F2MessageFilter::supportsSearch() const {
    // A list narrowed to a person or a similar subject offers no search; an empty similar subject
    // counts as none.
    if (personage_ || !similarSubject_.value_or("").empty()) return false;
    const std::string mailbox = mailboxIdOf(folder());
    return mailbox == kF2TarvoMsgFolderIdAllIncoming || mailbox == kF2TarvoMsgFolderIdOutbox;
}

unsigned F2MessageFilter::searchMode() const {
    if (keywords().empty()) return 0;
    // Reached with keywords set. A missing policy counts as a quick search and gives 1.
    return searchPolicy_ && searchPolicy_->source() != F2MessageSearchSourceQuick ? 2 : 1;
}

int F2MessageFilter::messageListFilter() const {
    if (!matcher_) return 0;
    // These tests compare pointers, so a matcher with the same rule but another object answers 0.
    if (matcher_ == F2MessageMatcher::matcherForStarredMessages()) return 1;
    if (matcher_ == F2MessageMatcher::matcherForReadMessages()) return 2;
    if (matcher_ == F2MessageMatcher::matcherForUnreadMessages()) return 3;
    if (matcher_ == F2MessageMatcher::matcherForAttachmentMessages()) return 4;
    return 0;
}

void F2MessageFilter::setMessageListFilter(int value) {
    switch (value) {
        case 1: matcher_ = F2MessageMatcher::matcherForStarredMessages(); break;
        case 2: matcher_ = F2MessageMatcher::matcherForReadMessages(); break;
        case 3: matcher_ = F2MessageMatcher::matcherForUnreadMessages(); break;
        case 4: matcher_ = F2MessageMatcher::matcherForAttachmentMessages(); break;
        default: matcher_ = nullptr; break;
    }
}

bool F2MessageFilter::evaluateMessage(const F2MessageHeader& header, int options) const {
    const auto option = static_cast<unsigned>(options);
    // The cast turns a negative option into a large number, so this one test rejects both ends: -1
    // becomes 4294967295, which is above 5.
    if (option > F2MessageFilterEvaluateServerSearch) return false;
    if (option == F2MessageFilterEvaluateBase) {
        if (header.indexPath().owner() != owner_) return false;
        // The base check knows just the first folder; a filter without folders accepts nothing
        // here.
        const auto first = folder();
        if (!first || first->mailboxId() != header.mailboxId()) return false;
    }
    // For server results the person is tested only when known by name alone, since the server
    // search could not filter by that.
    const bool person = option == F2MessageFilterEvaluateBase || option == F2MessageFilterEvaluateDeviceList ||
                        option == F2MessageFilterEvaluateDeviceSearch ||
                        (option == F2MessageFilterEvaluateServerSearch && personKnownOnlyByName(personage_));
    if (person && personage_ && !personage_->isSameSenderOrRecipient(header.personage())) return false;
    // Runs for the base, device list, device search and server search options.
    const bool similar = option != F2MessageFilterEvaluateFolders && option != F2MessageFilterEvaluateMatcher;
    if (similar && similarSubjectMatcher_ && !similarSubjectMatcher_->matchesMessage(header)) return false;
    // A device search tests the matcher when it has no index terms of its own, as the index could
    // not apply it then. The base option does not run the matcher at all.
    const bool matcherStage = option == F2MessageFilterEvaluateMatcher || option == F2MessageFilterEvaluateDeviceList ||
                              (option == F2MessageFilterEvaluateDeviceSearch && matcher_ && !matcher_->indexSearchPathsByTerm()) ||
                              (option == F2MessageFilterEvaluateServerSearch && matcher_ && matcher_->needsEvaluatingServerSearch());
    if (matcherStage && matcher_ && !matcher_->matchesMessage(header)) return false;
    // One folder is enough, matched either as the header's mailbox or as one of its tags. Both
    // options end here, so without folders they answer false.
    if (option == F2MessageFilterEvaluateFolders || option == F2MessageFilterEvaluateDeviceList) {
        const auto& tags = header.tags();
        for (const auto& f : folders()) {
            if (!f) continue;
            if (f->folderId() == header.mailboxId() || std::find(tags.begin(), tags.end(), f->folderId()) != tags.end()) return true;
        }
        return false;
    }
    // The matcher, device search and server search options are done; the phrase is tested for the
    // base option alone.
    if (option != F2MessageFilterEvaluateBase) return true;
    if (!searchPhrase_ || searchPhrase_->keywords().empty()) return true;
    // Every word must start a word of one of the six members.
    const Json::Value& json = header.json();
    for (const auto& expression : searchPhrase_->regularExpressions()) {
        bool found = false;
        for (const char* member : kPhraseMembers) {
            const Json::Value& text = json[member];
            // A member missing from the const JSON reads as null, so it is passed over like any
            // other value that is not text.
            if (!text.isString()) continue;
            if (phraseFinds(*expression, text.asString(), header, member)) {
                found = true;
                break;
            }
        }
        // One word without a match is enough to fail. The words may match in different members:
        // one in the subject and another in the last name still pass.
        if (!found) return false;
    }
    return true;
}

bool F2MessageFilter::needsEvaluatingServerSearch() const {
    // Uses the same person and matcher conditions as the server search option in
    // `evaluateMessage`; a change to one needs the same change in the other.
    return (matcher_ && matcher_->needsEvaluatingServerSearch()) ||
           (similarSubjectMatcher_ && similarSubjectMatcher_->needsEvaluatingServerSearch()) || personKnownOnlyByName(personage_);
}

// The owner, person, search policy and folder filter carry over from the copy.
F2MessageFilter::Ptr F2MessageFilter::filterForSameMailboxId(const std::string& mailboxId) const {
    auto out = copy();
    out->folder_ = F2MessageFolder::mailboxWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(mailboxId, owner_));
    // The copy has filled this list from the old folder, and `folders()` prefers it to `folder_`;
    // left in place, the folder check would go on using the old folder.
    out->folders_.reset();
    out->searchPhrase_.reset();
    out->matcher_.reset();
    out->setSimilarSubject(std::nullopt);
    return out;
}

F2MessageFilter::Ptr F2MessageFilter::filterForSimilarSubject(const std::string& subject, std::vector<F2MessageFolder::Ptr> folders) const {
    auto out = copy();
    // With no single folder stored, `folder()` answers the first of the given ones. The old folder
    // would otherwise still decide the base check and the supported actions.
    out->folder_.reset();
    out->folders_ = std::move(folders);
    out->searchPhrase_.reset();
    out->matcher_.reset();
    out->personage_.reset();
    out->setSimilarSubject(subject);
    return out;
}

// Unlike the other derived filters, this one keeps both the person and the similar subject.
F2MessageFilter::Ptr F2MessageFilter::filterForSameFolders() const {
    auto out = copy();
    out->searchPhrase_.reset();
    out->matcher_.reset();
    return out;
}

std::optional<F2MessageQueryFilter::IndexTerms> F2MessageFilter::indexSearchPathsByTerm() const {
    // The similar subject adds no index terms; `evaluateMessage` tests it on the results instead.
    if (!matcher_) return std::nullopt;
    return matcher_->indexSearchPathsByTerm();
}

std::string F2MessageFilter::description() const {
    std::string folderIds;
    for (const auto& f : folders()) {
        if (!f) continue;
        if (!folderIds.empty()) folderIds += ",";
        folderIds += f->mailboxId() + "/" + f->folderId();
    }
    std::string out = "F2MessageFilter[owner:" + std::to_string(owner_) + " folder:" + folderIds;
    out += " matcher:" + (matcher_ ? matcher_->description() : std::string("-"));
    out += " personage:" + (personage_ ? std::to_string(personage_->uuid()) : std::string("-"));
    out += " similarSubject:" + (similarSubject_ ? std::to_string(similarSubject_->size()) + " bytes" : std::string("-"));
    out += " searchPhrase:" + (searchPhrase_ ? std::to_string(searchPhrase_->keywords().size()) + " bytes" : std::string("-"));
    return out + "]";
}
