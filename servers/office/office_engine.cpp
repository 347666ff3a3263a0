#include "office_engine.h"

// For the document types that getDocumentType() answers.
#define LOK_USE_UNSTABLE_API
#include "automation_object.h"
#include "binary_header.h"
#include "busy_watch.h"
#include "checked_file.h"
#include "default_paper_setting.h"
#include "document_content.h"
#include "ending_signals.h"
#include "font_substitutes.h"
#include "markup_links.h"
#include "office_document.h"
#include "package_links.h"
#include "password_protection.h"
#include "plain_text_copy.h"
#include "platform/automation/localserver/wire_keys.h"
#include "presentation_package.h"
#include "printer_paper.h"
#include "profile_template.h"
#include "remote_links.h"
#include "source_file.h"
#include "stored_paper.h"
#include "temporary_space.h"
#include "warm_up_sample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <LibreOfficeKit/LibreOfficeKit.hxx>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orbelin::office {
namespace {

namespace reason = automation::wire::reason;

// Batch: a question LibreOffice would ask (a CSV import, a repair) is answered "cancel" instead
// of waiting for a person; the two others keep every macro of a document from running.
constexpr char kLoadOptions[] = "Batch=true,EnableMacrosExecution=false,MacroSecurityLevel=3";

// How much of a text document (HTML, flat OpenDocument) is mended (markup_links.h) and searched
// for pictures from the network.
constexpr qsizetype kMarkupScanned = 16 * 1024 * 1024;

constexpr char kTemplateReady[] = "/.orbelin-template-ready";

MemberFailure Damaged(const QString& path)
{
    return MemberFailure(
        QStringLiteral("LibreOffice cannot open \"%1\": the file is damaged or of a kind it does not read.").arg(path),
        FailureReason{reason::kDamaged, path});
}

}  // namespace

// LibreOffice fails to start when two processes start on one profile at the same moment (seen:
// a DeploymentException ending the server while another server started), and a batch runs
// servers side by side (the spreadsheet application of the batch and each document's word
// processor). So the shared profile is a template, made once by the first server while it holds
// a lock, and every later server starts on its own copy in its session directory.
QString OfficeEngine::SessionProfile(int& templateLock)
{
    // A template that is not the user's own alone is passed over, never run.
    const std::optional<ProfileTemplate> shared = ProfileTemplate::Open(profileDirectory_);
    if (!shared)
        return sessionDirectory_.filePath(QStringLiteral("fresh-profile"));
    templateLock = shared->TakeLock();
    if (!shared->Ready(kTemplateReady))
        return profileDirectory_;  // this server makes the template; the lock stays until it is ready
    const QString copy = sessionDirectory_.filePath(QStringLiteral("lo-profile"));
    const bool copied = sessionDirectory_.isValid() && shared->CopyTo(copy);
    if (templateLock >= 0)
        ::close(templateLock);
    templateLock = -1;
    return copied ? copy : sessionDirectory_.filePath(QStringLiteral("fresh-profile"));
}

OfficeEngine::OfficeEngine(QString programDirectory, QString profileDirectory)
    : programDirectory_(std::move(programDirectory)),
      profileDirectory_(std::move(profileDirectory)),
      sessionDirectory_(QDir::tempPath())
{
    if (sessionDirectory_.isValid()) {
        qputenv("TMPDIR", QFile::encodeName(sessionDirectory_.path()));
        // Before LibreOffice starts: it reads fontconfig's setup once. Without the table the
        // documents still print, in fontconfig's fallback faces.
        UseFontSubstitutes(sessionDirectory_.path());
    }
}

OfficeEngine::~OfficeEngine() = default;

bool OfficeEngine::Installed() const
{
    // The libraries that LibreOfficeKit's loader looks for.
    const QDir program(programDirectory_);
    return program.exists(QStringLiteral("libmergedlo.so")) || program.exists(QStringLiteral("libsofficeapp.so"));
}

