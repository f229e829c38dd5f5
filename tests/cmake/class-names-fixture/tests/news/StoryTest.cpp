class StoryTest {};          // also in the mail tests: another executable, no clash
namespace chat::detail {
struct Passkey {};           // the same as a library class: a clash inside this executable
}
