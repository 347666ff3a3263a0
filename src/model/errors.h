#pragma once
// Exceptions that carry a text meant for the user (UTF-8). The default error report shows what(),
// or the translation of the English source text when the error carries one.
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

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // what() is `sourceText` (marked with ORBELIN_TRANSLATABLE("Error", ...)) filled with the
    // arguments; the user sees the translation of `sourceText`, filled the same way.
    Error(const char* sourceText, std::vector<std::string> arguments)
        : std::runtime_error(FilledText(sourceText, arguments)),
          sourceText_(sourceText),
          arguments_(std::move(arguments))
    {}

    // Null when the text is shown as it is.
    const char* SourceText() const { return sourceText_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }

private:
    const char* sourceText_ = nullptr;
    std::vector<std::string> arguments_;
};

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
