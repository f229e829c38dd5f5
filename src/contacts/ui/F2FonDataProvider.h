#pragma once

#include <optional>
#include <vector>

#include "src/contacts/people/F2FonInfo.h"
#include "src/contacts/ui/ContactDataProvider.h"

// The people feature's card provider over a person's phone-directory record, declared here for
// that feature to implement (made through the contacts hooks). It keeps the record's people —
// manager, contacts, colleagues, direct reports — in `record()`, which the card's composite reads
// and completes with photo ids; one row (id 0) per person in sections 8 to 11, and
// `selectedForSection` with one of those sections and a row index opens that person's card. When
// the record arrives it tells its delegate `refreshUserPresence`. Main thread.
class F2FonDataProvider : public ContactDataProvider {
public:
    const std::optional<F2FonPerson>& manager() const { return m_record.manager; }
    const std::vector<F2FonContactInfo>& contacts() const { return m_record.contacts; }
    const std::vector<F2FonPerson>& colleagues() const { return m_record.colleagues; }
    const std::vector<F2FonPerson>& directs() const { return m_record.directs; }
    F2FonInfo& record() { return m_record; }
    const F2FonInfo& record() const { return m_record; }

protected:
    F2FonInfo m_record;
};
