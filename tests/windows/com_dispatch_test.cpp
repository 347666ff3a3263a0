// What reaches an IDispatch, and what becomes of its references, seen from a hand-made server
// object that records every call.
#include "com_fixture.h"
#include "platform/automation/com/com_dispatch_object.h"
#include "platform/automation/server_components.h"

#include <windows.h>

#include <oleauto.h>

#include <memory>
#include <string>
#include <vector>

namespace orbelin::automation {
namespace {

// One argument as it arrived: its type, and its value written out.
struct Received {
    VARTYPE type;
    std::u16string value;
    bool operator==(const Received&) const = default;
};

// One call as Invoke saw it. The entry is added before the outcome is decided, so calls that raise
// are recorded too.
struct Invocation {
    std::u16string member;
    WORD flags;
    std::vector<Received> args;  // in COM's order: the last argument first
    std::vector<DISPID> named;
    LCID namesLocale;  // what GetIDsOfNames was given for this member
    LCID locale;       // what Invoke was given
};

class RecordingDispatch;

// Every object made for one test, kept until the end so that a reference released too often is
// seen as a negative count, not as a crash.
struct Journal {
    // Held by pointer so that the addresses given out as interfaces stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<RecordingDispatch>> objects;
    std::vector<Invocation> invocations;
    // Invoke copies this into its entry, since the name lookup happens in an earlier, separate
    // call. The start value remains if an Invoke comes without any lookup before it.
    LCID lastNamesLocale = 0xFFFF;
    RecordingDispatch* Make();
};

// A member's DISPID is its index here, so Child is 1. Invoke indexes the table with the id it gets
// and relies on callers passing ids from GetIDsOfNames. A test that needs an unknown member must
// use a name that is not listed.
constexpr const char16_t* kMembers[] = {u"Open",      u"Child",          u"Caption",  u"Raise", u"RaiseLater",
                                        u"Workbooks", u"ActiveWorkbook", u"PrintOut", u"Save",  u"Close",
                                        u"Quit"};

// Invoke hands out this function for RaiseLater in place of a description; the text exists only
// once the caller has called it.
HRESULT STDMETHODCALLTYPE FillInLater(EXCEPINFO* info)
{
    info->bstrDescription = SysAllocString(L"Described when asked.");
    return S_OK;
}

// Turns an argument into text while the call is running, because its strings belong to the caller
// and may be gone or replaced afterwards. Types without a case keep their type and get an empty
// value, so a null arrives as VT_NULL with "".
Received Describe(const VARIANT& arg)
{
    switch (arg.vt) {
    case VT_BSTR:
        return {arg.vt, reinterpret_cast<const char16_t*>(arg.bstrVal)};
    case VT_BYREF | VT_BSTR:
        // A string by reference is a pointer to the BSTR, hence one more step than above.
        return {arg.vt, reinterpret_cast<const char16_t*>(*arg.pbstrVal)};
    case VT_I4:
        return {arg.vt, model::FromUtf8(std::to_string(arg.lVal))};
    case VT_BOOL:
        return {arg.vt, arg.boolVal == VARIANT_TRUE ? u"true" : u"false"};
    case VT_ERROR:
        return {arg.vt, arg.scode == DISP_E_PARAMNOTFOUND ? u"missing" : u"other error"};
    case VT_DISPATCH:
        return {arg.vt, u"object"};
    default:
        return {arg.vt, u""};
    }
}

// COM objects are never deleted through their interfaces, which therefore have no virtual
// destructor; the journal deletes these through their own type.
#ifdef __GNUC__
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
// A server object that counts its references but does not act on them: Release never deletes, and
// the journal owns the memory. Members are found by name through GetIDsOfNames and then run by
// Invoke, which writes to the journal shared by all objects of the test.
class RecordingDispatch : public IDispatch {
public:
    explicit RecordingDispatch(Journal& journal) : journal_(journal) {}
    virtual ~RecordingDispatch() = default;

