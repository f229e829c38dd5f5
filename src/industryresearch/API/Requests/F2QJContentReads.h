#pragma once

#include <memory>

namespace Json {
class Value;
}
class F2QJBit;
class F2QJChapter;

// The bit and chapter objects shared by the chapters, story meta data and bulk bits replies.
namespace F2QJContentReads {

// Texts that are absent or not strings are none; "pic" is read as an integer.
std::shared_ptr<F2QJBit> bitFromJson(const Json::Value& object);
std::shared_ptr<F2QJChapter> chapterFromJson(const Json::Value& object);

}  // namespace F2QJContentReads
