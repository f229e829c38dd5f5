/*
 * Wraps the JSON library's reader and writer with one fixed set of options each, built once and
 * reused.
 */
#include "src/alerts/Utils/Json.h"

#include <memory>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

namespace DurirUzidido::DataLayer::Utils {

bool ParseJson(const std::string& text, Json::Value& out) {
    // One reader per thread: parsing changes the reader's state, so threads must not share it.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    // Parsing into a local leaves the caller's value untouched on failure.
    Json::Value value;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &errors)) return false;
    out = std::move(value);
    return true;
}

std::string WriteCompactJson(const Json::Value& value) {
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        // Non-ASCII text is written as UTF-8, not as escapes.
        b["emitUTF8"] = true;
        return b;
    }();
    return Json::writeString(builder, value) + "\n";
}

}  // namespace DurirUzidido::DataLayer::Utils
