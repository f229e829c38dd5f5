namespace {
class Request {};            // anonymous namespace: private to this file
}  // namespace
namespace chat::detail {
struct Passkey {};
}
void run() {
    struct Request { int x; };  // local to a function
    auto f = [] { return 1; };
}
const char* raw = R"x(class Request {)x";
const long big{1'000};       // a digit separator is no character literal
extern "C" {
struct Request {};           // in extern "C": global, the third Request
}
