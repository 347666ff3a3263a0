// The presentation model, called as the batch prints a presentation with PowerPoint or WPS
// Presentation: real Impress prints each slide on a page of its own, and a file that is no
// presentation, or a damaged one, is refused with its reason before anything prints.
#include "office_server_fixture.h"
#include "platform/automation/variant.h"
#include "support/stored_zip.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orbelin::office {
namespace {

using automation::CreateOleObject;
using automation::Variant;

// Has to match the number of slides in the slides.* fixtures, which carry the texts "Orbelin slide
// 1" to "Orbelin slide 3".
constexpr int kSlides = 3;
// Office's three-state values are integers in which true is -1, so a C++ bool would not do here.
constexpr int32_t kMsoTrue = -1, kMsoFalse = 0;

// The fixture is the file copied and fileName is the name it gets, so content can be tried under
// another extension or an awkward name.
struct PresentationCase {
    const char* name;
    const char16_t* identifier;
    const char* fixture;
    const char* fileName;
};

class PresentationPrinting : public OfficeServerTest, public ::testing::WithParamInterface<PresentationCase> {};

// Opened, printed twice, closed, quit: the batch's calls for a job of two copies.
void PrintTwoCopies(automation::LocalServerFactory& factory, const char16_t* identifier, const QString& path)
{
    Variant application = CreateOleObject(factory, identifier);
    // This setting governs files opened by code, so it comes before Open.
    application.Put(u"AutomationSecurity", int32_t{3});
    // The three flags after the path are ReadOnly, Untitled and WithWindow: read-only, under its
    // own name, with no window.
    Variant presentation =
        application.Get(u"Presentations")
            .Call(u"Open", {Variant::StringByRef(path.toStdU16String()), kMsoTrue, kMsoFalse, kMsoFalse});
    // Two separate calls, not a copies argument, so the printer receives two jobs.
    presentation.Call(u"PrintOut");
    presentation.Call(u"PrintOut");
    presentation.Call(u"Close");
    application.Call(u"Quit");
}

TEST_P(PresentationPrinting, PrintsEverySlideOnAPageOfItsOwnPerCopy)
{
    const PresentationCase& c = GetParam();
    const QString path = PlaceFixture(QString::fromUtf8(c.fixture), QString::fromUtf8(c.fileName));
    PrintTwoCopies(factory(), c.identifier, path);
    for (const PrintedJob& job : PrintedJobs(2)) {
        // The extracted text has one form feed a page, so three slides must give exactly three;
        // slides sharing a page or a blank extra page would change the count.
        EXPECT_EQ(job.text.count(u'\f'), kSlides) << job.text.toStdString();
        for (int slide = 1; slide <= kSlides; ++slide)
            EXPECT_TRUE(job.text.contains(QStringLiteral("Orbelin slide %1").arg(slide))) << job.text.toStdString();
        // The job is titled with the placed file's name, which for the Pptx case includes Chinese
        // characters, a space and "#".
        EXPECT_EQ(job.title, QFileInfo(path).fileName());
    }
}

// The generator returns the case's name because GoogleTest accepts only letters, digits and
// underscores in test names, which the file names would break.
INSTANTIATE_TEST_SUITE_P(Formats, PresentationPrinting,
                         ::testing::Values(PresentationCase{"Pptx", u"PowerPoint.Application", "slides.pptx",
                                                            "讲稿 #1.pptx"},
                                           PresentationCase{"Odp", u"kwpp.Application", "slides.odp", "slides.odp"},
                                           // WPS Presentation's own files are PowerPoint 97 files.
                                           PresentationCase{"Dps", u"kwpp.Application", "slides.ppt", "slides.dps"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(OfficeServerTest, WhatCannotPrintAsAPresentationIsRefusedWithItsReason)
{
    const QString damaged = DocumentsDirectory() + QStringLiteral("/damaged.pptx");
    QFile::copy(QStringLiteral(OFFICE_FIXTURES "/slides.pptx"), damaged);
    // A zip keeps its directory of entries at the end, so cutting the file in half removes it
    // while the start still looks like a package.
    QFile::resize(damaged, QFileInfo(damaged).size() / 2);
    // The Word and Excel files bear presentation extensions, so the refusal has to come from their
    // content and not from their names.
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {PlaceFixture(QStringLiteral("word.docx"), QStringLiteral("letter.pptx")), "is not a presentation"},
        {PlaceFixture(QStringLiteral("word.doc"), QStringLiteral("letter.ppt")), "is not a presentation"},
        {PlaceFixture(QStringLiteral("sheet.xlsx"), QStringLiteral("sheet.odp")), "is not a presentation"},
        {damaged, "damaged"},
        {PlaceFixture(QStringLiteral("encrypted.pptx"), QStringLiteral("locked.pptx")), "protected by a password"},
        {PlaceFixture(QStringLiteral("encrypted.odp"), QStringLiteral("locked.odp")), "protected by a password"},
    };
    for (const auto& c : cases) {
        // A new application is created for each file, so one refusal cannot influence the next.
        const std::optional<std::string> error = AutomationErrorOf([&] {
            Variant application = CreateOleObject(factory(), u"PowerPoint.Application");
            application.Get(u"Presentations").Call(u"Open", {Variant::StringByRef(c.path.toStdU16String())});
        });
        // Stops the test here when nothing was refused, because the next check dereferences the
        // error.
        ASSERT_TRUE(error) << c.path.toStdString();
        EXPECT_NE(error->find(c.reason), std::string::npos) << *error;
    }
    // Checked after all the files: none of the refused ones may have left a print job.
    EXPECT_EQ(cups().JobCount(), 0);
}

}  // namespace
}  // namespace orbelin::office
