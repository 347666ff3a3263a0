#include "office_document.h"

#include <LibreOfficeKit/LibreOfficeKit.hxx>
#include <QUrl>

#include "automation_object.h"

namespace orbelin::office {

OfficeDocument::OfficeDocument(std::unique_ptr<QTemporaryDir> directory, lok::Office& office,
                               std::unique_ptr<lok::Document> document, QString fileName)
    : directory_(std::move(directory)), office_(office), document_(std::move(document)), fileName_(std::move(fileName))
{
}

// LibreOffice closes the document before its private directory goes.
OfficeDocument::~OfficeDocument() = default;

void OfficeDocument::SaveAsPdf(const QString& pdfPath)
{
    if (!document_->saveAs(FileUrl(pdfPath).constData(), "pdf"))
        throw MemberFailure(QStringLiteral("LibreOffice could not render \"%1\" for printing: %2")
                                .arg(fileName_, LastOfficeError(office_)));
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
