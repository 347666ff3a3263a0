#pragma once
// Conversions between the windows' QString and the model's UTF-16 text, and the window fonts.
#include "platform/ui/interface_faces.h"

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace orbelin::forms {

inline std::u16string ToU16(const QString& text)
{
    return text.toStdU16String();
}

inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// "宋体" at a character height in pixels (substituted by a CJK serif face where missing).
inline QFont SongFont(int pixelHeight)
{
    QFont font = ui::WithChineseFaces(QFont(QStringLiteral("宋体")));
    font.setPixelSize(pixelHeight);
    return font;
}

inline QFont TahomaFont(int pixelHeight)
{
    QFont font = ui::WithChineseFaces(QFont(QStringLiteral("Tahoma")));
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace orbelin::forms
