// orbelin-screenshots OUTPUT_DIR: draws the program's real windows with a sample batch (the
// main window, its menu, the copies dialog, the detection dialog, the batch confirmation, and
// the list while a batch runs and once it has ended) into PNG files for the user guide. scripts/screenshots.sh runs it
// on an X display of its own.
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/batch_progress.h"
#include "forms/job_list_model.h"
#include "forms/uInputAFloat.h"
#include "forms/uMain.h"
#include "forms/uToolCheck.h"
#include "platform/text/system_conversion.h"
#include "platform/ui/application.h"
#include "platform/ui/interface_faces.h"
#include "platform/ui/qt_ui_services.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

#include <cstdio>

namespace {

bool Save(const QPixmap& picture, const QDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The window with its menu drawn where "选择操作" opens it; the menu may reach past the window.
QPixmap WindowWithMenu(orbelin::forms::TfrmMain& window)
{
    const QPixmap client = window.grab();
    window.PopupMenu1->ensurePolished();
    window.PopupMenu1->adjustSize();
    const QPixmap menu = window.PopupMenu1->grab();
    const QPoint at = window.MenuPoint() - window.geometry().topLeft();
    QPixmap picture(client.rect().united(QRect(at, menu.size())).size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, client);
    painter.drawPixmap(at, menu);
    return picture;
}

// The window with the tooltip of list line `row` shown where the mouse would point at it.
QPixmap WindowWithTooltip(orbelin::forms::TfrmMain& window, int row)
{
    QListView& list = *window.ListFiles;
    const QModelIndex index = window.Jobs().index(row);
    const QPoint at = list.viewport()->mapToGlobal(list.visualRect(index).center());
    QToolTip::showText(at, window.Jobs().data(index, Qt::ToolTipRole).toString(), list.viewport());
    QWidget* tip = nullptr;
    for (int round = 0; round < 100 && !tip; ++round) {
        QCoreApplication::processEvents();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = widget;
    }
    const QPixmap client = window.grab();
    if (!tip)
        return client;
    const QPixmap label = tip->grab();
    const QPoint offset = tip->pos() - window.mapToGlobal(QPoint(0, 0));
    QPixmap picture(client.rect().united(QRect(offset, label.size())).size());
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, client);
    painter.drawPixmap(offset, label);
    QToolTip::hideText();
    return picture;
}

// The sample batch as the window shows it while its third job prints, then once it has ended
// with one job failed (the file had gone).
bool SaveBatch(orbelin::forms::TfrmMain& window, const QDir& out)
{
    using orbelin::forms::JobOutcome;
    int64_t clockMs = 0;
    orbelin::forms::BatchProgress progress([&clockMs] { return clockMs; });
    auto& jobs = window.Jobs();
    const auto show = [&] {
        window.StatusLine->setText(progress.Text());
        window.StatusLine->show();
        QCoreApplication::processEvents();
    };
    const auto printed = [&](int row, const char* name, int32_t copies) {
        progress.StartJob(QString::fromUtf8(name), copies);
        for (int32_t copy = 1; copy <= copies; ++copy)
            progress.StartCopy(copy);
        clockMs += 9000;
        progress.EndJob(true);
        jobs.SetOutcome(row, JobOutcome::Printed);
    };
    progress.Begin(5, 5);
    printed(0, "会议通知.docx", 2);
    printed(1, "预算表.xlsx", 1);
    progress.StartJob(QStringLiteral("照片 1.jpg"), 1);
    progress.StartCopy(1);
    jobs.SetOutcome(2, JobOutcome::Printing);
    show();
    bool saved = Save(window.grab(), out, "batch-running.png");

    clockMs += 3000;
    progress.EndJob(true);
    jobs.SetOutcome(2, JobOutcome::Printed);
    printed(3, "照片 2.jpeg", 1);
    progress.StartJob(QStringLiteral("签到表.xls"), 3);
    progress.EndJob(false);
    jobs.SetOutcome(4, JobOutcome::Failed, QCoreApplication::translate("BatchRun", "The file does not exist."));
    progress.Finish(orbelin::forms::BatchProgress::End::Finished);
    show();
    saved &= Save(WindowWithTooltip(window, 4), out, "batch-finished.png");
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    orbelin::text::InstallSystemConversion();
    orbelin::ui::QtUiServices ui;
    orbelin::ui::Application app(argc, argv, ui);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbelin-screenshots OUTPUT_DIR\n");
        return 2;
    }
    // As the program starts: Chinese unless English messages are chosen (run with
    // LC_ALL=en_US.UTF-8 for the English guide's pictures).
    orbelin::ui::InstallFontSubstitutions();
    orbelin::ui::InstallInterfaceFaces();
    orbelin::ui::InstallQtTranslations(app);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;

    orbelin::testing::RecordingServers servers;
    // As on Linux, where LibreOffice serves both suites: the detection finds both.
    servers.Register("kwps.Application");
    servers.Register("word.Application");
    orbelin::testing::FormFixture fx{&servers.factory};
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    bool saved = true;

    orbelin::forms::TfrmMain window(fx.services);
    window.show();
    window.FormActivate();
    window.DocPath = u"/home/li/文档/十二月/";
    window.EditSouPath->setText(QString::fromStdU16String(window.DocPath));
    window.Jobs().AppendChecked({u"   2  会议通知.docx", u"   1  预算表.xlsx", u"   1  照片 1.jpg",
                                 u"   1  照片 2.jpeg", u"   3  签到表.xls", u"   1  说明.pdf"});
    window.Jobs().SetChecked(5, false);
    QCoreApplication::processEvents();
    saved &= Save(window.grab(), out, "main-window.png");
    saved &= Save(WindowWithMenu(window), out, "main-window-menu.png");

    orbelin::forms::TfrmInputAFloat copies(ui);
    copies.setWindowTitle(QStringLiteral("输入新的打印份数"));
    copies.Label1->setText(QStringLiteral("输入新的打印份数"));
    copies.EditFloat->setText(QStringLiteral("1"));
    copies.show();
    saved &= Save(copies.grab(), out, "copies-dialog.png");

    orbelin::forms::TfrmToolCheck detection(fx.services);
    detection.Timer1Timer();
    detection.show();
    QCoreApplication::processEvents();
    saved &= Save(detection.grab(), out, "detection-dialog.png");

    auto confirmation = orbelin::ui::MakeMessageBox(
        QMessageBox::Warning, orbelin::forms::TfrmMain::BatchConfirmationText(), QMessageBox::Yes | QMessageBox::No);
    confirmation->show();
    QCoreApplication::processEvents();
    saved &= Save(confirmation->grab(), out, "confirmation.png");
    confirmation->hide();

    saved &= SaveBatch(window, out);
    return saved ? 0 : 1;
}
