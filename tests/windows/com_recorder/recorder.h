#pragma once
// The recording server's objects: an IDispatch that accepts any member name, logs every call as
// one JSON line and answers gets and calls with a further such object (or what it was told).
#include "recorder_options.h"

#include <windows.h>

#include <oaidl.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace orbelin::recorder {

class RecordingObject;

// Everything one server process holds; used on its apartment's thread only.
class Recorder {
public:
    explicit Recorder(RecorderOptions options);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const RecorderOptions& options() const { return options_; }
    void Log(const std::string& line);

    // A new object with one reference, named in the log.
    RecordingObject* MakeObject(const std::wstring& name);
    // The name of `object` when it is one of ours that is alive, else "".
    std::wstring NameOf(IUnknown* object) const;
    // A name for the next object that `member` returns: "Documents#1", "Documents#2", …
    std::wstring NextName(const std::wstring& member);
    void Released(RecordingObject* object);
    // Whether the application object was made (or refused).
    bool Claimed() const { return made_; }
    void Refused() { made_ = true; }
    // How long since the last line was logged.
    ULONGLONG QuietMs() const { return GetTickCount64() - lastLogged_; }

private:
    RecorderOptions options_;
    HANDLE log_ = INVALID_HANDLE_VALUE;
    std::set<RecordingObject*> live_;
    std::map<std::wstring, int> returned_;
    bool made_ = false;
    ULONGLONG lastLogged_ = GetTickCount64();
};

// COM objects are never deleted through their interfaces, which therefore have no virtual
// destructor; these, final, delete themselves through their own type.
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
class RecordingObject final : public IDispatch {
public:
    RecordingObject(Recorder& recorder, std::wstring name);
    const std::wstring& name() const { return name_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override;

private:
    std::string LogLine(const std::wstring& member, LCID locale, WORD flags, const DISPPARAMS& params) const;
    std::wstring MemberName(DISPID id) const;

    Recorder& recorder_;
    std::wstring name_;
    ULONG references_ = 1;
    // Each name, member or parameter, gets an id of its own on first sight, whatever its case;
    // the log shows the spelling last asked for.
    std::map<std::wstring, DISPID> ids_;
    std::map<DISPID, std::wstring> spellings_;
};
#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif

}  // namespace orbelin::recorder
