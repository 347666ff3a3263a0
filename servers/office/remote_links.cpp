#include "remote_links.h"

#include <QRegularExpression>
#include <QStringList>

namespace orbelin::office {

bool IsRemoteUrl(const QString& url)
{
    static const QStringList kRemoteSchemes = {
        QStringLiteral("http"),
        QStringLiteral("https"),
        QStringLiteral("ftp"),
        QStringLiteral("ftps"),
        QStringLiteral("sftp"),
        QStringLiteral("webdav"),
        QStringLiteral("webdavs"),
        QStringLiteral("dav"),
        QStringLiteral("davs"),
        QStringLiteral("smb"),
        QStringLiteral("vnd.sun.star.webdav"),
        QStringLiteral("vnd.sun.star.webdavs"),
        QStringLiteral("vnd.libreoffice.cmis"),
    };
    const QString trimmed = url.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    return colon > 0 && kRemoteSchemes.contains(trimmed.left(colon), Qt::CaseInsensitive);
}

int RemotePicturesInMarkup(const QByteArray& text)
{
    // Latin-1 keeps every byte: the URLs that count are ASCII in any of the pages' encodings.
    const QString markup = QString::fromLatin1(text);
    static const QRegularExpression kPictureLinks(
        QStringLiteral("<img\\b[^>]*?\\bsrc\\s*=\\s*[\"']?([^\"'\\s>]+)"
                       "|\\burl\\(\\s*[\"']?([^\"')\\s]+)"
                       "|<(?:draw:image|style:background-image)\\b[^>]*?\\bxlink:href\\s*=\\s*[\"']([^\"']+)"),
        QRegularExpression::CaseInsensitiveOption);
    int remote = 0;
    for (auto match = kPictureLinks.globalMatch(markup); match.hasNext();) {
        const QRegularExpressionMatch link = match.next();
        for (int group = 1; group <= 3; ++group)
            if (link.capturedLength(group) > 0 && IsRemoteUrl(XmlUnescaped(link.captured(group))))
                ++remote;
    }
    return remote;
}

QString XmlUnescaped(const QString& text)
{
    if (!text.contains(u'&'))
        return text;
    static const QRegularExpression kReference(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype at = 0;
    for (auto match = kReference.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch reference = match.next();
        out += text.mid(at, reference.capturedStart() - at);
        const QString name = reference.captured(1);
        if (name == QLatin1String("amp"))
            out += u'&';
        else if (name == QLatin1String("lt"))
            out += u'<';
        else if (name == QLatin1String("gt"))
            out += u'>';
        else if (name == QLatin1String("quot"))
            out += u'"';
        else if (name == QLatin1String("apos"))
            out += u'\'';
        else {
            bool ok = false;
            const uint code =
                name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
            const char32_t character = ok && code <= 0x10FFFF ? code : 0xFFFD;
            out += QString::fromUcs4(&character, 1);
        }
        at = reference.capturedEnd();
    }
    return out + text.mid(at);
}

QString XmlEscaped(const QString& text)
{
    QString out = text.toHtmlEscaped();  // & < > "
    return out.replace(u'\'', QLatin1String("&apos;"));
}

}  // namespace orbelin::office
