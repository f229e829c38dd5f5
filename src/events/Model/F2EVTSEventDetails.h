#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/events/Model/F2EVTSEventInformationDetail.h"

struct F2EVTSEventCompany {
    std::optional<std::string> name;
    std::optional<std::string> ticker;
};

// One event's details: call-in and replay numbers with their PINs, webcasts, the press release
// story and the transcript document, resource statuses, companies and venue.
struct F2EVTSEventDetails {
    // Resource statuses of transcript, summary and audio.
    enum : int { kResourceNA = 0, kResourceExpected = 1, kResourceInitial = 2, kResourceFinal = 3 };

    std::optional<std::string> eventDesc;
    std::vector<F2EVTSEventCompany> companies;
    std::optional<platform::Date> dateTime;
    int eventType = 0;
    std::optional<std::string> domesticPhone;  // none when the service put a "Webcast…" text here
    long long domesticPin = 0;
    std::optional<std::string> domesticReplayPhone;
    long long domesticReplayPin = 0;
    std::optional<std::string> internationalPhone;
    long long internationalPin = 0;
    std::optional<std::string> internationalReplayPhone;
    long long internationalReplayPin = 0;
    std::optional<std::string> urlLive;
    long long urlLivePin = 0;
    std::optional<std::string> urlReplay;
    long long urlReplayPin = 0;
    std::optional<std::string> CFDocid;       // the transcript's company-filings document
    std::optional<std::string> pressRelease;  // the press release's story id
    int transcriptStatus = kResourceNA;
    std::optional<std::string> transcriptSourceString;
    int summaryStatus = kResourceNA;
    std::optional<std::string> summarySourceString;
    int audioStatus = kResourceNA;
    std::optional<std::string> audioSourceString;
    std::optional<F2EVTSEventInformationDetail> eventInformationDetail;
};
