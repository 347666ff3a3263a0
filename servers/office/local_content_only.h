#pragma once
// LibreOffice reaches every location through its content providers, one per URL scheme: a
// document's remote pictures, style sheets and linked images are fetched by the WebDAV provider
// (http, https), the FTP provider or the CMIS provider while the document loads, with no time
// limit. Printing never contacts the network, so this process's LibreOffice knows only the
// providers of local content.
#include <QString>

namespace orbelin::office {

// Writes, into the settings layer whose "data" directory is `layerData`, the list of content
// providers that replaces LibreOffice's own, finalized so that no layer above changes it: files,
// packages and the other local schemes; none for http, https, WebDAV, FTP or CMIS. False when
// it cannot be written.
bool WriteLocalContentOnly(const QString& layerData);

}  // namespace orbelin::office