MemberFailure OfficeEngine::NotInstalled() const
{
    return MemberFailure(QStringLiteral("LibreOffice is not installed (nothing in %1): office documents cannot be "
                                        "printed. Install the packages libreoffice-writer and libreoffice-calc.")
                             .arg(programDirectory_),
                         FailureReason{reason::kOfficeNotInstalled, {}});
}

lok::Office& OfficeEngine::Started()
{
    if (office_)
        return *office_;
    if (startFailure_)
        throw *startFailure_;
    if (!Installed()) {
        startFailure_ = NotInstalled();
        throw *startFailure_;
    }
    // Short of room (its user installation fails: exit code 77) or without fonts, LibreOffice
    // would end this process as it starts. The room is not kept as a start failure: it may be
    // made before the next document.
    RequireRoom(QDir::tempPath(), RoomToStart(profileDirectory_), {});
    if (!FontsUsable()) {
        startFailure_ = MemberFailure(QStringLiteral("LibreOffice cannot be started: fontconfig finds no fonts. "
                                                     "Check the font set-up (FONTCONFIG_FILE)."),
                                      FailureReason{reason::kFontsUnusable, {}});
        throw *startFailure_;
    }
    // The default printer as LibreOffice starts: it reads its default paper once. The same
    // settings layer keeps LibreOffice off the network: without it, nothing is started.
    if (!sessionDirectory_.isValid() ||
        !UseDefaultPaper(sessionDirectory_.path(), programDirectory_, DefaultQueuePaper())) {
        qWarning("LibreOffice in %s is not started: its settings layer cannot be written",
                 qUtf8Printable(programDirectory_));
        startFailure_ = MemberFailure(QStringLiteral("LibreOffice in %1 could not be started.").arg(programDirectory_),
                                      FailureReason{reason::kOfficeNotStarted, {}});
        throw *startFailure_;
    }
    int templateLock = -1;
    const QString profile = SessionProfile(templateLock);
    office_.reset(lok::lok_cpp_init(QFile::encodeName(programDirectory_).constData(), FileUrl(profile).constData()));
    // LibreOffice took SIGTERM and its kin over while it started.
    CatchEndingSignals();
    if (templateLock >= 0) {
        // This server made the template: ready for the others once LibreOffice has started on it.
        if (office_)
            QFile(profileDirectory_ + QLatin1String(kTemplateReady)).open(QIODevice::WriteOnly);
        ::close(templateLock);
    }
    if (!office_) {
        // The profile may be a private copy: named in the log, not to the user.
        qWarning("LibreOffice in %s could not be started on the profile %s", qUtf8Printable(programDirectory_),
                 qUtf8Printable(profile));
        startFailure_ = MemberFailure(QStringLiteral("LibreOffice in %1 could not be started.").arg(programDirectory_),
                                      FailureReason{reason::kOfficeNotStarted, {}});
        throw *startFailure_;
    }
    return *office_;
}

