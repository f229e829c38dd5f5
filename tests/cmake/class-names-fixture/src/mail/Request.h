#pragma once
#include <functional>
class Story;                 // a declaration only
struct Request : Base<int> {  /* "a comment { with braces" */
    const char* text = "struct Request {";
    struct Passkey {};       // nested: no clash with chat's
};
namespace mail {
class Story final {};
}
template <>
struct std::hash<Request> {};
enum class Mode { A, B };
