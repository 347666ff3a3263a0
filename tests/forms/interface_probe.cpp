// orbelin-interface-probe OUTPUT_DIR: the interface as the program sets it up at start for the
// environment it is given (the locale's variables, the fonts fontconfig offers), on the display
// it is given. It answers the boxes a user would meet and writes what they read into
// OUTPUT_DIR/texts.txt ("name<TAB>text" lines), and draws 门令户所角骨 in a message box
// (box.png) and in the reference faces (<face>.png, at the box's pixel size).
#include "fakes/form_fixture.h"
#include "forms/uMain.h"
#include "platform/ui/application.h"
#include "platform/ui/interface_faces.h"
#include "platform/ui/qt_ui_services.h"

#include <QAbstractButton>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

const QString kHanSample = QStringLiteral("门令户所角骨");

// Answers each message box once it is up and drawn on the display, with the next answer.
class BoxAnswerer : public QObject {
public:
    using Answer = std::function<void(QMessageBox&)>;
    void Next(Answer answer) { answer_ = std::move(answer); }

protected:
    void timerEvent(QTimerEvent*) override
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == answered_ || !answer_ || !box->isVisible() || !box->windowHandle() ||
            !box->windowHandle()->isExposed())
            return;
        answered_ = box;
        Answer answer = std::move(answer_);
        answer_ = nullptr;
        answer(*box);
    }

private:
    Answer answer_;
    QPointer<QMessageBox> answered_;
};

QString ButtonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (const QAbstractButton* button : box.buttons())
        texts << button->text();
    texts.sort();
    return texts.join(u'|');
}

QImage SampleIn(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    QImage image(pixelSize * (kHanSample.size() + 2), pixelSize * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pixelSize, pixelSize * 2, kHanSample);
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    orbelin::ui::QtUiServices ui;
    orbelin::ui::Application app(argc, argv, ui);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbelin-interface-probe OUTPUT_DIR\n");
        return 2;
    }
    // As the program sets itself up.
    orbelin::ui::InstallFontSubstitutions();
    orbelin::ui::InstallInterfaceFaces();
    orbelin::ui::InstallQtTranslations(app);

    const QDir out(QString::fromLocal8Bit(argv[1]));
    QFile texts(out.filePath(QStringLiteral("texts.txt")));
    if (!texts.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    const auto record = [&texts](const char* name, const QString& text) {
        texts.write(QByteArray(name) + '\t' + text.toUtf8().replace('\n', "\\n") + '\n');
        texts.flush();
    };
    BoxAnswerer answerer;
    answerer.startTimer(10);

    orbelin::testing::FormFixture fx{nullptr, &ui};
    // Microsoft Office: a batch of no document starts no suite.
    fx.temp.Write("OrbelinToolType.Ini", "1\r\n");
    // A hand-over that is a link: refused at the first activation.
    QFile::link(QStringLiteral("/etc/hostname"), fx.temp.FilePath("OrbelinexPara.Dat"));
    orbelin::forms::TfrmMain window(fx.services);
    window.show();
    answerer.Next([&](QMessageBox& box) {
        record("refusal", box.text());
        record("refusal-buttons", ButtonTexts(box));
        box.button(QMessageBox::Ok)->click();
    });
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activation);

    // A batch of nothing checked: the confirmation, then the status line.
    answerer.Next([&](QMessageBox& box) {
        record("confirmation-buttons", ButtonTexts(box));
        box.button(QMessageBox::Yes)->click();
    });
    window.cmdPrint->click();
    record("status", window.StatusLine->text());

    answerer.Next([&](QMessageBox& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const int pixelSize = QFontInfo(label->font()).pixelSize();
        QImage drawn(label->size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        label->render(&drawn, {}, {}, QWidget::DrawChildren);
        drawn.save(out.filePath(QStringLiteral("box.png")));
        for (const QString& face : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK JP")})
            SampleIn(face, pixelSize).save(out.filePath(face + QStringLiteral(".png")));
        record("sample-font", label->font().families().join(u','));
        box.button(QMessageBox::Ok)->click();
    });
    ui.ShowMessage(kHanSample);
    return 0;
}
