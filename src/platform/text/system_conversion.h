#pragma once
// The system's conversion of text without a byte-order mark, which the model reaches through
// model/charset_conversion.h: iconv (charset_posix.cpp) or the code pages (charset_win.cpp).
namespace orbelin::text {

// Installs it for the model's text decoding; every program calls this as it starts, before it
// reads a file.
void InstallSystemConversion();

}  // namespace orbelin::text
