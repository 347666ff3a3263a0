// The batch print driver of the main window and its office back-ends: word-processing jobs
// through Word or WPS Writer, spreadsheets through Excel or WPS Spreadsheets.
#include <QPushButton>
#include <QTimer>

#include "forms/form_services.h"
#include "forms/job_list_model.h"
#include "forms/office_identifiers.h"
#include "forms/uMain.h"
#include "forms/upub.h"
#include "model/job_line.h"
#include "platform/ui/ui_services.h"

namespace orbelin::forms {

using automation::Arguments;
using automation::CreateOleObject;
using automation::Variant;

namespace {

constexpr uint32_t kPauseMs = 500;
// Opening a document through automation runs its macros unless the application is told not to.
constexpr int32_t kMacrosDisabled = 3;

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
    batchRunning_ = true;
    struct Leave {
        TfrmMain& window;
        ~Leave() { window.batchRunning_ = false; }
    } leave{*this};
    cmdPrintClick(sender);
}

void TfrmMain::PrintJPG(const std::u16string& SouJPGFile)
{
    try {
        services_.printPicture(SouJPGFile, DefaultPageWidth, DefaultPageHeight);
    } catch (...) {
        // Whatever failed, from a missing printer to a broken file, the user gets the one text,
        // once per copy, and the batch goes on.
        services_.ui.ShowMessage(QString::fromStdU16String(kNoPrinterMessage));
    }
}

void TfrmMain::cmdPrintClick(QObject* Sender)
{
    if (Sender->property("Tag").toInt() != TfrmMain::kUnattendedTag && !services_.ui.ConfirmWarning(ConfirmationText()))
        return;

    Variant KetApplication;
    if (DocToolType != kMicrosoftOffice) {
        KetApplication = CreateOleObject(services_.automation, kWpsSpreadsheetsId);
        KetApplication.Put(u"Visible", true);
        KetApplication.Put(u"Caption", u"塔维诺调用 WPS");
    }
    HasPrint = true;

    const int count = jobs_->Count();
    for (int index = 0; index < count && WalkGoesOn(); ++index) {
        if (!jobs_->Checked(index))
            continue;
        const std::u16string line = jobs_->Line(index);
        const int32_t copies = model::JobCopies(line);
        const std::u16string path = DocPath + model::JobFilePart(line);
        switch (model::JobKindOf(line)) {
        case model::JobKind::WordProcessing:
            if (DocToolType == kMicrosoftOffice)
                PrintDocX(path, copies);
            else
                PrintDocXWPS(path, copies);
            break;
        case model::JobKind::Spreadsheet:
            if (DocToolType == kMicrosoftOffice)
                PrintWithExcel(path, copies);
            else
                PrintWithWpsSpreadsheets(KetApplication, path, copies);
            break;
        case model::JobKind::Picture:
            for (int32_t copy = 0; copy < copies; ++copy)
                PrintJPG(path);
            break;
        case model::JobKind::None:
            continue;  // no pause either
        }
        services_.delay(kPauseMs);
    }
    // KetApplication is released here, or on the way out of an error, and never told to quit.
}

void TfrmMain::PrintDocX(const std::u16string& FileName, int32_t Copys)
{
    PrintWordProcessing(kMsWordId, false, FileName, Copys);
}

void TfrmMain::PrintDocXWPS(const std::u16string& FileName, int32_t Copys)
{
    PrintWordProcessing(kWpsWriterId, true, FileName, Copys);
}

void TfrmMain::PrintWordProcessing(const char16_t* progId, bool hide, const std::u16string& FileName, int32_t Copys)
{
    Variant application, documents, document;
    try {
        application = CreateOleObject(services_.automation, progId);
        if (hide)
            application.Put(u"Visible", false);
        DisableMacros(application);
        documents = application.Get(u"Documents");
        document = documents.Call(u"open", {Variant::StringByRef(FileName)});
        for (int32_t copy = 0; copy < Copys; ++copy) {
            document.Call(u"printout");
            services_.delay(kPauseMs);
        }
        services_.delay(kPauseMs);
        application.Call(u"quit");
    } catch (...) {
        // A job that fails is passed over without a word; the driver cannot tell it from a printed one.
    }
    document.Clear();
    documents.Clear();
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

void TfrmMain::PrintWithExcel(const std::u16string& path, int32_t copies)
{
    try {
        LoadXls(path);
        for (int32_t copy = 0; copy < copies; ++copy)
            ExcelWorkbook1.PrintOut();
        ExcelWorkbook1.Save();
        ExcelWorkbook1.Close();
    } catch (...) {
        // Ignored: the batch goes on with the next entry.
    }
}

void TfrmMain::PrintWithWpsSpreadsheets(const Variant& KetApplication, const std::u16string& path, int32_t copies)
{
    DisableMacros(KetApplication);
    KetApplication.Get(u"Workbooks").Call(u"Open", {path});
    // One print call per copy, as every other kind of job honours its count.
    const Variant workbook = KetApplication.Get(u"ActiveWorkbook");
    for (int32_t copy = 0; copy < copies; ++copy)
        workbook.Call(u"PrintOut");
}

void TfrmMain::TimerAutoPrintTimer()
{
    hide();
    TimerAutoPrint->stop();
    Guarded([this] { RunBatch(cmdPrint); });
    // Unattended: whatever happened, the program ends rather than linger hidden.
    if (!close()) {
        forceClose_ = true;
        close();
    }
}

}  // namespace orbelin::forms
