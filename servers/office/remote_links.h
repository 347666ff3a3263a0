#pragma once
// Which links of a document point into the network, and how many of a document's pictures do:
// LibreOffice never fetches them here (local_content_only.h), so the job says what it printed
// without. Counted from the document's own text, as best it can be without loading it.
#include <QByteArray>
#include <QString>

namespace orbelin::office {

// True for a URL of a scheme that reaches another machine (http, https, ftp, WebDAV, CMIS, ...);
// false for file URLs, relative references, data: and the package-internal schemes.
bool IsRemoteUrl(const QString& url);

// The pictures that markup (HTML and its MHT and Word/Excel 2003 XML cousins, flat OpenDocument)
// links from the network: <img src>, CSS url(), and the images of OpenDocument drawings and
// backgrounds.
int RemotePicturesInMarkup(const QByteArray& text);

// `text` with the five XML entities and character references read; and the reverse for an
// attribute value or element text.
QString XmlUnescaped(const QString& text);
QString XmlEscaped(const QString& text);

}  // namespace orbelin::office
