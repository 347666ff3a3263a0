// Each PrintOut of the office server names the job it handed to CUPS, so that the batch can
// follow it: the scheduler's own id and the queue that took it.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace orbelin::model {
// Readable failure messages.
static void PrintTo(const SpooledJob& job, std::ostream* out)
{
    *out << QString::fromStdU16String(job.printer).toStdString() << '-' << job.id;
}
}  // namespace orbelin::model

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;
using model::SpooledJob;

// Every job the scheduler knows of, finished or not, as it names them, in the order of their ids.
std::vector<SpooledJob> SchedulerJobs()
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::vector<SpooledJob> named;
    for (int i = 0; i < count; ++i)
        named.push_back({QString::fromUtf8(jobs[i].dest).toStdU16String(), jobs[i].id});
    cupsFreeJobs(count, jobs);
    std::sort(named.begin(), named.end(), [](const SpooledJob& a, const SpooledJob& b) { return a.id < b.id; });
    return named;
}

struct ModelCase {
    const char* name;
    const char16_t* identifier;
    const char* fixture;
};

class SpooledJobsOfPrintOut : public OfficeServerCases<ModelCase> {};

// Opens the document as the batch does with that model; returns it, and the application in
// `application`.
Variant OpenDocument(automation::LocalServerFactory& factory, const ModelCase& model, const QString& path,
                     Variant& application)
{
    application = CreateOleObject(factory, model.identifier);
    const std::u16string name = path.toStdU16String();
    if (path.endsWith(QStringLiteral(".docx")))
        return application.Get(u"Documents").Call(u"Open", {Variant::StringByRef(name)});
    if (path.endsWith(QStringLiteral(".xlsx"))) {
        application.Get(u"Workbooks").Call(u"Open", {Variant::StringByRef(name)});
        return application.Get(u"ActiveWorkbook");
    }
    return application.Get(u"Presentations").Call(u"Open", {Variant::StringByRef(name)});
}

TEST_P(SpooledJobsOfPrintOut, NameTheSchedulersJobsOnTheDefaultQueue)
{
    const ModelCase& model = GetParam();
    const QString path = PlaceFixture(QString::fromUtf8(model.fixture), QString::fromUtf8(model.fixture));
    Variant application;
    Variant document = OpenDocument(factory(), model, path, application);
    EXPECT_TRUE(factory().TakeSpooledJobs().empty());  // opening spools nothing

    document.Call(u"PrintOut");
    document.Call(u"PrintOut");
    document.Clear();
    application.Call(u"Quit");

    const std::vector<SpooledJob> spooled = factory().TakeSpooledJobs();
    const std::vector<SpooledJob> scheduler = SchedulerJobs();
    ASSERT_EQ(scheduler.size(), 2u);
    EXPECT_EQ(scheduler.front().printer, u"capture");
    EXPECT_EQ(spooled, scheduler);
    EXPECT_TRUE(factory().TakeSpooledJobs().empty());
}

INSTANTIATE_TEST_SUITE_P(Models, SpooledJobsOfPrintOut,
                         ::testing::Values(ModelCase{"Word", u"word.Application", "word.docx"},
                                           ModelCase{"Spreadsheet", u"ket.Application", "sheet.xlsx"},
                                           ModelCase{"Presentation", u"PowerPoint.Application", "slides.pptx"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace orbelin::office
