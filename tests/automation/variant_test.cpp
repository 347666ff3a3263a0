/*
 * Checks the value that carries arguments and results of automation calls: which kinds it holds,
 * how values compare, and how object values forward calls and share ownership. No server runs
 * here; a fake object in memory stands in for one, records the calls it gets and reports its own
 * destruction through a flag of the test.
 */
#include "platform/automation/variant.h"

#include "recording_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace orbelin::automation {
namespace {

// Records the calls it gets and whether it still exists.
class FakeObject : public DispatchObject {
public:
    explicit FakeObject(bool& destroyed) : destroyed_(destroyed) {}
    ~FakeObject() override { destroyed_ = true; }
    Variant Get(const std::u16string& name, const Arguments& args) override
    {
        calls.push_back(u"get " + name);
        // Echoes the first argument, so the caller can see that arguments arrive.
        return args.empty() ? Variant() : args.front();
    }
    void Put(const std::u16string& name, const Variant& value) override
    {
        calls.push_back(u"put " + name);
        lastValue = value;
    }
    Variant Call(const std::u16string& name, const Arguments& args) override
    {
        calls.push_back(u"call " + name);
        // Answers with the number of arguments; missing ones count, so two of them give 2.
        return static_cast<int32_t>(args.size());
    }

    std::vector<std::u16string> calls;
    Variant lastValue;

private:
    // Belongs to the test and must outlive the object, whose destructor writes to it.
    bool& destroyed_;
};

TEST(Variant, HoldsEachKindAndRefusesTheOthers)
{
    EXPECT_EQ(Variant().kind(), Variant::Kind::Empty);
    EXPECT_EQ(Variant::Null().kind(), Variant::Kind::Null);
    EXPECT_EQ(Variant::Missing().kind(), Variant::Kind::Missing);
    EXPECT_TRUE(Variant(false).kind() == Variant::Kind::Bool && !Variant(false).toBool());
    EXPECT_EQ(Variant(std::numeric_limits<int32_t>::min()).toInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Variant(u"文档").toString(), u"文档");
    // A null pointer gives an Empty value, not an object value with nothing behind it.
    EXPECT_EQ(Variant(std::shared_ptr<DispatchObject>()).kind(), Variant::Kind::Empty);

    EXPECT_THROW(Variant(1).toString(), AutomationError);
    // Kinds are not converted, even where the text reads as a number.
    EXPECT_THROW(Variant(u"1").toInt(), AutomationError);
    EXPECT_THROW(Variant(1).toBool(), AutomationError);
    EXPECT_THROW(Variant::Null().objectPtr(), AutomationError);
}

TEST(Variant, ComparesValuesAndTheWayAStringIsPassed)
{
    EXPECT_EQ(Variant(u"a"), Variant(u"a"));
    EXPECT_EQ(Variant::StringByRef(u"a"), Variant::StringByRef(u"a"));
    EXPECT_TRUE(Variant::StringByRef(u"a").byRef());
    EXPECT_NE(Variant::StringByRef(u"a"), Variant(u"a"));
    EXPECT_NE(Variant(), Variant::Null());
    EXPECT_NE(Variant(), Variant::Missing());
    // Kind counts in a comparison, though 0 == false in plain C++.
    EXPECT_NE(Variant(0), Variant(false));
    EXPECT_EQ(Variant::Missing(), Variant::Missing());
}

TEST(Variant, CallsOnAnythingButAnObjectThrow)
{
    for (const Variant& value :
         {Variant(), Variant::Null(), Variant(true), Variant(7), Variant(u"x"), Variant::Missing()}) {
        EXPECT_THROW(value.Get(u"Documents"), AutomationError);
        EXPECT_THROW(value.Put(u"Visible", false), AutomationError);
        EXPECT_THROW(value.Call(u"Quit"), AutomationError);
    }
}

TEST(Variant, CopiesShareTheObjectUntilTheLastGoes)
{
    bool destroyed = false;
    auto fake = std::make_shared<FakeObject>(destroyed);
    Variant first(std::static_pointer_cast<DispatchObject>(fake));
    // Usable only while a variant holds the object, so everything read through it comes before
    // `second` is overwritten.
    FakeObject& object = *fake;
    // Leaves the variants as sole owners; otherwise the flag could not turn true below.
    fake.reset();
    Variant second = first;
    EXPECT_EQ(first, second);

    EXPECT_EQ(second.Get(u"Item", {Variant(3)}), Variant(3));
    first.Put(u"Visible", Variant(false));
    EXPECT_EQ(second.Call(u"PrintOut", {Variant::Missing(), Variant::Missing()}), Variant(2));
    EXPECT_EQ(object.calls, (std::vector<std::u16string>{u"get Item", u"put Visible", u"call PrintOut"}));
    EXPECT_EQ(object.lastValue, Variant(false));

    first.Clear();
    EXPECT_TRUE(first.isEmpty());
    EXPECT_FALSE(destroyed);
    // Assigning a value of another kind drops the last share at once.
    second = Variant(1);
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace orbelin::automation
