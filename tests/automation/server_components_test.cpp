/*
 * Drives the Word, Excel and workbook components against recording servers that the fixture
 * registers, and judges them mostly by the request log. A component takes the factory when it is
 * built and connects on Connect() or on its first member call, by its connect kind. A workbook is
 * bound with ConnectTo instead. Log lines of requests start with the object's handle, 0 for the
 * application.
 */
#include "platform/automation/server_components.h"

#include "recording_fixture.h"

#include <gtest/gtest.h>

namespace orbelin::automation {
namespace {

// Arguments left out still travel, as missing: Quit() sends three of them, while Quit(false) sends
// false and two.
const QString kMissing3 = QStringLiteral(R"([{"missing":true},{"missing":true},{"missing":true}])");

class ServerComponents : public RecordingFixture {
protected:
    void SetUp() override
    {
        Register(QStringLiteral("word.application"), {"--empty", "quit"}, QStringLiteral("word"));
        Register(QStringLiteral("excel.application"), {"--empty", "PrintOut", "--empty", "Save", "--empty", "Close"},
                 QStringLiteral("excel"));
    }
};

TEST_F(ServerComponents, RunningOrNewAttachesToAHeldInstance)
{
    const Variant held = CreateOleObject(factory_, u"Word.Application");
    TWordApplication word(factory_);  // ckRunningOrNew

    word.Quit();

    EXPECT_EQ(Log(), (QStringList{"start word", "0 call Quit " + kMissing3}));
    // `held` fails only because the component's Quit reached the same server.
    EXPECT_THROW(held.Get(u"Documents"), AutomationError);  // that instance has quit
}

TEST_F(ServerComponents, RunningOrNewStartsOneWhenNoneIsHeld)
{
    TWordApplication word(factory_);
    EXPECT_FALSE(word.connected());

    word.Quit(Variant(false));

    EXPECT_EQ(Log(), (QStringList{"start word", R"(0 call Quit [false,{"missing":true},{"missing":true}])"}));
}

TEST_F(ServerComponents, NewInstanceStartsAnotherAndConnectsOnlyOnce)
{
    const Variant held = CreateOleObject(factory_, u"excel.application");
    TExcelApplication excel(factory_);  // ckNewInstance

    excel.Connect();
    excel.Connect();
    excel.Workbooks();
    held.Get(u"Workbooks");  // each server has logged its start once it has answered
    EXPECT_EQ(StartCount(), 2);

    excel.setConnectKind(ConnectKind::ckRunningOrNew);
    excel.Disconnect();
    excel.Workbooks();
    EXPECT_EQ(StartCount(), 2);
    // One from the component's first server, one from `held`, one after reconnecting to the held
    // server; both servers log their application as 0.
    EXPECT_EQ(Log().count(QStringLiteral("0 get Workbooks []")), 3);
}

TEST_F(ServerComponents, DisconnectReleasesWithoutQuitting)
{
    TWordApplication word(factory_);
    word.Connect();

    word.Disconnect();

    EXPECT_FALSE(word.connected());
    // "eof" with no Quit before it: the input was closed, nothing more.
    EXPECT_EQ(Log(), (QStringList{"start word", "eof"}));
}

TEST_F(ServerComponents, AWorkbookBoundWithConnectToPrintsSavesAndCloses)
{
    TExcelApplication excel(factory_);
    TExcelWorkbook workbook(factory_);  // no server is registered for it: it must never connect by itself

    excel.Workbooks().Call(u"Open", {Variant(u"/x.xls")});
    workbook.ConnectTo(excel.ActiveWorkbook());
    workbook.PrintOut();
    workbook.Save();
    workbook.Close();
    workbook.ConnectTo(excel.ActiveWorkbook());  // the next job drops the previous workbook
    excel.Quit();

    const QString missing8 = QStringLiteral("[") + QStringList(8, R"({"missing":true})").join(u',') + u']';
    // Workbooks is handle 1 and the opened workbook 2, both released when the statement ends.
    // ActiveWorkbook then gives 3, which is released only after the next one has been fetched,
    // since the argument is evaluated before ConnectTo runs.
    EXPECT_EQ(Log(),
              (QStringList{"start excel", "0 get Workbooks []", R"(1 call Open ["/x.xls"])", "2 release", "1 release",
                           "0 get ActiveWorkbook []", "3 call PrintOut " + missing8, "3 call Save []",
                           "3 call Close " + kMissing3, "0 get ActiveWorkbook []", "3 release", "0 call Quit []"}));
}

TEST_F(ServerComponents, ConnectToRefusesAValueThatIsNoObject)
{
    TExcelApplication excel(factory_);
    TExcelWorkbook workbook(factory_);
    workbook.ConnectTo(excel.ActiveWorkbook());

    EXPECT_THROW(workbook.ConnectTo(Variant::Null()), AutomationError);
    // The refused value also costs the earlier binding, so later calls cannot reach the previous
    // workbook.
    EXPECT_FALSE(workbook.connected());
}

}  // namespace
}  // namespace orbelin::automation
