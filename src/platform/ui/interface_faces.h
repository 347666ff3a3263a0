#pragma once
// The faces the interface draws Han text in. A Latin default family (DejaVu Sans, Tahoma,
// Segoe UI) has no Han glyphs, and the system's own fallback for them follows the locale: under
// C.UTF-8 fontconfig offers a brush Kai face or Noto Sans CJK JP (Japanese forms of 门 令 户 所
// 角 骨), and an English Windows offers MS UI Gothic. Every font of the interface therefore names
// Simplified-Chinese faces after its own family: Latin text keeps its face, Han text takes the
// first of these that is installed.
#include <QFont>
#include <QStringList>

namespace orbelin::ui {

// Simplified-Chinese sans faces first (Linux's, then Windows'), then Song faces.
QStringList ChineseInterfaceFaces();

// `font` with ChineseInterfaceFaces() after its own families.
QFont WithChineseFaces(QFont font);

// The application's font, and the theme's fonts for particular widgets (message boxes, menus,
// tooltips...), with the Chinese faces.
void InstallInterfaceFaces();

}  // namespace orbelin::ui
