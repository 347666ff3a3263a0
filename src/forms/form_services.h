#pragma once
// What the windows are given from outside: the automation back-end, the message boxes, where
// the temporary directory is and how text files are encoded. main() wires the real ones; tests
// pass fakes and a private directory.
#include "forms/warm_servers.h"
#include "model/default_printer.h"
#include "model/setting_file.h"
#include "model/spooled_job.h"
#include "model/temp_directory.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbelin::automation {
class AutomationFactory;
}
namespace orbelin::ui {
class UiServices;
}

namespace orbelin::forms {

// Built with designated initialisers, so that two members given in the wrong order do not
// compile; the members with a default ({}) may be left out.
struct FormServices {
    automation::AutomationFactory& automation;
    ui::UiServices& ui;
    // The user's temporary directory as the operating system reports it, ending in a separator.
    std::function<std::u16string()> tempPath;
    // The directory at that path (which ends in a separator), for the hand-over and setting files.
    std::function<std::unique_ptr<model::TempDirectory>(const std::u16string& path)> openDirectory;
    // Where the setting lasts besides the temporary directory, whose files may vanish (on Linux
    // the user's configuration directory and the installation's defaults).
    std::function<model::SettingPlaces()> settingPlaces;
    // The character set of text files without a byte-order mark.
    std::string ansiCharset;
    // The modal detection dialog; replaced in tests of the main window.
    std::function<void(FormServices&)> showToolCheck;
    // The modal copies dialog: prompt, mask, value in and out; true when confirmed.
    std::function<bool(FormServices&, const QString&, const QString&, int32_t&)> inputAFloat;
    // The wait between and within print jobs, in milliseconds.
    std::function<void(uint32_t)> delay;
    // One copy of a picture on the default printer, on a page of the given millimetres; throws
    // when it cannot be printed.
    std::function<void(const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm)> printPicture = {};
    // One copy of a picture of the other common formats (PNG, BMP, GIF, TIFF, WebP) on the
    // default printer, every page of a TIFF in it; throws an orbelin::Error naming the file and
    // what to do when it cannot be printed.
    std::function<void(const std::u16string& path, int32_t pageWidthMm, int32_t pageHeightMm)> printPictureFile = {};
    // One copy of a PDF file on the default printer, as the file is (the printer fits it to its
    // paper); throws an orbelin::Error naming the file and what to do when it cannot be printed.
    std::function<void(const std::u16string& path)> printPdf = {};
    // Milliseconds of a monotonic clock: how long a batch took.
    std::function<int64_t()> clock;
    // Told how an unattended batch went, before the program ends: 0 when every job printed, 1
    // when one failed or was not reached. Unset: nobody asks.
    std::function<void(int)> unattendedStatus = {};
    // The journal every job a batch reaches is appended to; empty: none.
    QString journalPath = {};
    // The name of the default printer a batch prints on, as the system names it now; empty when
    // there is none. Unset: not known (the journal's start line names none).
    std::function<QString()> defaultPrinterName = {};
    // Starts the server ahead that the batch's first creation of the identifier will take
    // (warm_servers.h); never throws. Unset: none is started ahead (COM servers start their own way).
    std::function<void(const WarmServer&)> warmServer = {};
    // Ends at once the office call that the job in progress waits for, its server with it
    // (the user cuts the job short); false when no call is awaited. Unset: calls run to their end.
    std::function<bool()> endCallInProgress = {};
    // Asks the print system about the default printer (from a thread of its own, never the
    // window's; bounded, it may take seconds). Unset: the window shows no printer line.
    std::function<model::DefaultPrinter()> defaultPrinter = {};
    // How often the printer line asks again, in milliseconds.
    int defaultPrinterPollMs = 3000;
    // The jobs the spooler took since the last take: those the print back-ends handed over and
    // those the office servers said they did. Unset: the batch follows no job in the spooler.
    std::function<std::vector<model::SpooledJob>()> takeSpooledJobs = {};
    // Asks the spooler what became of a job (from a thread of its own, never the window's;
    // bounded, it may take seconds). Unset: jobs are not followed.
    std::function<model::SpooledJobState(const model::SpooledJob&)> spooledJobState = {};
    // How often a followed job is asked about again, in milliseconds.
    int spooledJobPollMs = 1000;
    // How long an unattended run, after its last job, waits for the spooler to finish with the
    // batch's jobs before the program ends, in milliseconds; what is still pending then is
    // recorded as pending.
    int unattendedSettleMs = 30000;
};

// The services with the real dialogs and the system's temporary directory and character set; the
// setting lasts in the temporary directory alone until main() gives it its places.
FormServices MakeFormServices(automation::AutomationFactory& automation, ui::UiServices& ui);

}  // namespace orbelin::forms
