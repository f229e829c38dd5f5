#pragma once

class KXAModuleRegistry;
struct F2UserContextHooks;

// The people module: the People app "F2PeopleApp" and the decoder that turns directory photos into
// images. Its per-user data lives in the key-value databases of contexts 7 and 8, wiped with the
// others at log-off, so it adds no per-user service.
void registerPeopleModule(KXAModuleRegistry& modules);

// Wraps the mail engine's start and stop: after mail's start the user's presence service over the
// user's sender; before mail's stop the service is torn down and dropped.
void installPeopleComposition(F2UserContextHooks& hooks);
