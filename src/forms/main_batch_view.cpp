// What the main window shows of a running batch, and what it does meanwhile: the status line,
// the job in view, the stop entry, the servers started ahead after a stop.
#include "forms/default_printer_watch.h"
#include "forms/elided_label.h"
#include "forms/form_services.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "forms/upub.h"
#include "forms/warm_servers.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QListView>

namespace orbelin::forms {

void TfrmMain::KeepPaintingDuringCall()
{
    // As during a pause: no other batch can start (the print button does nothing while one
    // runs), a close waits for the batch's end, and the stop key or entry pressed a second time
    // ends the call (StopAfterJobClick).
    if (run_.Running())
        QCoreApplication::processEvents();
}

void TfrmMain::ShowProgress(const QString& status)
{
    StatusLine->SetFullText(status);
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

void TfrmMain::ShowJob(int index)
{
    ListFiles->scrollTo(jobs_->index(index));
}

void TfrmMain::BatchBegun()
{
    StopAfterJob->setEnabled(true);
    CheckUnprinted->setEnabled(false);
    if (printerWatch_)
        printerWatch_->Refresh();
}

void TfrmMain::BatchEnded(bool stopped)
{
    StopAfterJob->setEnabled(false);
    CheckUnprinted->setEnabled(run_.LeftUnprinted());
    if (printerWatch_)
        printerWatch_->Refresh();
    // After a stop the next start prints the rest: its first servers start now.
    if (stopped)
        WarmServers();
}

void TfrmMain::LeftUnprintedChanged()
{
    CheckUnprinted->setEnabled(run_.LeftUnprinted());
}

void TfrmMain::WarmServers() noexcept
{
    if (!services_.warmServer || run_.Running())
        return;
    try {
        for (const WarmServer& server : WarmServersFor(*jobs_, DocToolType, ExcelApplication.connected()))
            services_.warmServer(server);
    } catch (...) {
        // Without them the batch's creations start their servers themselves.
    }
}

}  // namespace orbelin::forms
