#include "src/mail/ui/KXAContactOrganizer.h"

#include <algorithm>
#include <cstring>

#include "src/mail/MSGManager/cContact.h"

std::shared_ptr<KXAContactHeading> KXAContactHeading::create(std::string name) {
    return std::make_shared<KXAContactHeading>(std::move(name));
}

bool compareKXAContacts(const std::string& left, const std::string& right) {
    const std::size_t common = std::min(left.size(), right.size());
    const int order = common ? std::memcmp(left.data(), right.data(), common) : 0;  // memcmp compares unsigned bytes
    return order != 0 ? order < 0 : left.size() < right.size();
}

bool KXAContactOrganizer::addContact(const ContactPtr& contact) {
    if (contact) entries_.emplace(contact->getAlias(), contact);
    stale_ = true;
    return true;
}

void KXAContactOrganizer::generateData() {
    if (!stale_) return;
    std::vector<std::shared_ptr<KXAContactHeading>> sections;
    auto other = KXAContactHeading::create("#");
    for (const auto& [alias, contact] : entries_) {
        const unsigned char first = alias.empty() ? 0 : static_cast<unsigned char>(alias.front());
        if (first >= 'A' && first <= 'Z') {
            const std::string name(1, static_cast<char>(first));
            auto found = std::find_if(sections.begin(), sections.end(), [&](const auto& h) { return h->name == name; });
            if (found == sections.end()) found = sections.insert(sections.end(), KXAContactHeading::create(name));
            (*found)->contacts.push_back(contact);
        } else {
            other->contacts.push_back(contact);
        }
    }
    if (!other->contacts.empty()) sections.push_back(other);
    sections_ = std::move(sections);
    stale_ = false;
}

std::size_t KXAContactOrganizer::getCountForSection(std::size_t section) const {
    return section < sections_.size() ? sections_[section]->contacts.size() : 0;
}

KXAContactOrganizer::ContactPtr KXAContactOrganizer::getContact(std::size_t section, std::size_t row) const {
    if (section >= sections_.size() || row >= sections_[section]->contacts.size()) return nullptr;
    return sections_[section]->contacts[row];
}

bool KXAContactOrganizer::sectionAndIndexForContact(const ContactPtr& contact, std::size_t& section,
                                                    std::size_t& row) const {
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const auto& contacts = sections_[s]->contacts;
        for (std::size_t r = 0; r < contacts.size(); ++r) {
            if (contacts[r] == contact) {
                section = s;
                row = r;
                return true;
            }
        }
    }
    return false;
}

KXAContactOrganizer::ContactPtr KXAContactOrganizer::search(const std::string& alias) const {
    const auto found = entries_.find(alias);
    return found != entries_.end() ? found->second : nullptr;
}

void KXAContactOrganizer::clearAll() {
    entries_.clear();
    sections_.clear();
}
