/*
 * Turns VARIANTs and wide strings into the JSON text of a log line, and JSON scalars back into
 * VARIANTs. DescribeArgument joins a type name to a value and leaves its object open; the value
 * may come from the ObjectNamer callback, which knows the recorder's live objects. Text passes
 * through Utf8 and then byte-wise escaping in JsonString. ScalarToVariant goes the other way, for
 * results given on the command line. The functions share no state, so they may be called in any
 * order.
 */
#include "json_text.h"

#include <oleauto.h>

#include <cstdio>
#include <cstdlib>

namespace orbelin::recorder {
namespace {

// Null for a type outside the table, which makes TypeName fall back to the number.
const char* BaseTypeName(VARTYPE type)
{
    switch (type) {
    case VT_EMPTY:
        return "VT_EMPTY";
    case VT_NULL:
        return "VT_NULL";
    case VT_I1:
        return "VT_I1";
    case VT_I2:
        return "VT_I2";
    case VT_I4:
        return "VT_I4";
    case VT_I8:
        return "VT_I8";
    case VT_UI1:
        return "VT_UI1";
    case VT_UI2:
        return "VT_UI2";
    case VT_UI4:
        return "VT_UI4";
    case VT_UI8:
        return "VT_UI8";
    case VT_INT:
        return "VT_INT";
    case VT_UINT:
        return "VT_UINT";
    case VT_R4:
        return "VT_R4";
    case VT_R8:
        return "VT_R8";
    case VT_CY:
        return "VT_CY";
    case VT_DATE:
        return "VT_DATE";
    case VT_BSTR:
        return "VT_BSTR";
    case VT_DISPATCH:
        return "VT_DISPATCH";
    case VT_ERROR:
        return "VT_ERROR";
    case VT_BOOL:
        return "VT_BOOL";
    case VT_VARIANT:
        return "VT_VARIANT";
    case VT_UNKNOWN:
        return "VT_UNKNOWN";
    case VT_DECIMAL:
        return "VT_DECIMAL";
    default:
        return nullptr;
    }
}

// Flags come first, then the base type: VT_ARRAY with VT_VARIANT gives "VT_ARRAY|VT_VARIANT". A
// base without a name is written as its decimal number, so VT_RECORD gives "36".
std::string TypeName(VARTYPE type)
{
    std::string name;
    if (type & VT_BYREF)
        name += "VT_BYREF|";
    if (type & VT_ARRAY)
        name += "VT_ARRAY|";
    const VARTYPE base = type & VT_TYPEMASK;
    if (const char* known = BaseTypeName(base))
        return name + known;
    return name + std::to_string(base);
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is logged as 0.3, which a test can
// compare as text.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Quoted, since JSON has no hexadecimal numbers. E_FAIL gives "0x80004005" in quotes: 12
// characters and the terminator, within the 16.
std::string Hex(long code)
{
    char text[16];
    std::snprintf(text, sizeof text, "\"0x%08lX\"", static_cast<unsigned long>(code));
    return text;
}

// A null pointer becomes JSON null, while an object the namer does not know becomes "object", so a
// test can tell the two apart.
std::string ObjectValue(IUnknown* object, const ObjectNamer& nameOf)
{
    if (!object)
        return "null";
    const std::wstring name = nameOf(object);
    return name.empty() ? "\"object\"" : JsonString(name);
}

// The value of a plain or by-reference VARIANT; "" for one the log does not write out.
std::string Value(const VARIANT& v, const ObjectNamer& nameOf)
{
    const bool byRef = v.vt & VT_BYREF;
    // This test comes before the switch because the mask there strips VT_ARRAY: an array of VT_I4
    // would otherwise be read as a single number.
    if (v.vt & VT_ARRAY)
        return "";
    switch (v.vt & VT_TYPEMASK) {
    case VT_EMPTY:
    case VT_NULL:
        return "null";
    case VT_I1:
        // The character is promoted to int, so it is logged as a number and not as a letter.
        return std::to_string(byRef ? *v.pcVal : v.cVal);
    case VT_I2:
        return std::to_string(byRef ? *v.piVal : v.iVal);
    case VT_I4:
        return std::to_string(byRef ? *v.plVal : v.lVal);
    case VT_I8:
        return std::to_string(byRef ? *v.pllVal : v.llVal);
    case VT_UI1:
        return std::to_string(byRef ? *v.pbVal : v.bVal);
    case VT_UI2:
        return std::to_string(byRef ? *v.puiVal : v.uiVal);
    case VT_UI4:
        return std::to_string(byRef ? *v.pulVal : v.ulVal);
    case VT_UI8:
        return std::to_string(byRef ? *v.pullVal : v.ullVal);
    case VT_INT:
        return std::to_string(byRef ? *v.pintVal : v.intVal);
    case VT_UINT:
        return std::to_string(byRef ? *v.puintVal : v.uintVal);
    case VT_R4:
        return Number(byRef ? *v.pfltVal : v.fltVal);
    case VT_R8:
        return Number(byRef ? *v.pdblVal : v.dblVal);
    case VT_DATE:
        return Number(byRef ? *v.pdate : v.date);
    case VT_CY:
        // Currency is a 64-bit integer scaled by 10000: a stored 125000 is logged as 12.5.
        return Number(static_cast<double>((byRef ? *v.pcyVal : v.cyVal).int64) / 10000);
    case VT_BOOL:
        return (byRef ? *v.pboolVal : v.boolVal) ? "true" : "false";
    case VT_BSTR: {
        const BSTR text = byRef ? *v.pbstrVal : v.bstrVal;
        // A null BSTR means the empty string. The length comes from SysStringLen, so text after an
        // embedded zero character is kept.
        return JsonString(text ? std::wstring(text, SysStringLen(text)) : L"");
    }
    case VT_ERROR: {
        const SCODE code = byRef ? *v.pscode : v.scode;
        return code == DISP_E_PARAMNOTFOUND ? "\"missing\"" : Hex(code);
    }
    case VT_DISPATCH:
        return ObjectValue(byRef ? *v.ppdispVal : v.pdispVal, nameOf);
    case VT_UNKNOWN:
        return ObjectValue(byRef ? *v.ppunkVal : v.punkVal, nameOf);
    // An empty result makes DescribeArgument write the type alone. VT_DECIMAL ends here, as does a
    // base type without a case.
    default:
        return "";
    }
}

}  // namespace

std::string Utf8(const std::wstring& text)
{
    if (text.empty())
        return "";
    // The first call only measures. As the length is passed explicitly, the size has no room for a
    // terminator and needs none.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

std::string JsonString(const std::wstring& text)
{
    std::string json = "\"";
    for (const char c : Utf8(text)) {
        if (c == '"' || c == '\\') {
            json += '\\';
            // The cast matters where char is signed: the bytes of a non-ASCII character would be
            // negative, hence below 0x20, and be escaped one by one.
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string DescribeArgument(const VARIANT& argument, const ObjectNamer& nameOf)
{
    // A by-reference VARIANT is shown as what it points at, under its own type.
    if (argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal)
        return "{\"type\":\"VT_BYREF|VT_VARIANT\",\"value\":" + DescribeArgument(*argument.pvarVal, nameOf) + "}";
    // The brace stays open here, so the caller must add one. In the by-reference case above, the
    // added brace closes the inner object only.
    std::string json = "{\"type\":\"" + TypeName(argument.vt) + "\"";
    if (const std::string value = Value(argument, nameOf); !value.empty())
        json += ",\"value\":" + value;
    return json;
}

bool ScalarToVariant(const std::string& json, VARIANT& result)
{
    // Set first, so that a false return leaves a valid VT_EMPTY. A string result is a new BSTR,
    // which the VARIANT's owner frees with VariantClear.
    VariantInit(&result);
    if (json == "null") {
        result.vt = VT_NULL;
        return true;
    }
    if (json == "true" || json == "false") {
        result.vt = VT_BOOL;
        result.boolVal = json == "true" ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    }
    // The size test keeps a lone quote, which is both first and last character, from counting as a
    // string.
    if (json.size() >= 2 && json.front() == '"' && json.back() == '"') {
        std::string text;
        for (size_t i = 1; i + 1 < json.size(); ++i) {
            // The backslash is skipped and the next character taken as it is, so \" yields a
            // quote. The bound keeps the closing quote out of the text.
            if (json[i] == '\\' && i + 2 < json.size())
                ++i;
            text += json[i];
        }
        const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(static_cast<size_t>(size), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
        result.vt = VT_BSTR;
        result.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        return true;
    }
    char* end = nullptr;
    const double number = std::strtod(json.c_str(), &end);
    // The whole text must be a number: "12x" stops at the x and is refused. Empty text needs its
    // own test, because strtod then stops at the terminator too.
    if (json.empty() || *end != '\0')
        return false;
    // Whole numbers become VT_I4 and others VT_R8: "3" and "3.0" both give the integer 3, "2.5" a
    // double.
    if (number == static_cast<double>(static_cast<LONG>(number))) {
        result.vt = VT_I4;
        result.lVal = static_cast<LONG>(number);
    } else {
        result.vt = VT_R8;
        result.dblVal = number;
    }
    return true;
}

}  // namespace orbelin::recorder
