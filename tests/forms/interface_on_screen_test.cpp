// The interface as the program starts under a locale's environment, on an X display with no
// window manager: Chinese texts and Qt's Chinese buttons unless English messages are chosen, and Han text drawn in a
// Simplified-Chinese face whichever CJK fonts fontconfig puts first for that locale (a brush Kai face, or Noto Sans CJK
// JP when that is hidden).
#include "fakes/xvfb_display.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct EnvironmentCase {
    const char* name;
    QHash<QString, QString> variables;
    bool english;
    bool hideKai = false;
};

// A fontconfig setup of the machine's fonts without the brush Kai face.
QString FontconfigWithoutKai(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("fonts.conf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QString(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <cachedir>%1</cachedir>
  <selectfont><rejectfont><pattern>
    <patelt name="family"><string>AR PL KaitiM GB</string></patelt>
  </pattern></rejectfont></selectfont>
</fontconfig>
)")
                   .arg(dir.filePath("fontconfig-cache"))
                   .toUtf8());
    return path;
}

QHash<QString, QString> Texts(const QString& path)
{
    QHash<QString, QString> texts;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
            texts.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));
    return texts;
}

bool HasHan(const QString& text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// The dark pixels of a drawing, cut to their bounding box: the glyphs' shapes wherever they sit.
QImage Ink(const QImage& drawing)
{
    const QImage grey = drawing.convertToFormat(QImage::Format_Grayscale8);
    QRect box;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (qGray(grey.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    QImage ink(box.size(), QImage::Format_Mono);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            ink.setPixel(x, y, qGray(grey.pixel(box.x() + x, box.y() + y)) < 128 ? 1 : 0);
    return ink;
}

// Pixels that differ, in thousandths of the larger ink box; 1000 when the sizes differ.
int Difference(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return 1000;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixelIndex(x, y) != b.pixelIndex(x, y);
    return differing * 1000 / (a.width() * a.height());
}

}  // namespace

TEST(InterfaceOnScreen, ChineseAndInASimplifiedChineseFaceUnlessTheMessagesLocaleNamesEnglish)
{
    const orbelin::testing::XvfbDisplay display;
    const EnvironmentCase cases[] = {
        {"LANG=C.UTF-8", {{"LANG", "C.UTF-8"}}, false},
        {"LANG=C.UTF-8, no Kai face", {{"LANG", "C.UTF-8"}}, false, true},
        {"LANG=en_US.UTF-8", {{"LANG", "en_US.UTF-8"}}, false},
        {"LC_MESSAGES=en_US.UTF-8", {{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, true},
    };
    for (const EnvironmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "FONTCONFIG_FILE"})
            environment.remove(variable);
        for (auto variable = c.variables.begin(); variable != c.variables.end(); ++variable)
            environment.insert(variable.key(), variable.value());
        if (c.hideKai)
            environment.insert("FONTCONFIG_FILE", FontconfigWithoutKai(dir));
        environment.insert("DISPLAY", display.Name());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_CONFIG_DIRS", dir.filePath("no-config"));
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::ForwardedChannels);
        probe.start(INTERFACE_PROBE, {dir.path()});
        // A bound that only catches a hang.
        ASSERT_TRUE(probe.waitForFinished(180000)) << "the probe did not end";
        ASSERT_EQ(probe.exitCode(), 0);

        const QHash<QString, QString> texts = Texts(dir.filePath("texts.txt"));
        for (const char* name : {"refusal", "status"}) {
            EXPECT_EQ(HasHan(texts.value(name)), !c.english) << name << ": " << texts.value(name).toStdString();
            EXPECT_FALSE(texts.value(name).isEmpty()) << name;
        }
        EXPECT_EQ(texts.value("refusal-buttons"), c.english ? "OK" : "确定");
        EXPECT_EQ(texts.value("confirmation-buttons"), c.english ? "&No|&Yes" : "否(&N)|是(&Y)");

        const QImage drawn = Ink(QImage(dir.filePath("box.png")));
        const QImage sc = Ink(QImage(dir.filePath("Noto Sans CJK SC.png")));
        const QImage jp = Ink(QImage(dir.filePath("Noto Sans CJK JP.png")));
        // The Japanese forms are far from the simplified ones: the comparison tells them apart.
        ASSERT_GT(Difference(sc, jp), 20);
        EXPECT_LE(Difference(drawn, sc), 5) << "drawn in " << texts.value("sample-font").toStdString();
    }
}
