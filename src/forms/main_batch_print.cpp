// The batch print driver of the main window and its office back-ends: word-processing jobs
// through Word or WPS Writer, spreadsheets through Excel or WPS Spreadsheets, presentations
// through PowerPoint or WPS Presentation.
#include "forms/batch_journal.h"
#include "forms/form_services.h"
#include "forms/job_list_model.h"
#include "forms/office_suites.h"
#include "forms/uMain.h"
#include "forms/upub.h"
#include "forms/warm_servers.h"
#include "forms/widget_text.h"
#include "model/errors.h"
#include "model/job_kinds.h"
#include "model/job_line.h"
#include "platform/automation/variant.h"
#include "platform/files/journal_file.h"
#include "platform/ui/error_report.h"
#include "platform/ui/ui_services.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <stdexcept>

namespace orbelin::forms {

using automation::Arguments;
using automation::CreateOleObject;
using automation::Variant;

namespace {

constexpr uint32_t kPauseMs = 500;
// Opening a document through automation runs its macros unless the application is told not to.
constexpr int32_t kMacrosDisabled = 3;
// The Office object model's tri-state booleans, which PowerPoint's Open takes.
constexpr int32_t kMsoTrue = -1;
constexpr int32_t kMsoFalse = 0;

const QString& ConfirmationText()
{
    static const QString text = QStringLiteral("您确认操作系统默认的打印机是你当前需要输出的打印机吗？") + u'\r' +
                                QStringLiteral("如果继续，软件将自动调用默认打印机自动连续打印，且不会再提示确认！") +
                                u'\r' + u'\r' + QStringLiteral("打印之前，务必确认电脑已经安装了Office程序！") + u'\r' +
                                QStringLiteral("打印之前，建议先关闭已经打开的Word/Excel文件！退出本程序时，会关闭所有"
                                               "Word/Excel文档！是否继续打印？");
    return text;
}

// A suite without the setting still prints.
void DisableMacros(const Variant& application)
{
    try {
        application.Put(u"AutomationSecurity", kMacrosDisabled);
    } catch (const std::exception&) {
    }
}

}  // namespace

QString TfrmMain::BatchConfirmationText()
{
    return ConfirmationText();
}

void TfrmMain::RunBatch(QObject* sender)
{
    run_.Run([this, sender] { cmdPrintClick(sender); });
}

void TfrmMain::PrintJPG(const std::u16string& SouJPGFile)
{
    if (run_.PassingOverFailure(SouJPGFile,
                                [&] { services_.printPicture(SouJPGFile, DefaultPageWidth, DefaultPageHeight); }))
        return;
    // Whatever failed, from a missing printer to a broken file, the user gets the one text,
    // once per copy, and the batch goes on.
    services_.ui.ShowMessage(QString::fromStdU16String(kNoPrinterMessage));
}

void TfrmMain::PrintPdf(const std::u16string& path)
{
    run_.PassingOverFailure(path, [&] {
        if (!services_.printPdf)
            throw Error(ORBELIN_TRANSLATABLE("Error", "This system cannot print PDF files."), {});
        services_.printPdf(path);
    });
}

void TfrmMain::PrintPictureFile(const std::u16string& path)
{
    run_.PassingOverFailure(path, [&] {
        if (!services_.printPictureFile)
            throw Error(ORBELIN_TRANSLATABLE("Error", "This system cannot print pictures of this format."), {});
        services_.printPictureFile(path, DefaultPageWidth, DefaultPageHeight);
    });
}

void TfrmMain::cmdPrintClick(QObject* Sender)
{
    const bool unattended = Sender->property(kTagProperty).toInt() == TfrmMain::kUnattendedTag;
    if (!unattended && !services_.ui.ConfirmWarning(ConfirmationText()))
        return;
    run_.Begin(DocPath, unattended);

    Variant KetApplication;
    const OfficeSuite& suite = OfficeSuiteFor(DocToolType);
    if (suite.batchSpreadsheetsCaption != nullptr) {
        KetApplication = CreateOleObject(services_.automation, suite.spreadsheetsId);
        KetApplication.Put(u"Visible", true);
        KetApplication.Put(u"Caption", suite.batchSpreadsheetsCaption);
    }
    HasPrint = true;

    run_.Walk(DocPath, [&](const model::JobKindRow& row, const std::u16string& path, int32_t copies) {
        PrintJob(row.backEnd, path, copies, KetApplication);
    });
    // KetApplication is released here, or on the way out of an error, and never told to quit.
}

void TfrmMain::PrintJob(model::JobBackEnd backEnd, const std::u16string& path, int32_t copies,
                        const Variant& KetApplication)
{
    const OfficeSuite& suite = OfficeSuiteFor(DocToolType);
    // A format the suite has no filter for fails at once, with what to do, and the suite is
    // never asked to open it.
    if (suite.ApplicationId(backEnd) != nullptr && !suite.Opens(model::JobEndingOf(path, model::JobSource::Given))) {
        run_.PassingOverFailure(path, [&] { throw Error(suite.unopenedReason, {}, kWholeReason); });
        return;
    }
    switch (backEnd) {
    case model::JobBackEnd::WordProcessor:
        (this->*suite.printDocument)(path, copies);
        break;
    case model::JobBackEnd::Spreadsheets:
        (this->*suite.printSpreadsheet)(KetApplication, path, copies);
        break;
    case model::JobBackEnd::Printer:
        for (int32_t copy = 0; copy < copies; ++copy) {
            run_.CopyStarts(copy + 1);
            PrintJPG(path);
        }
        break;
    case model::JobBackEnd::FileAsItIs:
        for (int32_t copy = 0; copy < copies; ++copy) {
            run_.CopyStarts(copy + 1);
            PrintPdf(path);
        }
        break;
    case model::JobBackEnd::DecodedPicture:
        for (int32_t copy = 0; copy < copies; ++copy) {
            run_.CopyStarts(copy + 1);
            PrintPictureFile(path);
        }
        break;
    case model::JobBackEnd::Presentations:
        (this->*suite.printPresentation)(path, copies);
        break;
    }
}

void TfrmMain::PrintDocX(const std::u16string& FileName, int32_t Copys)
{
    PrintWordProcessing(MicrosoftOffice().wordProcessorId, false, FileName, Copys);
}

void TfrmMain::PrintDocXWPS(const std::u16string& FileName, int32_t Copys)
{
    PrintWordProcessing(WpsOffice().wordProcessorId, true, FileName, Copys);
}

void TfrmMain::PrintWordProcessing(const char16_t* progId, bool hide, const std::u16string& FileName, int32_t Copys)
{
    Variant application, documents, document;
    // A job that fails is passed over without a word; only its line tells.
    run_.PassingOverFailure(FileName, [&] {
        application = CreateOleObject(services_.automation, progId);
        if (hide)
            application.Put(u"Visible", false);
        DisableMacros(application);
        documents = application.Get(u"Documents");
        document = documents.Call(u"open", {Variant::StringByRef(FileName)});
        for (int32_t copy = 0; copy < Copys; ++copy) {
            run_.CopyStarts(copy + 1);
            document.Call(u"printout");
            services_.delay(kPauseMs);
        }
        services_.delay(kPauseMs);
        application.Call(u"quit");
    });
    document.Clear();
    documents.Clear();
    application.Clear();
}

void TfrmMain::PrintPptPowerPoint(const std::u16string& path, int32_t copies)
{
    PrintPresentation(MicrosoftOffice().presentationId, path, copies);
}

void TfrmMain::PrintPptWPS(const std::u16string& path, int32_t copies)
{
    PrintPresentation(WpsOffice().presentationId, path, copies);
}

// As a word-processing job: one application per job, told to quit at its end. The presentation
// opens read-only and without a window, so that nothing shows and nothing can be saved over it.
void TfrmMain::PrintPresentation(const char16_t* progId, const std::u16string& path, int32_t copies)
{
    Variant application, presentations, presentation;
    run_.PassingOverFailure(path, [&] {
        application = CreateOleObject(services_.automation, progId);
        DisableMacros(application);
        presentations = application.Get(u"Presentations");
        presentation = presentations.Call(u"Open", {Variant::StringByRef(path), kMsoTrue, kMsoFalse, kMsoFalse});
        for (int32_t copy = 0; copy < copies; ++copy) {
            run_.CopyStarts(copy + 1);
            presentation.Call(u"PrintOut");
            services_.delay(kPauseMs);
        }
        presentation.Call(u"Close");
        services_.delay(kPauseMs);
        application.Call(u"Quit");
    });
    presentation.Clear();
    presentations.Clear();
    application.Clear();
}

void TfrmMain::LoadXls(const std::u16string& SelDocFile)
{
    ExcelApplication.Connect();
    DisableMacros(ExcelApplication.DefaultInterface());
    Arguments open{SelDocFile};
    open.insert(open.end(), 12, Variant::Null());  // UpdateLinks to AddToMru
    open.push_back(int32_t{0});                    // Local
    open.push_back(int32_t{0});                    // CorruptLoad
    ExcelApplication.Workbooks().Call(u"Open", open);
    ExcelWorkbook1.ConnectTo(ExcelApplication.ActiveWorkbook());
}

void TfrmMain::PrintWithExcel(const Variant& /*batchSpreadsheets: Excel has none*/, const std::u16string& path,
                              int32_t copies)
{
    // No box: the batch goes on with the next entry, and only its line tells.
    run_.PassingOverFailure(path, [&] {
        LoadXls(path);
        for (int32_t copy = 0; copy < copies; ++copy) {
            run_.CopyStarts(copy + 1);
            ExcelWorkbook1.PrintOut();
        }
        ExcelWorkbook1.Save();
        ExcelWorkbook1.Close();
    });
}

void TfrmMain::PrintWithWpsSpreadsheets(const Variant& KetApplication, const std::u16string& path, int32_t copies)
{
    DisableMacros(KetApplication);
    KetApplication.Get(u"Workbooks").Call(u"Open", {path});
    // One print call per copy, as every other kind of job honours its count.
    const Variant workbook = KetApplication.Get(u"ActiveWorkbook");
    for (int32_t copy = 0; copy < copies; ++copy) {
        run_.CopyStarts(copy + 1);
        workbook.Call(u"PrintOut");
    }
}

void TfrmMain::TimerAutoPrintTimer()
{
    hide();
    TimerAutoPrint->stop();
    const bool ran = Guarded([this] { RunBatch(cmdPrint); });
    // The spooler may still give up a job it took: the caller learns of it when it does so
    // soon; what is still pending then is recorded as pending when the program ends.
    run_.AwaitSpooler(services_.unattendedSettleMs);
    if (services_.unattendedStatus)
        services_.unattendedStatus(ran && run_.Progress().AllPrinted() ? 0 : 1);
    // Unattended: whatever happened, the program ends rather than linger hidden.
    if (!close()) {
        forceClose_ = true;
        close();
    }
}

}  // namespace orbelin::forms
