// The batch print driver of the main window and its office back-ends: word-processing jobs
// through Word or WPS Writer, spreadsheets through Excel or WPS Spreadsheets.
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

// A line of no kind starts no job, so whatever asks for its row has a kind that prints.
const model::JobKindRow& RowOf(model::JobKind kind)
{
    const model::JobKindRow* row = model::JobKindRowOf(kind);
    return row != nullptr ? *row : model::kJobKinds.front();
}

// Why a job failed, as its line's tooltip says: a missing file is named as such whatever the
// suite or the picture reader made of it. A reason that names the file or the program that
// failed is said alone; any other text (the suite's own words) follows a general sentence in
// parentheses, and without one (`error` null) the general sentence stands by itself; the kind
// of the job words that sentence. Looked at only once a job has failed.
QString FailureReason(const std::u16string& path, const std::exception* error, model::JobKind kind)
{
    if (!QFileInfo::exists(ToQString(path)))
        return TfrmMain::tr("The file does not exist.");
    if (const auto* ours = dynamic_cast<const Error*>(error); ours != nullptr && ours->StandsAlone())
        return ui::ErrorText(*ours);
    QString detail = error != nullptr ? ui::ErrorText(*error).trimmed() : QString();
    // Inside the parentheses its own full stop would end the sentence early.
    while (detail.endsWith(u'.') || detail.endsWith(u'\u3002'))
        detail.chop(1);
    const model::JobKindRow& row = RowOf(kind);
    return detail.isEmpty() ? TfrmMain::tr(row.failure) : TfrmMain::tr(row.failureWithDetail).arg(detail);
}

QString UnknownFailure()
{
    return TfrmMain::tr("An unknown error occurred.");
}

}  // namespace

QString TfrmMain::BatchConfirmationText()
{
    return ConfirmationText();
}

void TfrmMain::RunBatch(QObject* sender)
{
    batchRunning_ = true;
    walkCut_ = false;
    stopPending_ = false;
    jobCut_ = false;
    reached_.clear();
    struct Leave {
        TfrmMain& window;
        ~Leave()
        {
            window.jobIndex_ = -1;
            window.StopAfterJob->setEnabled(false);
            // Stopped by the user: what is left stays checked, what was done is not, so the next
            // start prints exactly the rest, whose first servers start now.
            const bool stopped = window.walkCut_ && window.stopPending_;
            if (stopped)
                for (const int index : window.reached_)
                    window.jobs_->SetChecked(index, false);
            window.batchRunning_ = false;
            if (stopped)
                window.WarmServers();
            if (!window.progress_.Running())
                return;  // not confirmed
            using End = BatchProgress::End;
            window.progress_.Finish(std::uncaught_exceptions() > 0 ? End::Error
                                    : window.walkCut_              ? End::Stopped
                                                                   : End::Finished);
            window.ShowProgress();
        }
    } leave{*this};
    cmdPrintClick(sender);
}

void TfrmMain::KeepPaintingDuringCall()
{
    // As during a pause: no other batch can start (the print button does nothing while one
    // runs), a close waits for the batch's end, and the stop key or entry pressed a second time
    // ends the call (StopAfterJobClick).
    if (batchRunning_)
        QCoreApplication::processEvents();
}

void TfrmMain::ShowProgress()
{
    StatusLine->setText(progress_.Text());
    if (StatusLine->isHidden()) {
        StatusLine->show();
        layout()->activate();
    }
    // Painted now: an office suite may keep the program busy for a while before events flow again.
    if (isVisible()) {
        StatusLine->repaint();
        ListFiles->viewport()->repaint();
    }
}

void TfrmMain::JobStarts(int index, const std::u16string& line, int32_t copies)
{
    jobIndex_ = index;
    jobKind_ = model::JobKindOf(line);
    jobCopies_ = copies;
    jobFailed_ = false;
    jobCut_ = false;
    jobFailure_.clear();
    services_.automation.TakeNotices();  // about calls before this job
    jobs_->SetOutcome(index, JobOutcome::Printing);
    ListFiles->scrollTo(jobs_->index(index));
    progress_.StartJob(ToQString(model::JobFilePart(line)), copies);
    ShowProgress();
}

QString TfrmMain::StoppedByUser()
{
    return tr("Stopped by the user.");
}

void TfrmMain::ThrowIfCut()
{
    if (!jobCut_)
        return;
    JobFails(StoppedByUser());
    throw std::runtime_error("stopped by the user");
}

