#include "recorder.h"

#include "json_text.h"

#include <oleauto.h>

#include <utility>

namespace orbelin::recorder {
namespace {

// A call may carry several flags: DISPATCH_METHOD with DISPATCH_PROPERTYGET gives "method|get".
std::string FlagNames(WORD flags)
{
    std::string names;
    for (const auto& [flag, name] :
         {std::pair{DISPATCH_METHOD, "method"}, std::pair{DISPATCH_PROPERTYGET, "get"},
          std::pair{DISPATCH_PROPERTYPUT, "put"}, std::pair{DISPATCH_PROPERTYPUTREF, "putref"}})
        if (flags & flag)
            names += (names.empty() ? "" : "|") + std::string(name);
    return names;
}

}  // namespace

Recorder::Recorder(RecorderOptions options) : options_(std::move(options))
{
    // Append access alone makes a write land at the file's current end, even when another process
    // has written meanwhile. Should the open fail, the handle stays invalid and the server runs
    // without a log.
    if (!options_.logPath.empty())
        log_ = CreateFileW(options_.logPath.c_str(), FILE_APPEND_DATA,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
}

Recorder::~Recorder()
{
    if (log_ != INVALID_HANDLE_VALUE)
        CloseHandle(log_);
}

void Recorder::Log(const std::string& line)
{
    // Noted even without a log file, because QuietMs and the abandonment check depend on it.
    lastLogged_ = GetTickCount64();
    if (log_ == INVALID_HANDLE_VALUE)
        return;
    // One write per line: the servers of one test append to the same log.
    const std::string whole = line + "\n";
    DWORD written = 0;
    WriteFile(log_, whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr);
}

// The caller owns the single reference the object starts with. The set only observes: it holds no
// reference and relies on Released to drop the entry.
RecordingObject* Recorder::MakeObject(const std::wstring& name)
{
    auto* object = new RecordingObject(*this, name);
    live_.insert(object);
    made_ = true;
    return object;
}

std::wstring Recorder::NameOf(IUnknown* object) const
{
    // Compares addresses only, so a foreign object is never called.
    for (RecordingObject* live : live_)
        if (static_cast<IUnknown*>(live) == object)
            return live->name();
    return L"";
}

std::wstring Recorder::NextName(const std::wstring& member)
{
    // The counter goes by the folded name while the text keeps the given spelling: "Documents" and
    // then "documents" give "Documents#1" and "documents#2".
    return member + L"#" + std::to_wstring(++returned_[RecorderOptions::Key(member)]);
}

// Called by the object just before it deletes itself, while its name can still be read.
void Recorder::Released(RecordingObject* object)
{
    live_.erase(object);
    Log("{\"event\":\"release\",\"object\":" + JsonString(object->name()) + "}");
    // Logged before the client's release returns, so that a test reads a complete log at once.
    if (live_.empty()) {
        Log(R"({"event":"exit"})");
        PostQuitMessage(0);
    }
}

RecordingObject::RecordingObject(Recorder& recorder, std::wstring name) : recorder_(recorder), name_(std::move(name)) {}

HRESULT STDMETHODCALLTYPE RecordingObject::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        // The caller receives a reference of its own and must release it.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE RecordingObject::AddRef()
{
    return ++references_;
}

ULONG STDMETHODCALLTYPE RecordingObject::Release()
{
    // Copied to a local, as the member no longer exists after the delete.
    const ULONG left = --references_;
    if (left == 0) {
        recorder_.Released(this);
        delete this;
    }
    return left;
}

// Reporting no type information leaves clients to look members up by name through GetIDsOfNames.
HRESULT STDMETHODCALLTYPE RecordingObject::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE RecordingObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE RecordingObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    for (UINT i = 0; i < count; ++i) {
        const std::wstring name = names[i];
        // The id is used only if the name is new; emplace leaves a known name's id alone. Asking
        // for "Open" and "FileName" gives 1 and 2, and a later "open" gives 1 again. Ids belong to
        // this object and start at 1, so 0, the default member, is never handed out.
        const auto [entry, added] = ids_.emplace(RecorderOptions::Key(name), static_cast<DISPID>(ids_.size() + 1));
        spellings_[entry->second] = name;
        ids[i] = entry->second;
    }
    return S_OK;
}

std::wstring RecordingObject::MemberName(DISPID id) const
{
    const auto spelling = spellings_.find(id);
    // An id that was never looked up here, such as that of the default member, shows as "DISPID
    // 0".
    return spelling != spellings_.end() ? spelling->second : L"DISPID " + std::to_wstring(id);
}

std::string RecordingObject::LogLine(const std::wstring& member, LCID locale, WORD flags,
                                     const DISPPARAMS& params) const
{
    const ObjectNamer nameOf = [this](IUnknown* object) { return recorder_.NameOf(object); };
    std::string args;
    // Supplies the closing brace that DescribeArgument leaves off.
    const auto add = [&](const std::string& argument) { args += (args.empty() ? "" : ",") + argument + "}"; };
    // COM passes the arguments last first, the named ones ahead of the positional ones.
    for (UINT i = params.cArgs; i > params.cNamedArgs; --i)
        add(DescribeArgument(params.rgvarg[i - 1], nameOf));
    // For Open(a, b, ReadOnly:=true) the array holds ReadOnly, b, a with one named argument. The
    // loop above takes indexes 2 and 1, giving a and b, and this one takes index 0. A property put
    // names its value with DISPID_PROPERTYPUT, logged as "dispid":-3.
    for (UINT i = 0; i < params.cNamedArgs; ++i) {
        const DISPID id = params.rgdispidNamedArgs[i];
        const auto spelling = spellings_.find(id);
        const std::string named = spelling != spellings_.end() ? "\"name\":" + JsonString(spelling->second)
                                                               : "\"dispid\":" + std::to_string(id);
        // Drops the description's own opening brace so that the name comes first in the same
        // object.
        add("{" + named + "," + DescribeArgument(params.rgvarg[i], nameOf).substr(1));
    }
    return "{\"object\":" + JsonString(name_) + ",\"member\":" + JsonString(member) + ",\"invoke\":\"" +
           FlagNames(flags) + "\",\"args\":[" + args + "],\"lcid\":" + std::to_string(locale) + "}";
}

HRESULT STDMETHODCALLTYPE RecordingObject::Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params,
                                                  VARIANT* result, EXCEPINFO* exception, UINT*)
{
    static DISPPARAMS none{};
    const DISPPARAMS& given = params ? *params : none;
    const std::wstring member = MemberName(id);
    // Logged before the options are consulted, so that a call which fails or ends the process is
    // still on record.
    recorder_.Log(LogLine(member, locale, flags, given));

    const RecorderOptions& options = recorder_.options();
    const std::wstring key = RecorderOptions::Key(member);
    if (options.dieMembers.count(key))
        ExitProcess(3);  // as a suite that crashes: no reply, no release, no exit line
    if (options.failMembers.count(key)) {
        // The caller may pass no EXCEPINFO and then gets the error code alone. Otherwise it takes
        // over the two strings and frees them.
        if (exception) {
            *exception = EXCEPINFO{};
            exception->bstrSource = SysAllocString(options.identity.c_str());
            exception->bstrDescription = SysAllocString((member + L" failed").c_str());
            exception->scode = E_FAIL;
        }
        return DISP_E_EXCEPTION;
    }
    // No object is made when nobody can receive it: its reference would never be released and the
    // server would not see its last release.
    if (!result || (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)))
        return S_OK;
    VariantInit(result);
    // A fixed result wins over --empty for the same member. With --empty alone the result stays
    // VT_EMPTY.
    if (const auto value = options.results.find(key); value != options.results.end()) {
        ScalarToVariant(value->second, *result);
    } else if (!options.emptyMembers.count(key)) {
        result->vt = VT_DISPATCH;
        // The object's first reference passes to the client, so no AddRef is needed.
        result->pdispVal = recorder_.MakeObject(recorder_.NextName(member));
    }
    return S_OK;
}

}  // namespace orbelin::recorder
