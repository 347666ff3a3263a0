#include "font_substitutes.h"

#include <QFile>
#include <QFileInfo>

#include <fontconfig/fontconfig.h>

#include <vector>

namespace orbelin::office {
namespace {

// fontconfig's weights (fontconfig.h: FC_WEIGHT_LIGHT, FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD).
constexpr int kLight = 50;
constexpr int kRegular = 80;
constexpr int kBold = 200;

// Noto's CJK faces are named per region; the "SC" member of the collection carries the
// simplified-Chinese glyph forms (and LibreOffice's zh-CN text picks those forms by language too).
const QString kSong = QStringLiteral("Noto Serif CJK SC");
const QString kHei = QStringLiteral("Noto Sans CJK SC");
// AR PL KaitiM GB: a brush Kai covering GB2312 in mainland forms, with no fontconfig rules of its
// own (fonts-arphic-ukai's make it a fallback of every generic family, system-wide). Characters
// beyond GB2312 (喆, 堃, 镕 in names) would otherwise come from fontconfig's next choice, a Hei.
const QString kKai = QStringLiteral("AR PL KaitiM GB");
const QString kKaiBeyondGb2312 = QStringLiteral("LXGW WenKai");
// Debian has no FangSong with mainland forms (cwTeX's covers two thirds of GB2312, in traditional
// forms): its thin, even, slanted strokes come closest to LXGW WenKai's light weight, a pen-drawn
// Kai of another design than the brush Kai above, so the two styles still look apart.
const QString kFangSong = QStringLiteral("LXGW WenKai");

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

}  // namespace

const std::vector<FontSubstitute>& ChineseFontSubstitutes()
{
    static const std::vector<FontSubstitute> table = {
        {{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体"), QStringLiteral("NSimSun"),
          QStringLiteral("宋体-18030"), QStringLiteral("SimSun-18030"), QStringLiteral("新宋体-18030"),
          QStringLiteral("NSimSun-18030"), QStringLiteral("SimSun-ExtB"), QStringLiteral("华文宋体"),
          QStringLiteral("STSong"), QStringLiteral("方正书宋简体"), QStringLiteral("方正书宋_GBK"),
          QStringLiteral("Songti SC")},
         kSong},
        // Headline Song: heavier than the text Song; Bold is the heaviest packaged weight.
        {{QStringLiteral("方正小标宋简体"), QStringLiteral("方正小标宋_GBK"), QStringLiteral("方正小标宋简"),
          QStringLiteral("FZXiaoBiaoSong-B05S"), QStringLiteral("FZXiaoBiaoSong-B05"), QStringLiteral("方正大标宋简体"),
          QStringLiteral("FZDaBiaoSong-B06S"), QStringLiteral("方正标宋简体"), QStringLiteral("方正粗宋简体"),
          QStringLiteral("华文中宋"), QStringLiteral("STZhongsong")},
         kSong,
         {},
         kBold},
        {{QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("微软雅黑"),
          QStringLiteral("Microsoft YaHei"), QStringLiteral("Microsoft YaHei UI"), QStringLiteral("等线"),
          QStringLiteral("DengXian"), QStringLiteral("华文黑体"), QStringLiteral("STHeiti"), QStringLiteral("华文细黑"),
          QStringLiteral("STXihei"), QStringLiteral("方正黑体简体"), QStringLiteral("方正黑体_GBK"),
          QStringLiteral("PingFang SC"), QStringLiteral("Heiti SC")},
         kHei},
        {{QStringLiteral("楷体"), QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi"),
          QStringLiteral("KaiTi_GB2312"), QStringLiteral("华文楷体"), QStringLiteral("STKaiti"),
          QStringLiteral("方正楷体简体"), QStringLiteral("方正楷体_GBK"), QStringLiteral("Kaiti SC")},
         kKai,
         kKaiBeyondGb2312},
        {{QStringLiteral("仿宋"), QStringLiteral("仿宋_GB2312"), QStringLiteral("FangSong"),
          QStringLiteral("FangSong_GB2312"), QStringLiteral("华文仿宋"), QStringLiteral("STFangsong"),
          QStringLiteral("方正仿宋简体"), QStringLiteral("方正仿宋_GBK")},
         kFangSong,
         {},
         kLight},
    };
    return table;
}

QString FontSubstitutionConfiguration(const QString& baseConfiguration)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                 "<!-- Written by orbelin-office-server for its own LibreOffice. -->\n<fontconfig>\n"
                                 "  <include ignore_missing=\"yes\">%1</include>\n")
                      .arg(Escaped(baseConfiguration));
    for (const FontSubstitute& substitute : ChineseFontSubstitutes()) {
        for (const QString& family : substitute.families) {
            // Regular text first takes the table's weight; LibreOffice prints the weight of the
            // face that fontconfig answers with.
            if (substitute.regularWeight != 0)
                xml += QStringLiteral("  <match target=\"pattern\"><test name=\"family\"><string>%1</string></test>"
                                      "<test name=\"weight\" compare=\"less_eq\"><int>%2</int></test>"
                                      "<edit name=\"weight\" mode=\"assign\"><int>%3</int></edit></match>\n")
                           .arg(Escaped(family))
                           .arg(kRegular)
                           .arg(substitute.regularWeight);
            QString preferred = QStringLiteral("<family>%1</family>").arg(Escaped(substitute.face));
            if (!substitute.fallback.isEmpty())
                preferred += QStringLiteral("<family>%1</family>").arg(Escaped(substitute.fallback));
            xml += QStringLiteral("  <alias binding=\"same\"><family>%1</family><prefer>%2</prefer></alias>\n")
                       .arg(Escaped(family), preferred);
        }
    }
    xml += QStringLiteral("</fontconfig>\n");
    return xml;
}

bool UseFontSubstitutes(const QString& directory)
{
    // A configuration of the user's own (FONTCONFIG_FILE) stays the base; otherwise the system's.
    // fontconfig alone falls back to its built-in setup for a file it cannot read, but included
    // here such a file gives no fonts at all, and LibreOffice refuses to start without fonts.
    QString base = qEnvironmentVariable("FONTCONFIG_FILE");
    const QFileInfo user(base);
    if (!base.isEmpty() && !(user.isAbsolute() && user.isFile() && user.isReadable())) {
        qWarning("FONTCONFIG_FILE=%s is no readable file: the system's font configuration is used",
                 qUtf8Printable(base));
        qunsetenv("FONTCONFIG_FILE");
        base.clear();
    }
    if (base.isEmpty())
        base = QStringLiteral("/etc/fonts/fonts.conf");
    const QString path = directory + QStringLiteral("/fonts.conf");
    QFile file(path);
    const QByteArray content = FontSubstitutionConfiguration(base).toUtf8();
    // A configuration cut short by a full disk would leave LibreOffice without any font setup.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
        !file.flush()) {
        file.remove();
        return false;
    }
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return true;
}

bool FontsUsable()
{
    // A configuration of its own: the process's default one stays LibreOffice's to load.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr)
        return false;
    FcPattern* any = FcPatternCreate();
    FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, any, family);
    const bool found = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(family);
    FcPatternDestroy(any);
    FcConfigDestroy(config);
    return found;
}

}  // namespace orbelin::office
