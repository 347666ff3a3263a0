#pragma once
// One document open in LibreOffice. It is a copy in a private directory, so the user's file is
// never written (nor locked) whatever LibreOffice does with what it opened.
#include "printer_paper.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace lok {
class Document;
class Office;
}  // namespace lok

namespace orbelin::office {

class OfficeDocument {
public:
    OfficeDocument(std::unique_ptr<QTemporaryDir> directory, lok::Office& office,
                   std::unique_ptr<lok::Document> document, const QString& path);
    ~OfficeDocument();
    OfficeDocument(const OfficeDocument&) = delete;
    OfficeDocument& operator=(const OfficeDocument&) = delete;

    // The user's file name, without its directory: the title of its print jobs.
    const QString& fileName() const { return fileName_; }
    // The user's file, as it was opened: what failures are about.
    const QString& path() const { return path_; }

    // Gives every page style of the document the paper, in portrait; for a document that names
    // none. Pages whose style LibreOffice does not change keep their paper.
    void LayOutOn(const Paper& paper);

    // Renders every page as PDF into `pdfPath`; throws MemberFailure.
    void SaveAsPdf(const QString& pdfPath);

    // The pictures the document links from the network, which are printed without.
    int remotePictures() const { return remotePictures_; }
    void SetRemotePictures(int count) { remotePictures_ = count; }

private:
    std::unique_ptr<QTemporaryDir> directory_;
    lok::Office& office_;
    std::unique_ptr<lok::Document> document_;
    QString path_;
    QString fileName_;
    int remotePictures_ = 0;
};

// LibreOfficeKit's text for its last failure, or an empty text.
QString LastOfficeError(lok::Office& office);

// The file:// URL of a local path, with blanks, "#", "%" and non-ASCII characters escaped.
QByteArray FileUrl(const QString& path);

}  // namespace orbelin::office
