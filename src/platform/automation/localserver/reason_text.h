#pragma once
// What the program tells the user when a server's member failed for a reason the server named
// ({"kind", "file", "printer"} beside the error text): worded here, in the user's language once
// a catalogue translates the "OfficeReason" context.
#include <QJsonObject>
#include <QString>

namespace orbelin::automation {

// The text for the reason; empty for a kind the program does not know, or without the file the
// kind needs: the server's own error text is shown then.
QString ReasonText(const QJsonObject& reason);

// The text for a notice of a successful reply ({"kind", "file", "count"}); empty for a kind the
// program does not know, or without its file or a count above 0.
QString NoticeText(const QJsonObject& notice);

}  // namespace orbelin::automation
