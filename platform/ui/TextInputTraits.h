#pragma once

namespace platform::ui {

// The keyboard settings of text inputs (their numbers are the platform's). They are recorded;
// the keyboard stand-in shows no keys.
enum class KeyboardType {
    Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4, PhonePad = 5,
    NamePhonePad = 6, EmailAddress = 7, DecimalPad = 8, Twitter = 9, WebSearch = 10
};
enum class ReturnKeyType {
    Default = 0, Go = 1, Google = 2, Join = 3, Next = 4, Route = 5, Search = 6, Send = 7, Yahoo = 8, Done = 9,
    EmergencyCall = 10, Continue = 11
};
enum class KeyboardAppearance { Default = 0, Dark = 1, Light = 2 };
enum class TextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
enum class TextAutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };
enum class TextSpellCheckingType { Default = 0, No = 1, Yes = 2 };

// The keyboard settings a text field or text view carries.
struct TextInputTraits {
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    KeyboardAppearance keyboardAppearance = KeyboardAppearance::Default;
    TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
    TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;
    TextSpellCheckingType spellCheckingType = TextSpellCheckingType::Default;
    bool enablesReturnKeyAutomatically = false;
    bool secureTextEntry = false;
};

}  // namespace platform::ui
