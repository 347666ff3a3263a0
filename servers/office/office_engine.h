#pragma once
// LibreOffice inside this process, through LibreOfficeKit: started at the first document that
// is opened, once per process, with a profile of our own so that the user's settings and
// running LibreOffice are left alone.
#include "automation_object.h"
#include "document_family.h"
#include "process_end.h"
#include "session_directory.h"

#include <QString>

#include <memory>
#include <optional>

namespace lok {
class Office;
}

namespace orbelin::office {

class OfficeDocument;

class OfficeEngine {
public:
    // `programDirectory`: LibreOffice's "program" directory; `profileDirectory`: where its
    // profile lives (created on the first start).
    OfficeEngine(QString programDirectory, QString profileDirectory);
    ~OfficeEngine();
    OfficeEngine(const OfficeEngine&) = delete;
    OfficeEngine& operator=(const OfficeEngine&) = delete;

    bool Installed() const;
    // The private directory of this process (empty when none could be made).
    QString SessionDirectoryPath() const { return sessionDirectory_.isValid() ? sessionDirectory_.path() : QString(); }
    // Why nothing can be printed when LibreOffice is not installed.
    MemberFailure NotInstalled() const;

    // Starts LibreOffice now rather than at the first document, and has it make a PDF of an
    // empty document of the family, so that its application and the PDF export are loaded too.
    // The empty document is of `documentType` ("doc", "docx", "xls", "xlsx"), so that the first
    // document's import filter is loaded as well; of the family's most common type when that
    // names none of the family's. A failure is reported by the first document's Open. Called for
    // a spare: until its first request, the end of its input or an ending signal ends the
    // process at once.
    void Preload(DocumentFamily family, const QString& documentType = {}) noexcept;

    // Opens a private copy of the document; its macros never run. Throws MemberFailure when the
    // file does not exist, cannot be read or copied, is locked by a password, or is no document
    // of `family` that LibreOffice can open.
    std::unique_ptr<OfficeDocument> Open(const QString& path, DocumentFamily family);

private:
    // The profile this process starts LibreOffice on; see the definition.
    QString SessionProfile(int& templateLock);
    lok::Office& Started();

    QString programDirectory_;
    QString profileDirectory_;
    // The temporary directory of this process, LibreOffice's included: LibreOffice leaves its
    // own behind, and this goes, with all in it, after LibreOffice.
    SessionDirectory sessionDirectory_;
    // A spare's: ends the process at once when the spare is let go of before its first request,
    // also during LibreOffice's start and shutdown (destroyed after office_).
    std::unique_ptr<IdleSpareWatch> idleSpareWatch_;
    std::unique_ptr<lok::Office> office_;
    std::optional<MemberFailure> startFailure_;
};

}  // namespace orbelin::office
