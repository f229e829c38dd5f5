/*
 * Checks how message filters, subject matchers, search phrases and list updates behave, using
 * messages, folders and tags built in memory. Small helpers turn a few strings into a header,
 * folder or inbox filter, and each test passes these through the real classes and compares the
 * result. The matchers are tested alone first, then inside a filter, where the evaluation stage
 * decides which conditions are checked on the device and which are left to the index or server.
 * Filters come from a fresh call each time, so a test can change one without affecting another.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "src/mail/Message/Model/F2MessageFolder.h"
#include "src/mail/Message/Model/F2TarvoMsgFolderIds.h"
#include "src/mail/lists/F2MessageFilter.h"
#include "src/mail/lists/F2MessageFolderList.h"
#include "src/mail/lists/F2VirtualListUpdates.h"
#include "MailListsTestSupport.h"

namespace {

using mail_lists_test::kOwner;
// Long enough that searching it takes an expression past its work limit.
constexpr std::size_t kRunawayLength = 4'000'000;

// Builds a message through the JSON parser. The sender fields are fixed, and some search cases
// depend on them: "lindq" and "anna" hit the sender, not the subject. Changing them changes those
// results.
F2MessageHeader::Ptr header(const std::string& subject, const std::string& mailbox = "INBOX", std::vector<std::string> flags = {},
                            std::vector<std::string> tags = {}, std::int32_t owner = kOwner) {
    Json::Value json(Json::objectValue);
    json["subject"] = subject;
    json["timestamp"] = 1700000000;
    json["personageUuid"] = 1001;
    json["personageLastName"] = "Lindqvist";
    json["personageEmail"] = "anna@bank.example";
    // The key is created by the first append, so an empty list leaves "flags" out of the JSON
    // altogether, and the same goes for "tags". A plain header therefore also covers parsing
    // without these keys.
    for (const auto& f : flags) json["flags"].append(f);
    for (const auto& t : tags) json["tags"].append(t);
    return F2MessageHeader::fromJSONObject(json, F2MessageIndexPath("m1", mailbox, owner));
}

F2MessageFolder::Ptr mailbox(const std::string& id) {
    return F2MessageFolder::mailboxWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(id, kOwner));
}

// All tags made here share one display name, so tests tell them apart by id only.
F2MessageFolder::Ptr tag(const std::string& id) {
    Json::Value json(Json::objectValue);
    json["name"] = "Deals";
    return F2MessageFolder::tagWithIdPath(F2MessageFolderIdPath::folderIdPathForFolderId(id, kOwner), json);
}

// Returns a new filter on each call, with owner and folder both set. Tests that need one of these
// missing start from F2MessageFilter::filter() instead.
F2MessageFilter::Ptr inboxFilter() {
    auto filter = F2MessageFilter::filter();
    filter->setOwner(kOwner);
    filter->setFolder(mailbox("INBOX"));
    return filter;
}

TEST(MessageSearchTest, PhraseTermsAndParameters) {
    // The comma and the space after it form one break, so this gives three terms with no empty one
    // in between.
    EXPECT_EQ(F2MessageSearchPhrase("rates, swap curve").regularExpressions().size(), 3u);
    // A repeated word yields a single expression: "bond--bond" splits into two equal terms and one
    // remains.
    EXPECT_EQ(F2MessageSearchPhrase("bond--bond").regularExpressions().size(), 1u);
    EXPECT_TRUE(F2MessageSearchPhrase("").regularExpressions().empty());
    EXPECT_TRUE(F2MessageSearchPhrase(" ,.- ").regularExpressions().empty());
    // Every mark splits, letters of any script do not.
    EXPECT_EQ(F2MessageSearchPhrase::termsOfKeywords("a.*b (c) «øre» 東京"), (std::vector<std::string>{"a", "b", "c", "øre", "東京"}));

    F2TarvoMsgBySearch params;
    params.setOwner(kOwner);
    params.setStarredMessagesOnly(true);
    params.setRecipientOrSenderUuid(1001);
    params.setExcludeIncomingExceptByTag({"00000007"});
    // Switching the option off removes its key instead of storing false, which is why the next
    // check asks for membership and not for a value.
    params.setStarredMessagesOnly(false);
    EXPECT_FALSE(params.json().isMember("starredMessagesOnly"));
    // A single id is sent as an array, so it is read back at index 0.
    EXPECT_EQ(params.json()["recipientOrSenderUuid"][0].asInt(), 1001);
    EXPECT_EQ(params.excludeIncomingExceptByTag(), std::vector<std::string>{"00000007"});
}

TEST(MessageMatcherTest, ThreadSubjects) {
    // Reply and forward prefixes are removed repeatedly, in either case and with or without a
    // following space: "Re: ", then "Fwd: ", then "RE:".
    EXPECT_EQ(F2ThreadSubjectMessageMatcher::strippedSubject("Re: Fwd: RE:Quarterly numbers"), "Quarterly numbers");
    // At most one space goes with the prefix. Of the two spaces here the second stays and is part
    // of the subject.
    EXPECT_EQ(F2ThreadSubjectMessageMatcher::strippedSubject("Re:  Quarterly"), " Quarterly");
    EXPECT_EQ(F2ThreadSubjectMessageMatcher::strippedSubject("Fw: x"), "Fw: x");
    // The prefixes ignore case but the subject itself does not, so "Quarterly" and "quarterly" are
    // different threads.
    EXPECT_FALSE(F2ThreadSubjectMessageMatcher("Quarterly").matchesMessage(*header("quarterly")));
    EXPECT_TRUE(F2ThreadSubjectMessageMatcher("Re: Quarterly").matchesMessage(*header("FWD: Quarterly")));

    const std::string long80(80, 'q');
    // The limit is 80 characters: a subject that reaches it may have been cut and is treated as
    // such, while 79 characters count as whole.
    EXPECT_TRUE(F2ThreadSubjectMessageMatcher(long80).truncated());
    EXPECT_FALSE(F2ThreadSubjectMessageMatcher(std::string(79, 'q')).truncated());
    // Characters count, not bytes: 79 "é" take 158 bytes and are whole.
    std::string accents;
    for (int i = 0; i < 79; ++i) accents += "\u00e9";
    EXPECT_FALSE(F2ThreadSubjectMessageMatcher(accents).truncated());
    EXPECT_TRUE(F2ThreadSubjectMessageMatcher(accents + "\u00e9").truncated());
    // A cut subject matches the longer one it begins, both ways; two whole ones only when equal,
    // and a whole one shorter than a cut one it begins is another thread.
    EXPECT_FALSE(F2ThreadSubjectMessageMatcher(long80).matchesMessage(*header("qqq")));
    EXPECT_TRUE(F2ThreadSubjectMessageMatcher(long80).matchesMessage(*header(long80 + " and more")));
    // The header loses "Re: " and is left with exactly 80 characters, so it counts as cut, and it
    // begins the matcher's longer subject.
    EXPECT_TRUE(F2ThreadSubjectMessageMatcher(long80 + " and more").matchesMessage(*header("Re: " + long80)));
    EXPECT_FALSE(F2ThreadSubjectMessageMatcher("Rates").matchesMessage(*header("Rates up")));
    // A subject with nothing left after stripping matches no message, not even an identical one;
    // otherwise all blank replies would fall into one thread.
    EXPECT_FALSE(F2ThreadSubjectMessageMatcher("Re:").matchesMessage(*header("Re:")));

    F2TarvoMsgBySearch params;
    // The server is asked for the stripped subject, so replies are not searched for by their
    // prefix.
    F2ThreadSubjectMessageMatcher("Re: Rates").applyToSearchParams(params);
    EXPECT_EQ(params.keywords(), "Rates");
}

TEST(MessageMatcherTest, InternalTickets) {
    const auto ticket = F2InternalTicketMessageMatcher::matcherForSubject("DUVO 1234567 crash");
    // An assertion, not an expectation, because the following lines dereference the pointer.
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->type(), "DUVO");
    EXPECT_EQ(ticket->number(), "1234567");
    EXPECT_EQ(ticket->title(), "SUBJECT: DUVO 1234567");
    // Any prefix and the rest of the subject are ignored, and a run of spaces between code and
    // number counts as one.
    EXPECT_TRUE(ticket->matchesMessage(*header("Re: DUVO   1234567 fixed")));
    // The number has to end where the ticket's does: 12345678 begins with 1234567 but is another
    // ticket.
    EXPECT_FALSE(ticket->matchesMessage(*header("DUVO 12345678")));
    EXPECT_FALSE(ticket->matchesMessage(*header("duvo 1234567")));
    // Five digits are too few for a ticket, so the factory returns null. The general factory on
    // the next line then falls back to comparing thread subjects.
    EXPECT_FALSE(F2InternalTicketMessageMatcher::matcherForSubject("DUVO 12345"));
    EXPECT_TRUE(dynamic_cast<const F2ThreadSubjectMessageMatcher*>(F2MessageMatcher::matcherForSimilarSubject("DUVO 12345").get()));

    F2TarvoMsgBySearch params;
    params.setKeywords("budget");
    // The ticket is added after keywords already present, separated by a space. With none present,
    // as in the second case, no leading space appears.
    ticket->applyToSearchParams(params);
    EXPECT_EQ(params.keywords(), "budget DUVO 1234567");
    F2TarvoMsgBySearch fresh;
    ticket->applyToSearchParams(fresh);
    EXPECT_EQ(fresh.keywords(), "DUVO 1234567");
}

TEST(MessageMatcherTest, SharedMatchersAndListFilter) {
    // The base class has no rule of its own and throws, so a subclass that forgets to override
    // matching is noticed instead of silently accepting or rejecting.
    EXPECT_THROW(F2MessageMatcher().matchesMessage(*header("x")), std::logic_error);
    const auto starred = header("x", "INBOX", {"STARRED", "ATTACHMENT"});
    // A replied message counts as read even without a READ flag.
    const auto read = header("x", "INBOX", {"REPLIED"});
    EXPECT_TRUE(F2MessageMatcher::matcherForStarredMessages()->matchesMessage(*starred));
    EXPECT_TRUE(F2MessageMatcher::matcherForAttachmentMessages()->matchesMessage(*starred));
    EXPECT_TRUE(F2MessageMatcher::matcherForReadMessages()->matchesMessage(*read));
    EXPECT_FALSE(F2MessageMatcher::matcherForUnreadMessages()->matchesMessage(*read));

    // Each segment of the filter bar: its value, its shared matcher, and what that asks of the
    // server after the opposite choice was applied (a key left behind shows).
    struct Segment {
        int value;
        // Where set, `before` is applied to the same parameters first. For segment 2 it leaves
        // excludeRead behind, which the read matcher must remove while adding excludeUnread.
        F2MessageMatcher::Ptr matcher, before;
        const char* json;
    };
    const auto readOnes = F2MessageMatcher::matcherForReadMessages();
    const auto unreadOnes = F2MessageMatcher::matcherForUnreadMessages();
    auto filter = inboxFilter();
    for (const Segment& c : {Segment{1, F2MessageMatcher::matcherForStarredMessages(), nullptr, R"({"starredMessagesOnly":true})"},
                             Segment{2, readOnes, unreadOnes, R"({"excludeUnread":true})"},
                             Segment{3, unreadOnes, readOnes, R"({"excludeRead":true})"},
                             Segment{4, F2MessageMatcher::matcherForAttachmentMessages(), nullptr, "{}"}}) {
        filter->setMessageListFilter(c.value);
        // Compares pointers: the filter must hold the shared matcher itself, since
        // messageListFilter() has to map it back to its segment value.
        EXPECT_EQ(filter->matcher(), c.matcher) << c.value;
        EXPECT_EQ(filter->messageListFilter(), c.value);
        F2TarvoMsgBySearch params;
        if (c.before) c.before->applyToSearchParams(params);
        c.matcher->applyToSearchParams(params);
        Json::Value expected;
        Json::Reader().parse(c.json, expected);
        // The whole object is compared, so an extra key fails too. Attachments add no key at all,
        // which is why that condition must still be checked on the device after a server search.
        EXPECT_EQ(params.json(), expected) << c.value;
    }
    // A value outside the four segments clears the matcher left by the last loop pass.
    filter->setMessageListFilter(7);
    EXPECT_FALSE(filter->matcher());
    // A matcher that belongs to no segment reads back as 0, so 0 does not imply that no matcher is
    // set.
    filter->setMatcher(F2ThreadSubjectMessageMatcher::matcherForSubject("x"));
    EXPECT_EQ(filter->messageListFilter(), 0);
}

TEST(MessageFilterTest, SupportAndSearchModes) {
    struct Case {
        const char* mailbox;
        bool filter, retract, edit, search;
    };
    // Stars are expected wherever filtering is, so both checks share the `filter` column.
    for (const Case& c : {Case{"INBOX", true, false, true, true}, Case{"OUTBOX", false, true, true, true},
                          Case{"LOCAL_UNSENT", false, false, false, false}, Case{"LOCAL_DRAFT", false, false, true, false}}) {
        auto filter = F2MessageFilter::filter();
        filter->setFolder(mailbox(c.mailbox));
        EXPECT_EQ(filter->supportsFilter(), c.filter) << c.mailbox;
        EXPECT_EQ(filter->supportsStar(), c.filter) << c.mailbox;
        EXPECT_EQ(filter->supportsRetract(), c.retract) << c.mailbox;
        EXPECT_EQ(filter->supportsEdit(), c.edit) << c.mailbox;
        EXPECT_EQ(filter->supportsSearch(), c.search) << c.mailbox;
    }
    auto filter = inboxFilter();
    // Even a blank person turns searching off: having one set is what counts, not its contents.
    filter->setPersonage(F2TarvoMsgPersonage());
    EXPECT_FALSE(filter->supportsSearch());
    auto similar = inboxFilter();
    similar->setSimilarSubject("Rates");
    EXPECT_FALSE(similar->supportsSearch());
    const auto matcher = similar->similarSubjectMatcher();
    similar->setSimilarSubject("Rates");
    EXPECT_EQ(similar->similarSubjectMatcher(), matcher) << "the same text keeps its matcher";

    // The folder notifications a list screen takes: its owner's, of its folder's mailbox.
    struct Concern {
        F2MessageFolder::Ptr folder;
        F2MessageFolderIdPath path;
        bool concerns;
    };
    // For a tag, notifications are taken from INBOX, where its messages are looked for, and not
    // from a path made of the tag's own id. The owner must match as well.
    for (const Concern& c : {Concern{mailbox("INBOX"), {"INBOX", kOwner}, true}, Concern{mailbox("INBOX"), {"INBOX", kOwner + 1}, false},
                             Concern{mailbox("INBOX"), {"OUTBOX", kOwner}, false}, Concern{tag("00000007"), {"INBOX", kOwner}, true},
                             Concern{tag("00000007"), {"00000007", kOwner}, false}}) {
        auto one = F2MessageFilter::filter();
        one->setOwner(kOwner);
        one->setFolder(c.folder);
        EXPECT_EQ(one->concernsMailboxAtIdPath(c.path), c.concerns) << c.folder->folderId() << " " << c.path.description();
    }

    auto search = inboxFilter();
    EXPECT_EQ(search->searchMode(), 0u);
    search->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords("rates"));
    EXPECT_EQ(search->searchMode(), 2u);
    // The policy alone changes the mode from 2 to 1 while the phrase stays. Without a phrase the
    // mode was 0.
    search->setSearchPolicy(F2MessageSearchPolicy::policyForQuickSearch(true));
    EXPECT_EQ(search->searchMode(), 1u);
    // The log form never carries the words.
    EXPECT_EQ(search->description().find("rates"), std::string::npos);
}

TEST(MessageFilterTest, CopiesKeepBothFolderForms) {
    auto onlyFolders = F2MessageFilter::filter();
    // A filter can be given one folder or a list, and readers may ask for either form. With only a
    // list set, the copy's folder() is the first entry; with only a folder set, folders() has that
    // one entry.
    onlyFolders->setFolders(std::vector<F2MessageFolder::Ptr>{tag("00000007"), tag("00000008")});
    EXPECT_EQ(onlyFolders->copy()->folder()->folderId(), "00000007");
    auto onlyFolder = inboxFilter();
    ASSERT_EQ(onlyFolder->copy()->folders().size(), 1u);
    EXPECT_EQ(onlyFolder->copy()->folders()[0]->folderId(), "INBOX");

    // The folder-list filter: a fresh default for the owner until one is set; a copy keeps it.
    onlyFolder->setOwner(1001);
    const auto defaultFilter = onlyFolder->folderFilter();
    ASSERT_TRUE(defaultFilter);
    EXPECT_EQ(defaultFilter->owner, 1001);
    // Until a filter is set, each call builds a new default, so changes made to a returned one are
    // lost. `defaultFilter` is still held here, so the two addresses cannot coincide.
    EXPECT_NE(onlyFolder->folderFilter(), defaultFilter);
    // The copy stores the default it read: one object on every call, its owner kept.
    const auto copied = onlyFolder->copy();
    EXPECT_EQ(copied->folderFilter(), copied->folderFilter());
    // Changing the owner afterwards does not touch the stored folder filter, which still equals
    // the default made for 1001. The next line compares contents, not pointers.
    copied->setOwner(1002);
    EXPECT_EQ(*copied->folderFilter(), *defaultFilter);
    auto withCategories = F2MessageFolderFilter::filter();
    withCategories->owner = 1001;
    withCategories->includeCategories = true;
    onlyFolder->setFolderFilter(withCategories);
    EXPECT_EQ(onlyFolder->folderFilter(), withCategories);
    EXPECT_TRUE(onlyFolder->copy()->folderFilter()->includeCategories);

    auto filter = inboxFilter();
    Json::Value person(Json::objectValue);
    person["uuid"] = 1001;
    filter->setPersonage(F2TarvoMsgPersonage(person));
    filter->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords("rates"));
    filter->setMatcher(F2MessageMatcher::matcherForStarredMessages());

    // Moving to another mailbox keeps the person but drops the phrase and the matcher, which
    // belonged to the list being left.
    const auto sameMailbox = filter->filterForSameMailboxId("OUTBOX");
    EXPECT_EQ(sameMailbox->folder()->mailboxId(), "OUTBOX");
    EXPECT_TRUE(sameMailbox->personage());
    EXPECT_FALSE(sameMailbox->searchPhrase());
    EXPECT_FALSE(sameMailbox->matcher());

    // A similar-subject list starts clean: person and phrase go, the given folders replace the old
    // ones, and the subject is stored without its "Re: ". The copy has to carry that matcher
    // along.
    const auto similar = filter->filterForSimilarSubject("Re: Rates", {tag("00000007")});
    EXPECT_FALSE(similar->personage());
    EXPECT_FALSE(similar->searchPhrase());
    EXPECT_EQ(similar->folder()->folderId(), "00000007");
    ASSERT_TRUE(similar->similarSubjectMatcher());
    EXPECT_EQ(similar->copy()->similarSubjectMatcher()->title(), "SUBJECT: Rates");

    const auto sameFolders = filter->filterForSameFolders();
    EXPECT_TRUE(sameFolders->personage());
    EXPECT_FALSE(sameFolders->searchPhrase());
    EXPECT_FALSE(sameFolders->matcher());
}

TEST(MessageFilterTest, EvaluationStages) {
    auto outbox = F2MessageFilter::filter();
    outbox->setOwner(kOwner);
    outbox->setFolders(std::vector<F2MessageFolder::Ptr>{mailbox("OUTBOX"), tag("00000007")});
    const auto inboxTagged = header("x", "INBOX", {}, {"00000007"});
    // The message lies in INBOX and carries the tag that is second in the list. The base stage
    // rejects it, while the folders stage accepts it through the tag.
    EXPECT_FALSE(outbox->evaluateMessage(*inboxTagged, F2MessageFilterEvaluateBase));
    EXPECT_TRUE(outbox->evaluateMessage(*inboxTagged, F2MessageFilterEvaluateFolders));
    EXPECT_FALSE(outbox->evaluateMessage(*header("x", "INBOX"), F2MessageFilterEvaluateFolders));
    // With neither owner nor folder set, a filter accepts nothing, rather than everything.
    EXPECT_FALSE(F2MessageFilter::filter()->evaluateMessage(*header("x"), F2MessageFilterEvaluateBase));
    EXPECT_FALSE(inboxFilter()->evaluateMessage(*header("x", "INBOX", {}, {}, 2001), F2MessageFilterEvaluateBase));

    struct Case {
        const char* keywords;
        const char* subject;
        bool accepted;
    };
    // A term must start a word, in any case, and every term must be found in the subject or the
    // sender. So "port" finds "Portfolio" but not "Report", and "port smith" fails on its second
    // term. "r.tes" becomes "r" and "tes", and "tes" starts no word in "rates". "--" has no terms
    // and so excludes nothing.
    for (const Case& c : {Case{"port", "Portfolio review", true}, Case{"port", "Report", false}, Case{"PORT", "portfolio", true},
                          Case{"port lindq", "Portfolio", true}, Case{"port smith", "Portfolio", false}, Case{"--", "Report", true},
                          Case{"anna", "x", true}, Case{"«rates»", "«Rates» up", true}, Case{"r.tes", "rates", false},
                          Case{"14", "Yield at 3.14", false}, Case{"øre", "Kroner og Øre", true}}) {
        auto filter = inboxFilter();
        filter->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords(c.keywords));
        EXPECT_EQ(filter->evaluateMessage(*header(c.subject), F2MessageFilterEvaluateBase), c.accepted) << c.keywords << " / " << c.subject;
    }

    // The person: the server search filters people with an address or user id, not by name only.
    const auto other = header("x");
    Json::Value byEmail(Json::objectValue);
    byEmail["email"] = "someone@else.example";
    Json::Value byName(Json::objectValue);
    byName["displayAs"] = "Someone Else";
    auto filter = inboxFilter();
    // The address differs from the sender's, so the device list rejects the message. After a
    // server search it is accepted, because the server has already applied the address.
    filter->setPersonage(F2TarvoMsgPersonage(byEmail));
    EXPECT_FALSE(filter->evaluateMessage(*other, F2MessageFilterEvaluateDeviceList));
    EXPECT_TRUE(filter->evaluateMessage(*other, F2MessageFilterEvaluateServerSearch));
    EXPECT_FALSE(filter->needsEvaluatingServerSearch());
    // A name alone is not something the server filters by, so the same message is now rejected on
    // the device, and needsEvaluatingServerSearch() tells callers that this pass is required.
    filter->setPersonage(F2TarvoMsgPersonage(byName));
    EXPECT_FALSE(filter->evaluateMessage(*other, F2MessageFilterEvaluateServerSearch));
    EXPECT_TRUE(filter->needsEvaluatingServerSearch());

    // The matcher: skipped where the index or the server already applied it.
    auto starred = inboxFilter();
    starred->setMatcher(F2MessageMatcher::matcherForStarredMessages());
    const auto plain = header("x");
    EXPECT_FALSE(starred->evaluateMessage(*plain, F2MessageFilterEvaluateMatcher));
    EXPECT_TRUE(starred->evaluateMessage(*plain, F2MessageFilterEvaluateDeviceSearch));
    EXPECT_TRUE(starred->evaluateMessage(*plain, F2MessageFilterEvaluateServerSearch));
    // The base stage does not look at the matcher, so acceptance here says nothing about the star.
    EXPECT_TRUE(starred->evaluateMessage(*plain, F2MessageFilterEvaluateBase));
    auto unread = inboxFilter();
    unread->setMatcher(F2MessageMatcher::matcherForUnreadMessages());
    // Unlike the star, the unread condition is still checked after a device search.
    EXPECT_FALSE(unread->evaluateMessage(*header("x", "INBOX", {"READ"}), F2MessageFilterEvaluateDeviceSearch));
    auto attachment = inboxFilter();
    attachment->setMatcher(F2MessageMatcher::matcherForAttachmentMessages());
    // Checked after a server search, since the attachment matcher puts nothing into the search
    // parameters.
    EXPECT_FALSE(attachment->evaluateMessage(*plain, F2MessageFilterEvaluateServerSearch));
}

// Server texts are searched under a work limit: a subject an expression cannot get through within
// it is no match (the query goes on), while the same words still find an ordinary subject.
TEST(MessageFilterTest, ASubjectSearchOverItsWorkLimitIsNoMatch) {
    const std::string runaway(kRunawayLength, 'b');
    auto phrase = inboxFilter();
    phrase->setSearchPhrase(F2MessageSearchPhrase::phraseWithKeywords("bz"));
    // The control for the next line: the term is found as the second word, so the later miss comes
    // from the length of the text and not from the position of "bz".
    EXPECT_TRUE(phrase->evaluateMessage(*header("b bz"), F2MessageFilterEvaluateBase));
    EXPECT_FALSE(phrase->evaluateMessage(*header(runaway + " bz"), F2MessageFilterEvaluateBase));

    const std::string tickets(kRunawayLength, 'D');
    EXPECT_TRUE(F2InternalTicketMessageMatcher::matcherForSubject("Re: DUVO 1234567"));
    // The factory gives null when the limit is hit, just as for a subject with no ticket, so
    // callers have one case to handle.
    EXPECT_FALSE(F2InternalTicketMessageMatcher::matcherForSubject(tickets + " DUVO 1234567"));
    const auto ticket = F2InternalTicketMessageMatcher::matcherForSubject("DUVO 1234567");
    ASSERT_TRUE(ticket);
    EXPECT_TRUE(ticket->matchesMessage(*header("Fwd: DUVO 1234567")));
    EXPECT_FALSE(ticket->matchesMessage(*header(tickets + " DUVO 1234567")));
}

TEST(VirtualListUpdatesTest, EmptinessAndDescription) {
    F2VirtualListUpdates updates;
    EXPECT_TRUE(updates.isEmpty());
    // An offset alone, even a negative one, makes the updates count as non-empty.
    updates.offset = -3;
    EXPECT_FALSE(updates.isEmpty());
    // Consecutive indexes are printed as a range, so 1, 2, 3 and 7 become "1-3,7".
    updates.indexSetToReload = {1, 2, 3, 7};
    EXPECT_EQ(updates.description(), "reload:[1-3,7] delete:[] insert:[] offset:-3");
    // A new object is needed because the first is already non-empty; here the move is the only
    // content.
    F2VirtualListUpdates moved;
    moved.moves.push_back({1, 4});
    EXPECT_FALSE(moved.isEmpty());
}

}  // namespace
