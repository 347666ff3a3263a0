#pragma once
// Exceptions that carry a text meant for the user (UTF-8). The default error report shows what(),
// or the translation of the English source text when the error carries one.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Marks an English source text for the catalogue without Qt: lupdate reads this as
// QT_TRANSLATE_NOOP (translations/CMakeLists.txt). The error report translates the text in the
// context "Error", so every text thrown as an Error's source is marked in that context.
#define ORBELIN_TRANSLATABLE(context, text) text

namespace orbelin {

// "%1", "%2"... in `text` replaced by the arguments in one pass (an argument's own "%1" stays).
std::string FilledText(const std::string& text, const std::vector<std::string>& arguments);

// How an Error reads beyond its text.
struct Wording {
    // Bit n set: argument n + 1 is itself a source text of the context "Error" (a program's
    // name, a kind of value), shown translated like the text around it.
    unsigned translatedArguments = 0;
    // The text is a whole reason for a job that failed: it names the file or the program that
    // failed, so the job's line shows it on its own instead of behind a general sentence.
    bool standsAlone = false;
};

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    Error(const std::string& text, Wording wording) : std::runtime_error(text), wording_(wording) {}
    // what() is `sourceText` (marked with ORBELIN_TRANSLATABLE("Error", ...)) filled with the
    // arguments; the user sees the translation of `sourceText`, filled the same way.
    Error(const char* sourceText, std::vector<std::string> arguments, Wording wording = {})
        : std::runtime_error(FilledText(sourceText, arguments)),
          sourceText_(sourceText),
          arguments_(std::move(arguments)),
          wording_(wording)
    {}

    // Null when the text is shown as it is.
    const char* SourceText() const { return sourceText_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }
    bool ArgumentIsTranslated(std::size_t index) const
    {
        return index < 32 && (wording_.translatedArguments >> index & 1U) != 0;
    }
    bool StandsAlone() const { return wording_.standsAlone; }

private:
    const char* sourceText_ = nullptr;
    std::vector<std::string> arguments_;
    Wording wording_;
};

// A whole reason that names what failed (Wording::standsAlone).
inline constexpr Wording kWholeReason{.translatedArguments = 0, .standsAlone = true};

// A text that should hold an integer does not: "'<text>' is not a valid integer value".
class ConvertError : public Error {
public:
    using Error::Error;
};

// A line that a file was expected to have is missing: "List index out of bounds (<index>)".
class ListIndexError : public Error {
public:
    using Error::Error;
};

// A file could not be opened or read; the text names the file and the reason.
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A file could not be written; the text names the file and the reason.
class FileWriteError : public Error {
public:
    using Error::Error;
};

}  // namespace orbelin
