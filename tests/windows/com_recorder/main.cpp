// orbelin-com-recorder --as ID [--log FILE] [--fail NAME] [--empty NAME] [--result-on NAME JSON]
//     [--die-on NAME] [--fail-create]
// orbelin-com-recorder --register [options]   (or --unregister)
// A local COM server that records the automation calls made to it, for the Windows side's tests
// under Wine. COM starts it with the command line its registration gives, one process per
// created object; it then logs a JSON line per call and exits when the last object is released
// (or when its client is gone).
// Member options may be repeated; member names compare without regard to case.
#include "json_text.h"
#include "recorder.h"
#include "recorder_options.h"
#include "recorder_registration.h"

#include <windows.h>

#include <objbase.h>

#include <cstdio>

namespace orbelin::recorder {
namespace {

#ifdef __GNUC__
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
constexpr UINT kReplyMs = 250;

// Makes the application object, once: a second creation starts a server of its own, as each
// Office application started by automation is one process.
class ClassFactory : public IClassFactory {
public:
    explicit ClassFactory(Recorder& recorder) : recorder_(recorder) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        const std::wstring& identity = recorder_.options().identity;
        if (recorder_.options().failCreate) {
            recorder_.Log("{\"event\":\"refuse\",\"as\":" + JsonString(identity) + "}");
            recorder_.Refused();
            recorder_.Log(R"({"event":"exit"})");
            // Ends once this call's reply is out: COM's uninitialisation waits for calls in
            // progress, and a quit seen before the reply went would hold the server for good.
            SetTimer(nullptr, 0, kReplyMs, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
            return E_FAIL;
        }
        recorder_.Log("{\"event\":\"create\",\"object\":" + JsonString(identity) + "}");
        RecordingObject* application = recorder_.MakeObject(identity);
        const HRESULT result = application->QueryInterface(iid, object);
        application->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    Recorder& recorder_;
};

std::wstring ThisProgram()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

int Fail(const std::wstring& message)
{
    std::fprintf(stderr, "orbelin-com-recorder: %s\n", Utf8(message).c_str());
    return 2;
}

// A server that nobody asks for its object, or whose objects nobody calls or releases for long,
// gives up: a client that went away (a test that crashed) leaves no process behind.
constexpr ULONGLONG kUnclaimedMs = 60 * 1000;
constexpr ULONGLONG kAbandonedMs = 10 * 60 * 1000;
constexpr UINT kCheckMs = 5000;

int Serve(const RecorderOptions& options)
{
    const Identity* identity = nullptr;
    for (const Identity& candidate : kIdentities)
        if (CompareStringOrdinal(candidate.progId, -1, options.identity.c_str(), -1, TRUE) == CSTR_EQUAL)
            identity = &candidate;
    if (!identity)
        return Fail(L"--as names none of the identifiers it serves");

    Recorder recorder(options);
    recorder.Log("{\"event\":\"start\",\"as\":" + JsonString(options.identity) + "}");
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return Fail(L"COM cannot start");
    ClassFactory factory(recorder);
    DWORD registration = 0;
    HRESULT result =
        CoRegisterClassObject(identity->clsid, &factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &registration);
    if (FAILED(result)) {
        CoUninitialize();
        return Fail(L"the class cannot be offered: error " + std::to_wstring(result));
    }
    const UINT_PTR check = SetTimer(nullptr, 0, kCheckMs, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.wParam == check &&
            recorder.QuietMs() > (recorder.Claimed() ? kAbandonedMs : kUnclaimedMs)) {
            recorder.Log(R"({"event":"abandoned"})");
            recorder.Log(R"({"event":"exit"})");
            break;
        }
        DispatchMessageW(&message);
    }
    KillTimer(nullptr, check);
    CoRevokeClassObject(registration);
    CoUninitialize();
    return 0;
}

}  // namespace
}  // namespace orbelin::recorder

int wmain(int argc, wchar_t** argv)
{
    using namespace orbelin::recorder;
    std::wstring error;
    const std::optional<RecorderOptions> options = ParseRecorderOptions({argv + 1, argv + argc}, error);
    if (!options)
        return Fail(error);
    switch (options->mode) {
    case RecorderOptions::Mode::Register:
        error = RegisterRecorder(ThisProgram(), options->serverArguments);
        return error.empty() ? 0 : Fail(error);
    case RecorderOptions::Mode::Unregister:
        error = UnregisterRecorder();
        return error.empty() ? 0 : Fail(error);
    case RecorderOptions::Mode::Serve:
        break;
    }
    return Serve(*options);
}
