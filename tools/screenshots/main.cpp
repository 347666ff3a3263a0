// orbelin-screenshots OUTPUT_DIR: draws the program's real windows with a sample batch (the
// main window, its menu, the copies dialog, the detection dialog and the batch confirmation)
// into PNG files for the user guide. scripts/screenshots.sh runs it on an X display of its own.
#include "fakes/form_fixture.h"
#include "fakes/recording_servers.h"
#include "forms/job_list_model.h"
#include "forms/uInputAFloat.h"
#include "forms/uMain.h"
#include "forms/uToolCheck.h"
#include "platform/ui/application.h"
#include "platform/ui/interface_faces.h"
#include "platform/ui/qt_ui_services.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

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

}  // namespace

int main(int argc, char** argv)
{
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
    return saved ? 0 : 1;
}
