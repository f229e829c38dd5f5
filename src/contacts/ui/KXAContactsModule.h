#pragma once

class KXAModuleRegistry;

// The contacts feature's place in the application: no app ("People" belongs to the people
// feature) and no per-user service (nothing is stored); it installs the text-message composer the
// phone-number handler opens. Its hooks (F2ContactsHooks) are filled by the features that land.
void registerContactsModule(KXAModuleRegistry& modules);
// Fills the hooks the contacts screens reach the mail, news and reader features through, and the
// mail person's maker of address-book card providers.
void installContactsHooks();
