#include "platform/automation/localserver/reason_text.h"

#include "platform/automation/localserver/wire_keys.h"

#include <QCoreApplication>

namespace orbelin::automation {
namespace {

struct OfficeReasonTexts {
    Q_DECLARE_TR_FUNCTIONS(OfficeReason)
};

// The texts of the reasons about one file, "%1" standing for it.
QString FileText(QStringView kind)
{
    namespace reason = wire::reason;
    if (kind == reason::kMissing)
        return OfficeReasonTexts::tr("The file “%1” does not exist.");
    if (kind == reason::kNotAFile)
        return OfficeReasonTexts::tr("“%1” is a folder or a special file, not a document.");
    if (kind == reason::kUnreadable)
        return OfficeReasonTexts::tr("The file “%1” cannot be read: you may not have the permission to read it.");
    if (kind == reason::kPasswordProtected)
        return OfficeReasonTexts::tr("The file “%1” is protected by a password and cannot be printed.");
    if (kind == reason::kDamaged)
        return OfficeReasonTexts::tr("The file “%1” is damaged, or is not a document that LibreOffice can read.");
    if (kind == reason::kNotWordProcessing)
        return OfficeReasonTexts::tr("The file “%1” is not a word-processing document.");
    if (kind == reason::kNotSpreadsheet)
        return OfficeReasonTexts::tr("The file “%1” is not a spreadsheet.");
    if (kind == reason::kNotPresentation)
        return OfficeReasonTexts::tr("The file “%1” is not a presentation.");
    if (kind == reason::kDiskFull)
        return OfficeReasonTexts::tr("The file “%1” was not printed: the disk of the temporary folder is full.");
    if (kind == reason::kCopyFailed)
        return OfficeReasonTexts::tr("The file “%1” could not be copied for printing.");
    if (kind == reason::kRenderFailed)
        return OfficeReasonTexts::tr("LibreOffice could not prepare the file “%1” for printing.");
    if (kind == reason::kPrintSystemUnreachable)
        return OfficeReasonTexts::tr("The print system (CUPS) cannot be reached: its scheduler (cupsd) does not "
                                     "answer. The file “%1” was not printed.");
    if (kind == reason::kTooLarge)
        return OfficeReasonTexts::tr("The file “%1” needs more memory than this computer can "
                                     "give one document, so it was not printed.");
    if (kind == reason::kNoDefaultPrinter)
        return OfficeReasonTexts::tr("There is no default printer: the file “%1” was not printed.");
    return {};
}

}  // namespace

QString ReasonText(const QJsonObject& reason)
{
    const QString kind = reason.value(wire::kReasonKind).toString();
    const QString file = reason.value(wire::kReasonFile).toString();
    const QString printer = reason.value(wire::kReasonPrinter).toString();
    if (kind == wire::reason::kOfficeNotInstalled)
        return OfficeReasonTexts::tr("LibreOffice is not installed, so office documents cannot be printed. Install the "
                                     "packages libreoffice-writer and libreoffice-calc.");
    if (kind == wire::reason::kOfficeNotStarted)
        return OfficeReasonTexts::tr("LibreOffice could not be started, so office documents cannot be printed.");
    if (kind == wire::reason::kFontsUnusable)
        return OfficeReasonTexts::tr("LibreOffice finds no fonts, so office documents cannot be printed. Check "
                                     "the font set-up (the file that FONTCONFIG_FILE names).");
    if (file.isEmpty())
        return {};
    if (kind == wire::reason::kPrintRefused)
        return printer.isEmpty() ? OfficeReasonTexts::tr("The printer refused the file “%1”.").arg(file)
                                 : OfficeReasonTexts::tr("The printer “%2” refused the file “%1”.").arg(file, printer);
    const QString text = FileText(kind);
    return text.isEmpty() ? text : text.arg(file);
}

QString NoticeText(const QJsonObject& notice)
{
    const QString file = notice.value(wire::kReasonFile).toString();
    const int count = notice.value(wire::kNoticeCount).toInt();
    if (notice.value(wire::kReasonKind).toString() != wire::notice::kRemotePicturesLeftOut || file.isEmpty() ||
        count <= 0)
        return {};
    return OfficeReasonTexts::tr("The file “%1” was printed without the %n picture(s) it links from the "
                                 "network: printing never fetches anything from the network.",
                                 nullptr, count)
        .arg(file);
}

}  // namespace orbelin::automation