void TfrmMain::CopyStarts(int32_t copy)
{
    ThrowIfCut();
    progress_.StartCopy(copy);
    ShowProgress();
}

void TfrmMain::JobFails(const QString& reason)
{
    if (jobFailed_)
        return;  // the first failure of a job is its reason
    jobFailed_ = true;
    jobFailure_ = reason;
}

void TfrmMain::JobEnds(int index)
{
    // A job that printed may lack something the suite had the user told (its pictures from the
    // network): its line and the journal say it where a failure says why.
    if (!jobFailed_) {
        QStringList notices;
        for (const std::u16string& notice : services_.automation.TakeNotices())
            notices.append(ToQString(notice));
        notices.removeDuplicates();  // one a copy
        jobFailure_ = notices.join(u' ');
    }
    if (!services_.journalPath.isEmpty()) {
        const std::u16string& line = jobs_->Line(index);
        const QString kindName = QString::fromLatin1(RowOf(model::JobKindOf(line)).journalName);
        files::AppendToJournal(services_.journalPath,
                               JournalLine({QDateTime::currentDateTime(), DocPath + model::JobFilePart(line), kindName,
                                            jobCopies_, !jobFailed_, jobFailure_}));
    }
    jobs_->SetOutcome(index, jobFailed_ ? JobOutcome::Failed : JobOutcome::Printed, jobFailure_);
    progress_.EndJob(!jobFailed_);
    reached_.push_back(index);
    jobIndex_ = -1;
    ShowProgress();
}

void TfrmMain::WarmServers() noexcept
{
    if (!services_.warmServer || batchRunning_)
        return;
    try {
        for (const WarmServer& server : WarmServersFor(*jobs_, DocToolType, ExcelApplication.connected()))
            services_.warmServer(server);
    } catch (...) {
        // Without them the batch's creations start their servers themselves.
    }
}

int TfrmMain::CountJobs(int from) const
{
    int jobs = 0;
    for (int index = from; index < jobs_->Count(); ++index)
        if (jobs_->Checked(index) && model::JobKindOf(jobs_->Line(index)) != model::JobKind::None)
            ++jobs;
    return jobs;
}

int TfrmMain::CountChecked() const
{
    int checked = 0;
    for (int index = 0; index < jobs_->Count(); ++index)
        checked += jobs_->Checked(index) ? 1 : 0;
    return checked;
}

void TfrmMain::PrintJPG(const std::u16string& SouJPGFile)
{
    try {
        services_.printPicture(SouJPGFile, DefaultPageWidth, DefaultPageHeight);
        return;
    } catch (const std::exception& error) {
        JobFails(FailureReason(SouJPGFile, &error, jobKind_));
    } catch (...) {
        JobFails(FailureReason(SouJPGFile, nullptr, jobKind_));
    }
    // Whatever failed, from a missing printer to a broken file, the user gets the one text,
    // once per copy, and the batch goes on.
    services_.ui.ShowMessage(QString::fromStdU16String(kNoPrinterMessage));
}

void TfrmMain::cmdPrintClick(QObject* Sender)
{
    if (Sender->property(kTagProperty).toInt() != TfrmMain::kUnattendedTag &&
        !services_.ui.ConfirmWarning(ConfirmationText()))
        return;
    progress_.Begin(CountJobs(), CountChecked());
    ShowProgress();
    StopAfterJob->setEnabled(true);

    Variant KetApplication;
    const OfficeSuite& suite = OfficeSuiteFor(DocToolType);
    if (suite.batchSpreadsheetsCaption != nullptr) {
        KetApplication = CreateOleObject(services_.automation, suite.spreadsheetsId);
        KetApplication.Put(u"Visible", true);
        KetApplication.Put(u"Caption", suite.batchSpreadsheetsCaption);
    }
    HasPrint = true;

    const int count = jobs_->Count();
    for (int index = 0; index < count; ++index) {
        if (!WalkGoesOn()) {
            walkCut_ = CountJobs(index) > 0;
            break;
        }
        if (!jobs_->Checked(index))
            continue;
        const std::u16string line = jobs_->Line(index);
        const model::JobKind kind = model::JobKindOf(line);
        const std::u16string path = DocPath + model::JobFilePart(line);
        try {
            PrintJob(kind, path, model::JobCopies(line), index, line, KetApplication);
        } catch (const std::exception& error) {
            // Cut short by the user: the job has failed, and the batch stops as after a stop.
            if (jobCut_ && jobIndex_ == index) {
                JobEnds(index);
                continue;
            }
            // The error ends the batch as before; the line says why.
            if (kind != model::JobKind::None || jobIndex_ == index) {
                if (jobIndex_ != index)
                    JobStarts(index, line, 0);
                JobFails(dynamic_cast<const automation::AutomationError*>(&error) ? FailureReason(path, &error, kind)
                                                                                  : ui::ErrorText(error));
                JobEnds(index);
            }
            throw;
        } catch (...) {
            if (kind != model::JobKind::None) {
                if (jobIndex_ != index)
                    JobStarts(index, line, 0);
                JobFails(UnknownFailure());
                JobEnds(index);
            }
            throw;
        }
        if (kind == model::JobKind::None)
            continue;  // no pause either
        JobEnds(index);
        services_.delay(kPauseMs);
    }
    // KetApplication is released here, or on the way out of an error, and never told to quit.
}

