/*
 * Reads the array at searchResponse.cfDocuments into documents, keeping the order of the reply.
 * Each element is judged alone: one that is no dictionary, or lacks an id, an upload date or a
 * size, is skipped without spoiling the rest. A reply without the array gives an empty list, just
 * like a search with no hits.
 */
#include "src/company/API/F2CFDocumentListResponseParser.h"

#include <algorithm>

#include "platform/foundation/Value.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

namespace {

// A missing key or a value of another kind leaves the field as it was.
void readText(const platform::Value& element, const char* key, std::optional<std::string>& field) {
    if (const auto* text = element[key].string()) field = *text;
}

void readFlag(const platform::Value& element, const char* key, bool& field) {
    // Numbers are accepted beside booleans, so a flag sent as 1 is read as well. Anything else
    // keeps the field's earlier value, which the two red line keys rely on.
    const auto& value = element[key];
    if (value.isBool() || value.isNumber()) field = value.boolValue();
}

void readDate(const platform::Value& element, const char* key, std::optional<platform::Date>& field) {
    if (const auto* text = element[key].string()) field = NSDateKXAdditions::dateFromISO8601DateString(*text);
}

}  // namespace

std::vector<F2CFDocument> F2CFDocumentListResponseParser::parseDocumentListFromDictionary(const platform::Value& reply) {
    std::vector<F2CFDocument> documents;
    const auto* elements = reply["searchResponse"]["cfDocuments"].arrayPtr();
    if (!elements) return documents;
    // The element count is an upper bound, since skipped elements add nothing.
    documents.reserve(elements->size());
    for (const auto& element : *elements)
        if (auto document = parseDocumentFromDictionary(element)) documents.push_back(std::move(*document));
    return documents;
}

std::optional<F2CFDocument> F2CFDocumentListResponseParser::parseDocumentFromDictionary(const platform::Value& element) {
    if (!element.isDictionary()) return std::nullopt;
    F2CFDocument document;
    readText(element, "docId", document.docId);
    readText(element, "companyName", document.companyName);
    readFlag(element, "hasTranscript", document.hasTranscript);
    readFlag(element, "hasExtraPdfTranscript", document.hasExtraPdfTranscript);
    readFlag(element, "hasSummary", document.hasSummary);
    // Both keys fill the same field. With isRedLine true and hasRedLine false the result is false;
    // with hasRedLine missing, the true from isRedLine stands.
    readFlag(element, "isRedLine", document.hasRedLine);
    readFlag(element, "hasRedLine", document.hasRedLine);  // read last: it decides when both are sent
    readFlag(element, "hasAudio", document.hasAudio);
    readText(element, "formType", document.formType);
    readText(element, "reportingEntity", document.reportingEntity);
    readText(element, "language", document.language);
    // A size outside the range is pulled to its nearest end, so -5 becomes 0.
    if (const auto& size = element["sizeInBytes"]; size.isNumber())
        document.sizeInBytes = std::clamp(size.doubleValue(), 0.0, kMaxSizeInBytes);
    readDate(element, "uploadDate", document.uploadDate);
    readDate(element, "periodDate", document.periodDate);
    // The other fields, such as the company name or the period date, may be missing without
    // costing the document its place.
    if (!document.docId || !document.uploadDate || !document.sizeInBytes) return std::nullopt;
    return document;
}
