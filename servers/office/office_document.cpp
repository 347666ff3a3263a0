#include "office_document.h"

// For initializeForRendering.
#define LOK_USE_UNSTABLE_API
#include "automation_object.h"
#include "checked_file.h"
#include "page_paper.h"
#include "platform/automation/localserver/wire_keys.h"
#include "stored_paper.h"
#include "temporary_space.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <LibreOfficeKit/LibreOfficeKit.hxx>

namespace orbelin::office {
namespace {

namespace reason = automation::wire::reason;

// Comments stay out of the printed PDF, as in LibreOffice's own export. That export reads its
// settings (where notes are off) only when it is given no options; LibreOfficeKit always gives
// it one (bookmarks on), so the export's built-in defaults apply, and those put every comment in
// as a PDF note, which some viewers and print paths draw. Given as JSON, the options are taken
// as they are.
constexpr char kPdfExportOptions[] = "{\"ExportNotes\":{\"type\":\"boolean\",\"value\":\"false\"},"
                                     "\"ExportNotesInMargin\":{\"type\":\"boolean\",\"value\":\"false\"}}";

MemberFailure RenderFailure(const QString& path, const QString& fileName, const QString& detail, bool diskFull)
{
    return MemberFailure(
        QStringLiteral("LibreOffice could not render \"%1\" for printing%2.%3")
            .arg(fileName, detail,
                 diskFull ? QStringLiteral(" The disk of the temporary directory is full.") : QString()),
        FailureReason{diskFull ? reason::kDiskFull : reason::kRenderFailed, path});
}

}  // namespace

OfficeDocument::OfficeDocument(std::unique_ptr<QTemporaryDir> directory, lok::Office& office,
                               std::unique_ptr<lok::Document> document, const QString& path)
    : directory_(std::move(directory)),
      office_(office),
      document_(std::move(document)),
      path_(path),
      fileName_(QFileInfo(path).fileName())
{}

// LibreOffice closes the document before its private directory goes.
OfficeDocument::~OfficeDocument() = default;

// LibreOffice may report success for a PDF that a full disk cut short or stripped of its
// pictures: the file and the room left are checked too.
void OfficeDocument::SaveAsPdf(const QString& pdfPath)
{
    const DocumentRoom room(QFileInfo(pdfPath).path(), directory_->filePath(fileName_), path_);
    room.Require();
    if (!document_->saveAs(FileUrl(pdfPath).constData(), "pdf", kPdfExportOptions)) {
        const bool diskFull = room.RanShort();
        QFile::remove(pdfPath);
        // LibreOffice's own text names the private PDF's URL: the log's.
        qWarning("LibreOffice could not render %s: %s", qUtf8Printable(path_),
                 qUtf8Printable(LastOfficeError(office_)));
        throw RenderFailure(path_, fileName_, {}, diskFull);
    }
    if (!IsWholePdf(pdfPath)) {
        const bool diskFull = room.RanShort();
        QFile::remove(pdfPath);
        throw RenderFailure(path_, fileName_, QStringLiteral(": the PDF it wrote is incomplete"), diskFull);
    }
    // A whole PDF may still lack the pictures whose temporary files could not be written.
    if (room.RanShort()) {
        QFile::remove(pdfPath);
        throw room.Failure();
    }
}

void OfficeDocument::LayOutOn(const Paper& paper)
{
    // LibreOffice refuses to change a document it opened read-only: nothing to wait for.
    if (WordDocumentOpensReadOnly(directory_->filePath(fileName_)))
        return;
    // The page size command acts on the view's page style: the document needs its view set up
    // first.
    document_->initializeForRendering(nullptr);
    LayOutEveryPageOn(*document_, paper);
}

QString LastOfficeError(lok::Office& office)
{
    char* error = office.getError();
    if (error == nullptr)
        return {};
    QString text = QString::fromUtf8(error);
    office.freeError(error);
    return text;
}

QByteArray FileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toUtf8();
}

}  // namespace orbelin::office