void TfrmMain::PrintJob(model::JobKind kind, const std::u16string& path, int32_t copies, int index,
                        const std::u16string& line, const Variant& KetApplication)
{
    const model::JobKindRow* row = model::JobKindRowOf(kind);
    if (row == nullptr)
        return;
    JobStarts(index, line, copies);
    const OfficeSuite& suite = OfficeSuiteFor(DocToolType);
    switch (row->backEnd) {
    case model::JobBackEnd::WordProcessor:
        (this->*suite.printDocument)(path, copies);
        break;
    case model::JobBackEnd::Spreadsheets:
        (this->*suite.printSpreadsheet)(KetApplication, path, copies);
        break;
    case model::JobBackEnd::Printer:
        for (int32_t copy = 0; copy < copies; ++copy) {
            CopyStarts(copy + 1);
            PrintJPG(path);
        }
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
    try {
        application = CreateOleObject(services_.automation, progId);
        if (hide)
            application.Put(u"Visible", false);
        DisableMacros(application);
        documents = application.Get(u"Documents");
        document = documents.Call(u"open", {Variant::StringByRef(FileName)});
        for (int32_t copy = 0; copy < Copys; ++copy) {
            CopyStarts(copy + 1);
            document.Call(u"printout");
            services_.delay(kPauseMs);
        }
        services_.delay(kPauseMs);
        application.Call(u"quit");
    } catch (const std::exception& error) {
        // A job that fails is passed over without a word; only its line tells.
        JobFails(FailureReason(FileName, &error, jobKind_));
    } catch (...) {
        JobFails(FailureReason(FileName, nullptr, jobKind_));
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

void TfrmMain::PrintWithExcel(const Variant& /*batchSpreadsheets: Excel has none*/, const std::u16string& path,
                              int32_t copies)
{
    try {
        LoadXls(path);
        for (int32_t copy = 0; copy < copies; ++copy) {
            CopyStarts(copy + 1);
            ExcelWorkbook1.PrintOut();
        }
        ExcelWorkbook1.Save();
        ExcelWorkbook1.Close();
    } catch (const std::exception& error) {
        // No box: the batch goes on with the next entry, and only its line tells.
        JobFails(FailureReason(path, &error, jobKind_));
    } catch (...) {
        JobFails(FailureReason(path, nullptr, jobKind_));
    }
}

void TfrmMain::PrintWithWpsSpreadsheets(const Variant& KetApplication, const std::u16string& path, int32_t copies)
{
    DisableMacros(KetApplication);
    KetApplication.Get(u"Workbooks").Call(u"Open", {path});
    // One print call per copy, as every other kind of job honours its count.
    const Variant workbook = KetApplication.Get(u"ActiveWorkbook");
    for (int32_t copy = 0; copy < copies; ++copy) {
        CopyStarts(copy + 1);
        workbook.Call(u"PrintOut");
    }
}

void TfrmMain::TimerAutoPrintTimer()
{
    hide();
    TimerAutoPrint->stop();
    const bool ran = Guarded([this] { RunBatch(cmdPrint); });
    if (services_.unattendedStatus)
        services_.unattendedStatus(ran && progress_.AllPrinted() ? 0 : 1);
    // Unattended: whatever happened, the program ends rather than linger hidden.
    if (!close()) {
        forceClose_ = true;
        close();
    }
}

}  // namespace orbelin::forms
