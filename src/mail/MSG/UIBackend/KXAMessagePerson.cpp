/*
 * Wraps one correspondent's personage behind a mutex and makes such persons from a number, an
 * alias, an address or an address book entry. Several factories ask the contact handler first;
 * those that succeed end in initWithPersonage, which copies the personage. With fetchDetails the
 * person then looks itself up by uuid: lookupUserInfo sends the request, and handleLookupResponse
 * takes the reply on the main queue, where it swaps in the personage found, retries or gives up.
 * Getters, setters and display texts share personMutex_, because a reply can replace the personage
 * at any time.
 */
#include "src/mail/MSG/UIBackend/KXAMessagePerson.h"

#include <cstdio>

#include "platform/dispatch/Queue.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/mail/MSG/UIBackend/KXAMessageManager.h"
#include "src/mail/MSGManager/LookupActions.h"
#include "src/mail/MSGManager/cContact.h"
#include "src/mail/MSGManager/cContactHandler.h"
#include "src/uihelpers/core/Utility/NSStringF2EmailValidation.h"

KXAMessagePerson::KXAMessagePerson(const MSG::cPersonage& personage)
    : personage_(std::make_shared<MSG::cPersonage>(personage)) {}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::initWithPersonage(const MSG::cPersonage& personage,
                                                                      bool fetchDetails, UpdatedCallback callback,
                                                                      std::shared_ptr<KXAMessageManager> manager) {
    auto person = std::make_shared<KXAMessagePerson>(personage);
    // The callback and the manager are kept only for a lookup; without fetchDetails both are
    // dropped.
    if (fetchDetails) {
        {
            std::lock_guard lock(person->personMutex_);
            person->fetching_ = true;
            person->updatedCallback_ = std::move(callback);
            person->manager_ = manager;
        }
        // lookupUserInfo calls shared_from_this, so it can run only once make_shared has returned,
        // not from the constructor.
        person->lookupUserInfo();
    }
    return person;
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithUUID(MSG::UUID uuid, const std::string& name) {
    MSG::cPersonage p;
    p.uuid = uuid;
    p.name = name;
    return initWithPersonage(p);
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithUUID(MSG::UUID uuid, const std::string& name,
                                                                   bool fetchDetails, UpdatedCallback callback,
                                                                   std::shared_ptr<KXAMessageManager> manager) {
    MSG::cPersonage p;
    p.uuid = uuid;
    p.name = name;
    return initWithPersonage(p, fetchDetails, std::move(callback), std::move(manager));
}

// Uuid 0 names nobody and gives null. A uuid in the address book gives that entry's person at
// once, and the callback is not used. An unknown uuid gives null without a callback, since nobody
// would learn of the result; with one it gives a "Loading..." person whose lookup is under way.
std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithUUID(MSG::UUID uuid,
                                                                   const std::shared_ptr<KXAMessageManager>& manager,
                                                                   UpdatedCallback callback) {
    if (uuid == 0u) return nullptr;
    const auto contacts = manager ? manager->contactHandler() : nullptr;
    if (contacts)
        if (const auto contact = contacts->GetContactByUUID(uuid)) return personWithContact(contact, manager);
    if (!callback) return nullptr;
    return personWithUUID(uuid, "Loading...", true, std::move(callback), manager);
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithUUIDString(
    const std::string& text, const std::shared_ptr<KXAMessageManager>& manager, UpdatedCallback callback) {
    // One leading '>' is a marker and not part of the number.
    std::string digits = !text.empty() && text.front() == '>' ? text.substr(1) : text;
    // The text's integer value: leading blanks and a sign, then digits; none gives 0.
    std::size_t i = 0;
    while (i < digits.size() && (digits[i] == ' ' || digits[i] == '\t')) ++i;
    bool negative = false;
    if (i < digits.size() && (digits[i] == '-' || digits[i] == '+')) negative = digits[i++] == '-';
    std::uint32_t value = 0;
    // Reading stops at the first character that is not a digit, so "12ab" gives 12. The unsigned
    // arithmetic wraps modulo 2^32: "4294967297" gives 1.
    for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(digits[i] - '0');
    // A minus sign gives the two's complement, so ">-5" becomes 4294967291, the unsigned form of a
    // uuid written as a signed 32-bit number. Text without digits gives 0 and therefore null.
    return personWithUUID(MSG::UUID(negative ? 0u - value : value), manager, std::move(callback));
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithEmail(const std::string& email,
                                                                    const std::shared_ptr<KXAMessageManager>& manager) {
    const auto contacts = manager ? manager->contactHandler() : nullptr;
    if (contacts)
        if (auto person = personWithContact(contacts->GetContactByEmail(email), manager)) return person;
    return personWithEmail(email, email);
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithEmail(const std::string& email, const std::string& name) {
    if (!NSStringF2EmailValidation::isValidEmailAddress(email)) return nullptr;
    MSG::cPersonage p;
    p.email = email;
    p.name = name;
    return initWithPersonage(p);
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithFonId(std::int32_t fonId, const std::string& name) {
    MSG::cPersonage p;
    p.fonId = fonId;
    p.name = name;
    return initWithPersonage(p);
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithPeopleId(std::uint32_t peopleId, const std::string& name) {
    MSG::cPersonage p;
    p.peopleId = static_cast<std::int64_t>(peopleId);
    p.name = name;
    return initWithPersonage(p);
}

namespace {
// A function-local static is constructed on first use, so a maker can be installed even during
// static initialisation. No lock covers it: install it before other threads make persons.
KXAMessagePerson::SpdlCardMaker& spdlCardMaker() {
    static KXAMessagePerson::SpdlCardMaker maker;
    return maker;
}
}  // namespace

void KXAMessagePerson::setSpdlCardMaker(SpdlCardMaker maker) { spdlCardMaker() = std::move(maker); }

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithContact(
    const std::shared_ptr<const MSG::cContact>& contact, const std::shared_ptr<KXAMessageManager>& manager) {
    if (!contact) return nullptr;
    // A build without the contacts feature has no card provider: the person is made from the
    // entry itself, the same personage the provider would give.
    const auto& maker = spdlCardMaker();
    if (!maker) return initWithPersonage(MSG::cPersonage(contact));
    auto card = maker(contact, manager ? manager->contactHandler() : nullptr);
    // A card counts only when complete; with either half missing the caller gets null and can try
    // another way to name the person.
    if (!card.provider || !card.personage) return nullptr;
    auto person = initWithPersonage(*card.personage);
    std::lock_guard lock(person->personMutex_);
    person->spdlProvider_ = std::move(card.provider);
    return person;
}

std::shared_ptr<F2SpdlDataProvider> KXAMessagePerson::spdlProvider() const {
    std::lock_guard lock(personMutex_);
    return spdlProvider_;
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithSpdl(const std::string& alias,
                                                                   const std::shared_ptr<KXAMessageManager>& manager) {
    const auto contacts = manager ? manager->contactHandler() : nullptr;
    if (!contacts) return nullptr;
    return personWithContact(contacts->GetContactByAlias(alias), manager);
}

std::shared_ptr<KXAMessagePerson> KXAMessagePerson::personWithString(const std::string& text,
                                                                     const std::shared_ptr<KXAMessageManager>& manager,
                                                                     UpdatedCallback callback) {
    // The order decides how ambiguous text is read. A leading '>' asks for a uuid first; otherwise
    // an alias wins over a number, so an alias made of digits is found as an alias. The address
    // comes last. The callback is passed by copy because a later attempt may need it again.
    if (!text.empty() && text.front() == '>')
        if (auto person = personWithUUIDString(text, manager, callback)) return person;
    if (auto person = personWithSpdl(text, manager)) return person;
    if (auto person = personWithUUIDString(text, manager, callback)) return person;
    return personWithEmail(text, manager);
}

// Each getter returns its value under the lock, or the empty value when there is no personage.
// personage() is different in kind: it hands out the shared object itself, whose fields are then
// read without this lock.
#define PERSON_GETTER(type, name, expr, empty)   \
    type KXAMessagePerson::name() const {        \
        std::lock_guard lock(personMutex_);      \
        return personage_ ? (expr) : (empty);    \
    }
PERSON_GETTER(MSG::UUID, uuid, personage_->uuid, MSG::UUID(0))
PERSON_GETTER(std::string, name, personage_->name, std::string())
PERSON_GETTER(std::string, alias, personage_->alias, std::string())
PERSON_GETTER(std::string, email, personage_->email, std::string())
PERSON_GETTER(std::string, firm, personage_->firm, std::string())
PERSON_GETTER(std::string, jobTitle, personage_->jobTitle, std::string())
PERSON_GETTER(std::string, outCode, personage_->outCode, std::string())
PERSON_GETTER(int, type, personage_->type, 0)
PERSON_GETTER(int, state, personage_->state, 0)
PERSON_GETTER(int, presence, personage_->presence, 0)
PERSON_GETTER(std::int64_t, fonId, static_cast<std::int64_t>(static_cast<std::uint32_t>(personage_->fonId)), 0)
PERSON_GETTER(std::string, badge, personage_->badge, std::string())
PERSON_GETTER(std::int64_t, peopleId, personage_->peopleId, 0)
PERSON_GETTER(bool, fetching, fetching_, fetching_)
PERSON_GETTER(std::shared_ptr<MSG::cPersonage>, personage, personage_, nullptr)
#undef PERSON_GETTER

#define PERSON_SETTER(name, type, statement)    \
    void KXAMessagePerson::name(type value) {      \
        std::lock_guard lock(personMutex_);        \
        if (personage_) statement;                 \
    }
PERSON_SETTER(setUuid, MSG::UUID, personage_->uuid = value)
PERSON_SETTER(setName, const std::string&, personage_->name = value)
PERSON_SETTER(setAlias, const std::string&, personage_->alias = value)
PERSON_SETTER(setEmail, const std::string&, personage_->email = value)
PERSON_SETTER(setFirm, const std::string&, personage_->firm = value)
PERSON_SETTER(setJobTitle, const std::string&, personage_->jobTitle = value)
PERSON_SETTER(setOutCode, const std::string&, personage_->SetOutCode(value))
PERSON_SETTER(setPeopleId, std::int64_t, personage_->SetPeopleId(value))
#undef PERSON_SETTER

void KXAMessagePerson::setPersonage(std::shared_ptr<MSG::cPersonage> personage) {
    // Null is accepted: the getters then return their empty values and the field setters do
    // nothing.
    std::lock_guard lock(personMutex_);
    personage_ = std::move(personage);
}

void KXAMessagePerson::setFonId(std::int64_t fonId) {
    std::lock_guard lock(personMutex_);
    // The reverse of the fonId getter: only the low 32 bits are kept, so 4294967295 is stored as
    // -1.
    if (personage_) personage_->fonId = static_cast<std::int32_t>(static_cast<std::uint32_t>(fonId & 0xffffffff));
}

void KXAMessagePerson::setBadge(const std::string& badge) {
    std::lock_guard lock(personMutex_);
    if (personage_) personage_->SetBadge(badge);
}

bool KXAMessagePerson::badgeExpired() const {
    std::lock_guard lock(personMutex_);
    // The badge still counts during its expiry second: with an expiry of 100 it is expired from
    // 101 on. A person without a personage has no badge to show and counts as expired.
    return !personage_ || MSG::nowSeconds() > personage_->badgeExpiry;
}

// An empty name (a stored record or a directory reply without one) falls back to the e-mail,
// so that the recipient alert, the reader's pills and the quoted "From:" line never show a blank
// or " <address>" where the address alone says who it is.
std::string KXAMessagePerson::displayable() const {
    std::lock_guard lock(personMutex_);
    if (personage_ && !personage_->name.empty()) return personage_->name;
    if (personage_ && !personage_->email.empty()) return personage_->email;
    return "Unknown";
}

std::string KXAMessagePerson::displayableFrom() const {
    std::lock_guard lock(personMutex_);
    // The address is added only when it says more than the name does. A person whose name is the
    // address, as personWithEmail makes them, shows it once.
    if (personage_ && !personage_->name.empty() && !personage_->email.empty() && personage_->name != personage_->email)
        return personage_->name + " <" + personage_->email + ">";
    // displayable locks personMutex_ again while it is held here, so the mutex has to be one that
    // the same thread can lock twice. displayableTo relies on this as well.
    return displayable();
}

std::string KXAMessagePerson::displayableTo() const {
    std::lock_guard lock(personMutex_);
    // Without a uuid the address is what identifies the recipient, so it is shown even when there
    // is a name.
    if (personage_ && personage_->uuid == 0u && !personage_->email.empty()) return personage_->email;
    return displayable();
}

std::string KXAMessagePerson::description() const {
    char base[48];
    std::snprintf(base, sizeof base, "<KXAMessagePerson: %p>", static_cast<const void*>(this));
    // The uuid is printed as a signed number, so 4294967291 appears as -5.
    return std::string(base) + " [Type: " + std::to_string(type()) +
           " UUID: " + std::to_string(static_cast<std::int32_t>(uuid().value)) + " Name: " + name() +
           " Email: " + email() + " Firm: " + firm() + "]";
}

bool KXAMessagePerson::isEqual(const KXAMessagePerson& other) const {
    if (&other == this) return true;
    // The two pointers are fetched one after the other, so the two persons' locks are never held
    // together and comparing them in opposite directions cannot deadlock.
    const auto a = personage();
    const auto b = other.personage();
    if (!a || !b) return false;
    // The first field that both sides have decides alone: uuids 7 and 8 differ even with the same
    // e-mail. The relation is not transitive, as a person with only that e-mail equals both of
    // them.
    if (a->uuid != 0u && b->uuid != 0u) return a->uuid == b->uuid;
    if (!a->alias.empty() && !b->alias.empty()) return a->alias == b->alias;
    if (!a->email.empty() && !b->email.empty()) return a->email == b->email;
    if (!a->name.empty() && !b->name.empty()) return a->name == b->name;
    if (a->fonId != 0 && b->fonId != 0) return a->fonId == b->fonId;
    if (a->peopleId != 0 && b->peopleId != 0) return a->peopleId == b->peopleId;
    return false;
}

std::size_t KXAMessagePerson::hash() const {
    const auto p = personage();
    const bool keyed = p && (p->uuid != 0u || !p->alias.empty() || !p->email.empty() || !p->name.empty() ||
                             p->fonId != 0 || p->peopleId != 0);
    // Equal persons must have equal hashes, yet two of them may match on a field that neither
    // would hash first: uuid 7 with an e-mail equals the same e-mail without a uuid. All persons
    // with a comparable field therefore share one constant, and hashed containers compare them one
    // by one. A person without such a field equals only itself and can use its address.
    return keyed ? 0x4b5841u : std::hash<const void*>{}(this);
}

void KXAMessagePerson::lookupUserInfo() {
    std::shared_ptr<Tarvo::Sender> sender;
    MSG::UUID user;
    {
        std::lock_guard lock(personMutex_);
        user = personage_ ? personage_->uuid : MSG::UUID(0);
        // The sender stays null when the manager or its queue owner is gone, and is handed to the
        // action like that.
        if (const auto manager = manager_.lock())
            if (const auto owner = manager->tarvoManager()) sender = owner->sender();
    }
    if (user == 0u) return;
    // The reply handler holds the person strongly, so it outlives a caller that drops it before
    // the reply arrives.
    auto self = shared_from_this();
    auto action = MSG::LookupUserAction::Create(
        sender, {static_cast<std::int32_t>(user.value)}, [self](const std::shared_ptr<MSG::PersonageList>& persons) {
            platform::dispatch::Queue::main()->async([self, persons] { self->handleLookupResponse(persons); });
        });
    {
        std::lock_guard lock(personMutex_);
        // The action is stored before it is sent, so that the reply's reset of lookup_ cannot come
        // first and be overwritten.
        lookup_ = action;
    }
    action->Send();
}

void KXAMessagePerson::handleLookupResponse(const std::shared_ptr<std::vector<MSG::cPersonage>>& persons) {
    // The lock is held through finish and so during the callback. A callback that reads this
    // person locks the mutex again on the same thread.
    std::lock_guard lock(personMutex_);
    // The action's handler holds this person and the person holds the action; letting go of it
    // here ends that cycle.
    lookup_.reset();
    const auto finish = [this] {
        if (!updatedCallback_) return;
        fetching_ = false;
        // The function is moved to a local before the call, so it stays alive even if the callback
        // replaces the member.
        const auto callback = std::move(updatedCallback_);
        updatedCallback_ = nullptr;  // once only
        callback();
    };
    if (persons && !persons->empty()) {
        for (const MSG::cPersonage& p : *persons)
            if (personage_ && p.uuid == personage_->uuid) personage_ = std::make_shared<MSG::cPersonage>(p);
        finish();
        return;
    }
    // A null or empty reply counts as a failure. The first request is not counted, so one lookup
    // leads to at most kMaxLookupRetries further requests.
    if (lookupRetries_ < static_cast<unsigned>(kMaxLookupRetries)) {
        ++lookupRetries_;
        auto self = shared_from_this();
        platform::dispatch::Queue::main()->after(kLookupRetrySeconds, [self] { self->lookupUserInfo(); });
        return;
    }
    // After the last retry the uuid's text takes the place of a name such as "Loading...", and the
    // callback is told as it would be after a success.
    if (personage_) personage_->name = personage_->uuid.toString();
    finish();
}