void OfficeEngine::Preload(DocumentFamily family, const QString& documentType) noexcept
{
    try {
        if (sessionDirectory_.isValid())
            idleSpareWatch_ =
                std::make_unique<IdleSpareWatch>(QFile::encodeName(sessionDirectory_.path()).toStdString());
        // Requests that came during the warm-up are served from now on.
        struct WarmedUp {
            IdleSpareWatch* watch;
            ~WarmedUp()
            {
                if (watch)
                    watch->WarmedUp();
            }
        } warmedUp{idleSpareWatch_.get()};
        lok::Office& office = Started();
        if (!sessionDirectory_.isValid())
            return;
        // Loaded and exported as a batch's documents are: the import filter of the first
        // document's format and the PDF export load here rather than in the first job.
        // LibreOffice opens a copy of the kept document, beside which it writes its lock file.
        const QByteArray format = WarmUpFormat(family, documentType);
        const QString sample = sessionDirectory_.filePath(QStringLiteral("warm-up.") + QLatin1String(format));
        const QString pdf = sessionDirectory_.filePath(QStringLiteral("warm-up.pdf"));
        const QString kept = KeptWarmUpSample(QFileInfo(profileDirectory_).path(), format);
        const bool copied = CopyKeptSample(kept, sample, family);
        if (!copied) {
            const char* factory = family == DocumentFamily::WordProcessing ? "private:factory/swriter"
                                  : family == DocumentFamily::Presentation ? "private:factory/simpress"
                                                                           : "private:factory/scalc";
            const std::unique_ptr<lok::Document> blank(office.documentLoad(factory, kLoadOptions));
            if (!blank || !blank->saveAs(FileUrl(sample).constData(), format.constData()))
                return;
            KeepSample(sample, kept);
        }
        const std::unique_ptr<lok::Document> document(office.documentLoad(FileUrl(sample).constData(), kLoadOptions));
        if (document)
            document->saveAs(FileUrl(pdf).constData(), "pdf");
        else if (copied)
            ForgetKeptSample(kept);  // made again next time
        QFile::remove(sample);
        QFile::remove(pdf);
    } catch (const std::exception&) {
        // A start failure is kept in startFailure_ for the first document.
    }
}

