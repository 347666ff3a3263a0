// The server process ends by itself, with its documents closed and its private copies gone,
// whether the client quits it or only lets go of it; and "quit" needs no LibreOffice start.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "office_server_fixture.h"
#include "platform/automation/server_components.h"

namespace orbelin::office {
namespace {

struct Ending {
    const char* name;
    bool quits;  // else the client closes the server's standard input
};

class ServerLifetime : public OfficeServerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ServerLifetime, EndsByItselfAndLeavesNothingBehind)
{
    const QString workbook = PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("sheet.xlsx"));
    QTemporaryDir serverTemp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), serverTemp.path());

    QProcess server;
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral(OFFICE_SERVER), {QStringLiteral("--model"), QStringLiteral("ket")});
    ASSERT_TRUE(server.waitForStarted());
    const auto request = [](int id, const char* op, int object, const char* name, const QJsonArray& args = {}) {
        return QJsonDocument(QJsonObject{{"id", id}, {"op", op}, {"obj", object}, {"name", name}, {"args", args}})
            .toJson(QJsonDocument::Compact);
    };
    QList<QByteArray> requests = {request(1, "get", 0, "Workbooks"), request(2, "call", 1, "Open", {workbook}),
                                  request(3, "get", 0, "ActiveWorkbook")};
    if (GetParam().quits)
        requests << request(4, "call", 0, "Quit");
    for (const QByteArray& line : requests)
        server.write(line + '\n');
    if (!GetParam().quits)
        server.closeWriteChannel();

    // Generous: the first start of LibreOffice with a new profile takes seconds.
    ASSERT_TRUE(server.waitForFinished(120000)) << "the server did not end";
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    const QList<QByteArray> replies = server.readAllStandardOutput().split('\n');
    ASSERT_GE(replies.size(), requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const QJsonObject reply = QJsonDocument::fromJson(replies[i]).object();
        EXPECT_EQ(reply.value(QStringLiteral("id")).toInt(), i + 1);
        EXPECT_FALSE(reply.contains(QStringLiteral("error"))) << replies[i].toStdString();
    }
    EXPECT_EQ(QDir(serverTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "the private copies were left behind";
}

INSTANTIATE_TEST_SUITE_P(Endings, ServerLifetime,
                         ::testing::Values(Ending{"Quit", true}, Ending{"Released", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// What the main window does at close: a fresh Word and a fresh Excel, each told to quit, Word's
// Quit with its three optional arguments left out.
TEST_F(OfficeServerTest, ProgramCloseQuitsFreshInstances)
{
    automation::TWordApplication word(factory());
    automation::TExcelApplication excel(factory());
    EXPECT_NO_THROW(word.Quit());
    EXPECT_NO_THROW(excel.Quit());
}

}  // namespace
}  // namespace orbelin::office
