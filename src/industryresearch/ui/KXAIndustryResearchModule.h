#pragma once

class KXAModuleRegistry;

// The industry-research feature: the app "F2QJApp" (pad only, as the default apps say). No
// per-user service: its replies live in the user's industry-research reply cache.
void registerIndustryResearchModule(KXAModuleRegistry& modules);