std::unique_ptr<OfficeDocument> OfficeEngine::Open(const QString& path, DocumentFamily family)
{
    const BusyWatch busy(path);
    const SourceFile source(path);
    switch (source.status()) {
    case SourceFile::Status::Missing:
        throw MemberFailure(QStringLiteral("The file \"%1\" does not exist.").arg(path),
                            FailureReason{reason::kMissing, path});
    case SourceFile::Status::NotAFile:
        throw MemberFailure(QStringLiteral("\"%1\" is not a file.").arg(path), FailureReason{reason::kNotAFile, path});
    case SourceFile::Status::Unreadable:
        throw MemberFailure(QStringLiteral("The file \"%1\" cannot be read: %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(source.error()))),
                            FailureReason{reason::kUnreadable, path});
    case SourceFile::Status::Open:
        break;
    }
    const QString fileName = QFileInfo(path).fileName();
    // Before LibreOffice: what it could only import as text or noise is refused at once, instead
    // of after an import that takes seconds for a large file.
    const ContentVerdict verdict =
        CheckDocumentContent(fileName, family, source.Read(0, kDocumentHeadSize), source.size(),
                             [&](qint64 offset, qsizetype size) { return source.Read(offset, size); });
    if (verdict == ContentVerdict::NotOfFamily)
        throw NotOfFamily(path, family);
    if (verdict == ContentVerdict::Damaged)
        throw Damaged(path);

    if (!office_)
        RequireRoom(QDir::tempPath(), RoomToStart(profileDirectory_), path);
    lok::Office& office = Started();
    auto directory = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/document-XXXXXX"));
    if (!directory->isValid())
        throw MemberFailure(QStringLiteral("The file \"%1\" could not be copied for printing: no private temporary "
                                           "directory can be made.")
                                .arg(path),
                            FailureReason{reason::kCopyFailed, path});
    // The copy keeps the file's name: fields and headers that show it print what the user expects.
    const QString copy = directory->filePath(fileName);
    if (const int error = CopyFileChecked(source.descriptor(), copy); error != 0)
        throw MemberFailure(
            QStringLiteral("The file \"%1\" could not be copied for printing: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(error))),
            FailureReason{error == ENOSPC || error == EDQUOT ? reason::kDiskFull : reason::kCopyFailed, path});

    // A package under a presentation's name that holds none is refused before the import.
    if (family == DocumentFamily::Presentation && SignatureOf(source.Read(0, kDocumentHeadSize)) == Signature::Zip) {
        const ContentVerdict package = CheckPresentationPackage(copy);
        if (package == ContentVerdict::NotOfFamily)
            throw NotOfFamily(path, family);
        if (package == ContentVerdict::Damaged)
            throw Damaged(path);
    }

    // Read as the user's file would be: its relative links and its path (package_links.h,
    // markup_links.h). Pictures from the network are never fetched: counted, for the job to say so.
    const PackageLinks links = MendPackageLinks(copy, path);
    const bool markup = !links.package && SignatureOf(source.Read(0, kDocumentHeadSize)) == Signature::None;
    const int mendError = links.error != 0 ? links.error : markup ? MendMarkupLinks(copy, path, kMarkupScanned) : 0;
    if (mendError != 0 && mendError != EINVAL)
        throw MemberFailure(
            QStringLiteral("The file \"%1\" could not be copied for printing: %2")
                .arg(path, QString::fromLocal8Bit(std::strerror(mendError))),
            FailureReason{mendError == ENOSPC || mendError == EDQUOT ? reason::kDiskFull : reason::kCopyFailed, path});
    const int remotePictures = links.package ? links.remotePictures
                               : markup      ? RemotePicturesInMarkup(source.Read(0, kMarkupScanned))
                                             : 0;

    // Plain text in its own encoding, CSV without the import's question (plain_text_copy.h).
    QString loaded = copy;
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(u"txt", Qt::CaseInsensitive) == 0 || suffix.compare(u"csv", Qt::CaseInsensitive) == 0) {
        const PlainTextCopy prepared = PreparePlainTextCopy(copy);
        if (prepared.tooLarge)
            throw MemberFailure(QStringLiteral("The file \"%1\" needs more memory than this computer gives one "
                                               "document (%2 MiB of text): it was not printed.")
                                    .arg(path)
                                    .arg(kPlainTextConverted / (1024 * 1024)),
                                FailureReason{reason::kTooLarge, path});
        if (prepared.error != 0)
            throw MemberFailure(
                QStringLiteral("The file \"%1\" could not be copied for printing: %2")
                    .arg(path, QString::fromLocal8Bit(std::strerror(prepared.error))),
                FailureReason{prepared.error == ENOSPC ? reason::kDiskFull : reason::kCopyFailed, path});
        loaded = prepared.load;
    }

    const DocumentRoom room(QDir::tempPath(), copy, path);
    room.Require();
    std::unique_ptr<lok::Document> document(office.documentLoad(FileUrl(loaded).constData(), kLoadOptions));
    if (!document) {
        // LibreOffice's own text names the private copy's URL and its source files: the log's.
        qWarning("LibreOffice cannot open %s: %s", qUtf8Printable(path), qUtf8Printable(LastOfficeError(office)));
        if (room.RanShort())
            throw room.Failure();
        // A password would be asked for, and the question is cancelled: the file tells.
        if (IsPasswordProtected(copy))
            throw MemberFailure(
                QStringLiteral("The file \"%1\" is protected by a password: LibreOffice cannot open it.").arg(path),
                FailureReason{reason::kPasswordProtected, path});
        throw Damaged(path);
    }
    if (room.RanShort())
        throw room.Failure();
    // The application LibreOffice opened the file in: a spreadsheet that Writer opened, or a
    // text that Calc opened, is not the document the model prints.
    const int expected = family == DocumentFamily::WordProcessing ? LOK_DOCTYPE_TEXT
                         : family == DocumentFamily::Presentation ? LOK_DOCTYPE_PRESENTATION
                                                                  : LOK_DOCTYPE_SPREADSHEET;
    if (document->getDocumentType() != expected)
        throw NotOfFamily(path, family);
    auto opened = std::make_unique<OfficeDocument>(std::move(directory), office, std::move(document), path);
    opened->SetRemotePictures(remotePictures);
    if (family == DocumentFamily::WordProcessing && WordDocumentNamesNoPaper(copy))
        opened->LayOutOn(PrinterPaper());
    return opened;
}

}  // namespace orbelin::office
