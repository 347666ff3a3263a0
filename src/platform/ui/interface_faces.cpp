#include "platform/ui/interface_faces.h"

#include <QApplication>
#include <QFontInfo>

#include <utility>
#include <vector>

namespace orbelin::ui {

QStringList ChineseInterfaceFaces()
{
    return {QStringLiteral("Noto Sans CJK SC"),   QStringLiteral("Source Han Sans SC"),
            QStringLiteral("Source Han Sans CN"), QStringLiteral("WenQuanYi Micro Hei"),
            QStringLiteral("WenQuanYi Zen Hei"),  QStringLiteral("Microsoft YaHei"),
            QStringLiteral("Microsoft YaHei UI"), QStringLiteral("SimHei"),
            QStringLiteral("Noto Serif CJK SC"),  QStringLiteral("SimSun")};
}

QFont WithChineseFaces(QFont font)
{
    QStringList families = font.families();
    if (families.isEmpty())
        families << font.family();
    // The face a missing family resolves to now (fontconfig's DejaVu Sans for "Tahoma" or "Sans
    // Serif") comes next: otherwise the next family in the list, a Chinese face, would draw the
    // Latin text too.
    if (const QString resolved = QFontInfo(font).family(); !families.contains(resolved))
        families.insert(1, resolved);
    // A family's substitutes (宋体's Song faces) before the sans faces, which would otherwise
    // take the place of a missing family.
    for (const QString& family : QStringList(families))
        for (const QString& substitute : QFont::substitutes(family))
            if (!families.contains(substitute, Qt::CaseInsensitive))
                families << substitute;
    for (const QString& face : ChineseInterfaceFaces())
        if (!families.contains(face, Qt::CaseInsensitive))
            families << face;
    font.setFamilies(families);
    return font;
}

void InstallInterfaceFaces()
{
    // The classes Qt gives a theme font of their own (Windows has fonts for message boxes, menus,
    // tooltips and the status bar). Setting the application's font drops them all, so they are
    // read first and set again with the Chinese faces.
    static const char* const kThemedClasses[] = {
        "QMenu",          "QMenuBar",          "QMenuItem",   "QMessageBox",      "QLabel",
        "QTipLabel",      "QStatusBar",        "QPushButton", "QCheckBox",        "QRadioButton",
        "QToolButton",    "QAbstractItemView", "QListView",   "QHeaderView",      "QComboMenuItem",
        "QComboLineEdit", "QSmallFont",        "QMiniFont",   "QDockWidgetTitle", "QMdiSubWindowTitleBar",
    };
    const QFont applicationFont = QApplication::font();
    std::vector<std::pair<const char*, QFont>> themed;
    for (const char* name : kThemedClasses)
        if (const QFont font = QApplication::font(name); font != applicationFont)
            themed.emplace_back(name, font);
    QApplication::setFont(WithChineseFaces(applicationFont));
    for (const auto& [name, font] : themed)
        QApplication::setFont(WithChineseFaces(font), name);
}

}  // namespace orbelin::ui