    long references = 0;
    // Tells an object that was held and let go from one that nobody ever referenced, as both end
    // with a count of 0.
    long mostReferences = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IDispatch) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDispatch*>(this);
        // COM requires that a pointer handed out by QueryInterface carries a reference for the
        // caller to release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        mostReferences = std::max(mostReferences, ++references);
        return static_cast<ULONG>(references);
    }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID locale, DISPID* ids) override
    {
        // Noted before the search, so a failed lookup changes it too.
        journal_.lastNamesLocale = locale;
        const std::u16string name(reinterpret_cast<const char16_t*>(names[0]));
        for (DISPID id = 0; id < static_cast<DISPID>(std::size(kMembers)); ++id) {
            // The match is exact, case included, so callers must spell a member as the table does.
            if (name == kMembers[id]) {
                ids[0] = id;
                return S_OK;
            }
        }
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override
    {
        // The names locale is the one from the latest lookup on any object of this journal, which
        // is right as long as each call is looked up just before it is invoked.
        Invocation call{kMembers[id], flags, {}, {}, journal_.lastNamesLocale, locale};
        for (UINT i = 0; i < params->cArgs; ++i)
            call.args.push_back(Describe(params->rgvarg[i]));
        call.named.assign(params->rgdispidNamedArgs, params->rgdispidNamedArgs + params->cNamedArgs);
        journal_.invocations.push_back(call);

        const std::u16string member = kMembers[id];
        if (member == u"Raise") {
            exception->bstrDescription = SysAllocString(L"The server says no.");
            return DISP_E_EXCEPTION;
        }
        if (member == u"RaiseLater") {
            exception->pfnDeferredFillIn = FillInLater;
            return DISP_E_EXCEPTION;
        }
        // Arguments arrive last first, so index cArgs - 1 is the first one as written in the call.
        // It was described above, so the journal keeps the original text and not the replacement.
        if (member == u"Open" && params->cArgs > 0 && params->rgvarg[params->cArgs - 1].vt == (VT_BYREF | VT_BSTR)) {
            // A server may replace a string it was given by reference; the caller frees the new one.
            BSTR* text = params->rgvarg[params->cArgs - 1].pbstrVal;
            SysFreeString(*text);
            *text = SysAllocString(L"replaced by the server");
        }
        // The result pointer may be null when the caller wants no value, and then no object is
        // made. A new object starts at 0 references, so the AddRef below gives the caller the one
        // it must release.
        if (result &&
            (member == u"Open" || member == u"Child" || member == u"Workbooks" || member == u"ActiveWorkbook")) {
            result->vt = VT_DISPATCH;
            result->pdispVal = journal_.Make();
            result->pdispVal->AddRef();
        }
        return S_OK;
    }

private:
    Journal& journal_;
};

// Defined after the class because creating the object needs the complete type. The returned
// pointer does not own anything and lives as long as the journal.
RecordingDispatch* Journal::Make()
{
    objects.push_back(std::make_unique<RecordingDispatch>(*this));
    return objects.back().get();
}

class ComDispatchTest : public ComTest {
protected:
    Journal journal;
    // Must stay below journal: members are initialized in order of declaration, and this one calls
    // into it.
    RecordingDispatch* root = journal.Make();
};

