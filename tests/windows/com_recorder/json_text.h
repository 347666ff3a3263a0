#pragma once
// The log's JSON, written by hand: the server needs nothing beyond Win32 and COM.
#include <windows.h>

#include <oaidl.h>

#include <functional>
#include <string>

namespace orbelin::recorder {

std::string Utf8(const std::wstring& text);
// `text` as a JSON string, quotes included.
std::string JsonString(const std::wstring& text);

// The name a log line gives an object passed as an argument ("" when it is not one of ours).
using ObjectNamer = std::function<std::wstring(IUnknown*)>;

// {"type":"VT_...","value":...}, without the closing brace so that a caller can add to it. A
// missing argument (VT_ERROR with DISP_E_PARAMNOTFOUND) has the value "missing".
std::string DescribeArgument(const VARIANT& argument, const ObjectNamer& nameOf);

// A JSON scalar (string, number, true, false, null) as a VARIANT; false when `json` is none.
bool ScalarToVariant(const std::string& json, VARIANT& result);

}  // namespace orbelin::recorder
