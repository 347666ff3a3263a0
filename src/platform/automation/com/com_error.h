#pragma once
// Texts for COM failures: what the system says about an HRESULT, and its code.
#include <windows.h>

#include <string>

namespace orbelin::automation {

// The system's message (UTF-8, without the trailing line break); empty when it has none, as Wine
// has none for most COM codes.
std::string SystemMessage(HRESULT result);

// "0x800401F3"
std::string HexCode(HRESULT result);

// "<system message> 0x...", without the message's own full stop, to go inside another sentence;
// "0x..." alone when the system has no message.
std::string DescribeFailure(HRESULT result);

}  // namespace orbelin::automation