TEST_F(ComDispatchTest, CallsPassArgumentsLastFirstInTheirComForms)
{
    const Variant object = WrapDispatch(root);
    const Variant document = object.Call(u"Open", {Variant::StringByRef(u"C:\\docs\\报告.doc"), u"by value",
                                                   Variant::Null(), Variant::Missing(), 7, true});

    ASSERT_EQ(journal.invocations.size(), 1u);
    const Invocation& call = journal.invocations[0];
    EXPECT_EQ(call.flags, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    EXPECT_TRUE(call.named.empty());
    // The reverse of the order written above: the string by reference comes first in the call and
    // last here. A missing argument travels as VT_ERROR with the code DISP_E_PARAMNOTFOUND.
    const std::vector<Received> expected = {{VT_BOOL, u"true"},     {VT_I4, u"7"},
                                            {VT_ERROR, u"missing"}, {VT_NULL, u""},
                                            {VT_BSTR, u"by value"}, {VT_BYREF | VT_BSTR, u"C:\\docs\\报告.doc"}};
    EXPECT_EQ(call.args, expected);
    EXPECT_TRUE(document.isObject());
}

TEST_F(ComDispatchTest, GetsAreMethodOrPropertyGetAndPutsNameTheirValue)
{
    const Variant object = WrapDispatch(root);
    object.Get(u"Child", {3});
    object.Put(u"Caption", u"塔维诺调用 WPS");

    ASSERT_EQ(journal.invocations.size(), 2u);
    EXPECT_EQ(journal.invocations[0].flags, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    const Invocation& put = journal.invocations[1];
    EXPECT_EQ(put.flags, DISPATCH_PROPERTYPUT);
    // IDispatch expects the new value of a property put to be a named argument with this id, even
    // though it is the sole argument.
    EXPECT_EQ(put.named, std::vector<DISPID>{DISPID_PROPERTYPUT});
    EXPECT_EQ(put.args, std::vector<Received>({{VT_BSTR, u"塔维诺调用 WPS"}}));
}

TEST_F(ComDispatchTest, EveryReferenceIsReleasedExactlyOnce)
{
    {
        // The inner block ends the life of the variants, so the counts are read only after their
        // destructors have run.
        Variant object = WrapDispatch(root);
        const Variant child = object.Call(u"Child");
        Variant copy = child;
        // An object passed back as an argument, and a result nobody keeps.
        object.Call(u"Open", {child});
        object.Get(u"Child");
        copy.Clear();
        // Clearing the copy and dropping results must not touch the root, which the first variant
        // still holds.
        ASSERT_GT(root->references, 0);
    }
    // The root, the child from Call, the result of Open and the child from Get.
    ASSERT_EQ(journal.objects.size(), 4u);
    for (const auto& object : journal.objects) {
        EXPECT_EQ(object->references, 0);
        EXPECT_GT(object->mostReferences, 0);
    }
}

TEST_F(ComDispatchTest, AMemberThatRaisedGivesTheServersDescription)
{
    const Variant object = WrapDispatch(root);
    EXPECT_EQ(ErrorText([&] { object.Call(u"Raise"); }), "The server says no.");
    EXPECT_EQ(ErrorText([&] { object.Call(u"RaiseLater"); }), "Described when asked.");
    EXPECT_EQ(ErrorText([&] { object.Put(u"Missing", 1); }), "The office suite has no “Missing”.");
}

// Hands out the recording object as every application, new or running.
class RecordingFactory : public AutomationFactory {
public:
    explicit RecordingFactory(RecordingDispatch* root) : root_(root) {}
    Variant CreateObject(const std::u16string&) override { return WrapDispatch(root_); }
    Variant GetActiveObject(const std::u16string&) override { return WrapDispatch(root_); }

private:
    RecordingDispatch* root_;
};

// The locales each recorded call named, as "member namesLocale/invokeLocale".
std::vector<std::string> LocalesOf(const std::vector<Invocation>& invocations)
{
    std::vector<std::string> seen;
    for (const Invocation& call : invocations)
        seen.push_back(model::ToUtf8(call.member) + " " + std::to_string(call.namesLocale) + "/" +
                       std::to_string(call.locale));
    return seen;
}

// The lookup and the invocation must name the same locale. Open is called on the result of
// Workbooks and not on the application, so its 0/0 shows that the neutral locale carries over to
// objects obtained from Excel.
TEST_F(ComDispatchTest, ExcelsCallsNameTheNeutralLocaleAndOthersTheUsersDefault)
{
    RecordingFactory servers(root);
    {
        TExcelApplication excel(servers);
        TExcelWorkbook workbook(servers);
        TWordApplication word(servers);
        excel.Workbooks().Call(u"Open", {u"C:\\表格.xls"});
        // A workbook the program got elsewhere, in the user's default, is called as Excel's.
        workbook.ConnectTo(WrapDispatch(root).Call(u"ActiveWorkbook"));
        workbook.PrintOut();
        workbook.Save();
        workbook.Close();
        word.Quit();
    }
    // LOCALE_USER_DEFAULT is 1024, so an entry reads "Quit 1024/1024".
    const std::string user = std::to_string(LOCALE_USER_DEFAULT);
    const std::vector<std::string> expected = {"Workbooks 0/0",
                                               "Open 0/0",
                                               "ActiveWorkbook " + user + "/" + user,
                                               "PrintOut 0/0",
                                               "Save 0/0",
                                               "Close 0/0",
                                               "Quit " + user + "/" + user};
    EXPECT_EQ(LocalesOf(journal.invocations), expected);
    for (const auto& object : journal.objects)
        EXPECT_EQ(object->references, 0);
}

}  // namespace
}  // namespace orbelin::automation
