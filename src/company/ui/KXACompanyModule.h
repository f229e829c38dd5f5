#pragma once

class KXAModuleRegistry;

// The company module: the filings app "F2CFApp" and its quote sections (the phone quote's
// "COMPANY FILINGS" rows and the pad quote's filings panel), filled into the quote's slots once
// for the process without touching other features' entries.
void registerCompanyModule(KXAModuleRegistry& modules);
