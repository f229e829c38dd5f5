#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace testgateway {

// The story viewer's stories of the demo corpus (docs/news.md), on the service's story template
// (its markers, style sheet and script): a full story ("NEWSDEMO0101"), plain text only
// ("NEWSDEMO0102"), not transferable ("NEWSDEMO0103"), industry research ("NEWSDEMO0104"), a
// downloadable, a failing and an unsupported attachment ("NEWSDEMO0105") and a hostile page ("NEWSDEMO0106":
// scripts, on… attributes, script/file/data links, ../ pictures, captions with quotes,
// backslashes and U+2028); the industry-research exhibits' stories ("QJAUTO0001", "QJAUTO0002",
// "QJMETL0002", "QJMETL0003") and one such story in no chapter ("NEWSDEMO0107").
std::optional<Json::Value> newsStoryViewerDemoStory(const std::string& suid);

// A story page as the story service writes it: its headline, a byline, the time stamp's place, then
// the story's sections (HTML).
std::string newsStoryDemoPage(const std::string& headline, const std::string& sections,
                              const std::string& byline = "Ann Writer");

class DocumentServer;
// The document id of NEWSDEMO0105's downloadable attachment.
inline constexpr const char* kNewsStoryDemoReportId = "DOC-DEMO-REPORT";
// Puts the corpus's downloadable attachments on the document server (the others fail: 404).
void installNewsStoryDemoDocuments(DocumentServer& server);

}  // namespace testgateway
