#pragma once

class KXAModuleRegistry;

// The registration of the layers below the shell (foundation, data core, data services). They
// have no apps or screens; their per-user services, in this order:
//
//   "sign-in record"        the transport's stored last user (session secret and password hash in
//                           the keychain, identity in the defaults); the wipe forgets it
//   "synced queues"         the queue owner (KXATarvoManager): timers run while started; the wipe
//                           removes the queue files and the key store's
//   "key store"             the owner's key store, unlocked when made, locked at stop; the wipe
//                           removes every key store file and its keychain item
//   "key-value store"       F2KeyValueStore under the key store; the wipe closes and removes it
//   "key-value databases"   the JSON request layer's databases of this user (F2KeyValueDatabase)
//   "chart-bar cache"       KXATarvoTickManager; the wipe removes the cache files
//   "documents"             the document downloader (KXAResearchManager): records and files
//   "documents folder"      the application's documents folder (KXFileManager)
//
// Later services may find the owner in the registry:
// `earlier.find<KXAObjectUserService<KXATarvoManager>>()->object()` (null without a transport).
void registerCoreModule(KXAModuleRegistry& modules);
