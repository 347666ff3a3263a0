// Late binding against real automation servers: Wine's (and Windows') scripting runtime.
#include "com_fixture.h"
#include "platform/automation/com/com_dispatch_object.h"

#include <windows.h>

#include <oleauto.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace orbelin::automation {
namespace {

constexpr char16_t kDictionary[] = u"Scripting.Dictionary";

// Gives each test a dictionary of its own. The member is initialised after the ComTest base, whose
// factory it uses.
class ScriptingDictionaryTest : public ComTest {
protected:
    Variant dictionary = factory.CreateObject(kDictionary);
};

TEST_F(ComTest, CreatesAnObjectByIdentifierInAnyLetterCase)
{
    for (const char16_t* identifier : {u"Scripting.Dictionary", u"SCRIPTING.dictionary"}) {
        const Variant dictionary = CreateOleObject(factory, identifier);
        dictionary.Call(u"Add", {u"key", 7});
        // Each pass creates a new object, so the count is 1 both times; a shared one would refuse
        // the second "key".
        EXPECT_EQ(dictionary.Get(u"Count"), Variant(1));
    }
}

TEST_F(ScriptingDictionaryTest, AddsCountsReadsItemsAndTakesAPut)
{
    // Text comparison (1) only shows in the lookups below if the put reached the object.
    dictionary.Put(u"CompareMode", 1);
    // Items come only after the CompareMode put, because the dictionary refuses a change of that
    // property once it holds any.
    dictionary.Call(u"Add", {u"Key", 42});
    dictionary.Call(u"Add", {u"other", u"文本"});

    EXPECT_EQ(dictionary.Get(u"CompareMode"), Variant(1));
    EXPECT_EQ(dictionary.Get(u"Count"), Variant(2));
    // Finds "Key" only under text comparison; the default binary comparison would tell the two
    // spellings apart. The key travels as an argument of the property read.
    EXPECT_EQ(dictionary.Get(u"Item", {u"KEY"}), Variant(42));
    EXPECT_EQ(dictionary.Get(u"item", {u"OTHER"}), Variant(u"文本"));
    // Exists is asked because reading Item with an absent key would add that key.
    EXPECT_EQ(dictionary.Call(u"Exists", {u"third"}), Variant(false));
}

TEST_F(ScriptingDictionaryTest, FailuresSayWhatFailed)
{
    dictionary.Call(u"Add", {u"key", 1});

    // Windows' runtime describes the failure; Wine's gives only its code, so the member is named.
    const std::string duplicate = ErrorText([&] { dictionary.Call(u"Add", {u"key", 2}); });
    EXPECT_TRUE(duplicate.find("already associated") != std::string::npos ||
                duplicate == "The office suite's “Add” failed (0x800A01C9).")
        << duplicate;
    EXPECT_EQ(ErrorText([&] { dictionary.Call(u"NoSuchMember", {1}); }), "The office suite has no “NoSuchMember”.");
    EXPECT_EQ(dictionary.Get(u"Count"), Variant(1));
}

TEST_F(ComTest, AnUnregisteredIdentifierIsReportedAsSuch)
{
    const std::string expected =
        "Microsoft Word cannot be started (the automation server “word.Application” is not registered). Check that "
        "Microsoft Office is installed. To use WPS Office instead, delete %TEMP%\\OrbelinToolType.Ini and start this "
        "program again.";
    EXPECT_EQ(ErrorText([&] { factory.CreateObject(u"word.Application"); }), expected);
    EXPECT_EQ(ErrorText([&] { factory.GetActiveObject(u"word.Application"); }), expected);
}

TEST_F(ComTest, GetActiveObjectFindsTheRegisteredInstanceOnly)
{
    EXPECT_EQ(
        ErrorText([&] { factory.GetActiveObject(kDictionary); }),
        "The office suite is not running (the automation server “Scripting.Dictionary” has no running instance).");

    const Variant running = factory.CreateObject(kDictionary);
    running.Call(u"Add", {u"mine", 1});
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(L"Scripting.Dictionary", &clsid), S_OK);
    DWORD registration = 0;
    ASSERT_EQ(RegisterActiveObject(dynamic_cast<ComDispatchObject&>(running.object()).Dispatch(), clsid,
                                   ACTIVEOBJECT_STRONG, &registration),
              S_OK);

    const Variant attached = factory.GetActiveObject(u"scripting.dictionary");
    EXPECT_EQ(attached.Get(u"Item", {u"mine"}), Variant(1));
    EXPECT_EQ(RevokeActiveObject(registration, nullptr), S_OK);
}

// The scripting runtime's file object has members with optional parameters.
TEST_F(ComTest, AMissingArgumentLeavesAnOptionalParameterToItsDefault)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orbelin-com-" + std::to_string(GetCurrentProcessId()) + ".txt");
    const Variant files = factory.CreateObject(u"Scripting.FileSystemObject");

    // CreateTextFile(FileName, [Overwrite], [Unicode]) gives back a text stream object.
    const Variant stream = files.Call(u"CreateTextFile", {path.u16string(), Variant::Missing(), Variant::Missing()});
    // The calls below need an object, so the test stops here without one.
    ASSERT_TRUE(stream.isObject());
    stream.Call(u"Write", {u"written"});
    // Closing writes out the text and frees the file for reading.
    stream.Call(u"Close");
    std::ifstream in(path, std::ios::binary);
    // The exact bytes show that Unicode took its default of false: a Unicode file would start with
    // a mark and use two bytes a character.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "written");
    // Closed first, as Windows would refuse to delete the file while this stream holds it.
    in.close();

    files.Call(u"DeleteFile", {path.u16string(), Variant::Missing()});
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace orbelin::automation
