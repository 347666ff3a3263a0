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

}  // namespace orbelin::automation
