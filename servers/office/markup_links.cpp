/*
 * Edits the private copy of a markup document as text, so that links and file names in it lead to
 * the user's file. The copy is read whole, sorted into flat OpenDocument or HTML by its tags,
 * changed through regular expressions, and replaced on disk only if the text came out different.
 * Each failure before that replacement means "nothing to mend" and gives 0.
 */
#include "markup_links.h"

#include "platform/files/write_all.h"
#include "remote_links.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace orbelin::office {
namespace {

// A text in the page's own encoding, whatever it is: ASCII, and character references beyond.
QString AsciiXmlText(const QString& text)
{
    // Escaping comes first, or the ampersands of the references made here would be escaped in
    // turn. UCS-4 gives a character beyond the BMP one reference instead of two surrogates:
    // U+1F600 becomes "&#x1f600;".
    QString out;
    for (const char32_t character : XmlEscaped(text).toUcs4()) {
        if (character < 0x80)
            out += QChar(static_cast<char16_t>(character));
        else
            out += QStringLiteral("&#x%1;").arg(static_cast<uint>(character), 0, 16);
    }
    return out;
}

QString DirectoryUrl(const QFileInfo& user)
{
    // The closing slash matters: without it, resolving "a.png" against "/home/u/docs" would drop
    // "docs" as if it were a file.
    return QUrl::fromLocalFile(user.absolutePath() + u'/').toString(QUrl::FullyEncoded);
}

// The page with a <base> of the user's directory, unless it names its own.
QString MendHtml(const QString& page, const QFileInfo& user)
{
    static const QRegularExpression kBase(QStringLiteral("<base\\b"), QRegularExpression::CaseInsensitiveOption);
    // The word boundary keeps "<header>" from passing as "<head>". The leftmost match wins, so in
    // "<html><head>" the new element goes right after "<html>".
    static const QRegularExpression kOpening(QStringLiteral("<head\\b[^>]*>|<html\\b[^>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (kBase.match(page).hasMatch())
        return page;
    const QRegularExpressionMatch opening = kOpening.match(page);
    if (!opening.hasMatch())
        return page;
    return QString(page).insert(opening.capturedEnd(),
                                QStringLiteral("<base href=\"%1\">").arg(XmlEscaped(DirectoryUrl(user))));
}

// What a text:file-name field of this display shows of the user's file.
QString FileNameShown(const QString& display, const QFileInfo& user)
{
    if (display == QLatin1String("path"))
        return user.absolutePath();
    // Only the last suffix is cut: "report.v2.fodt" shows as "report.v2".
    if (display == QLatin1String("name"))
        return user.completeBaseName();
    if (display == QLatin1String("name-and-extension"))
        return user.fileName();
    return user.absoluteFilePath();  // "full", the default
}

QString MendFlatOpenDocument(const QString& document, const QFileInfo& user)
{
    // Group 1 runs up to the opening quote of the link and group 2 is its value, so the link can
    // be exchanged while the rest of the tag is kept.
    static const QRegularExpression kImage(QStringLiteral(
        "(<(?:draw:image|draw:fill-image|style:background-image)\\b[^>]*?\\bxlink:href\\s*=\\s*\")([^\"]*)\""));
    static const QRegularExpression kFileName(
        QStringLiteral("<text:file-name\\b([^>]*?)(?:/>|>[^<]*</text:file-name>)"));
    static const QRegularExpression kDisplay(QStringLiteral("\\btext:display\\s*=\\s*\"([^\"]*)\""));
    const QString base = DirectoryUrl(user);
    QString mended;
    qsizetype at = 0;
    for (auto match = kImage.globalMatch(document); match.hasNext();) {
        const QRegularExpressionMatch image = match.next();
        const QString target = XmlUnescaped(image.captured(2));
        const QUrl url(target, QUrl::TolerantMode);
        // The link is judged in unescaped form, but its raw text is kept here, so one that needs
        // no change goes back exactly as it was.
        QString href = image.captured(2);
        // Relative references only; LibreOffice writes the package's own pictures as such too,
        // but a flat file has no package.
        if (!target.isEmpty() && url.isRelative() && !target.startsWith(u'/') && !target.startsWith(u'#'))
            href = XmlEscaped(QUrl(base).resolved(url).toString(QUrl::FullyEncoded));
        mended += document.mid(at, image.capturedStart() - at) + image.captured(1) + href + u'"';
        at = image.capturedEnd();
    }
    mended += document.mid(at);
    QString shown;
    // The second pass runs over the result of the first, whose offsets differ from the document's,
    // so the position starts again at 0.
    at = 0;
    for (auto match = kFileName.globalMatch(mended); match.hasNext();) {
        const QRegularExpressionMatch field = match.next();
        shown += mended.mid(at, field.capturedStart() - at) +
                 AsciiXmlText(FileNameShown(kDisplay.match(field.captured(1)).captured(1), user));
        at = field.capturedEnd();
    }
    return shown + mended.mid(at);
}

int Replace(const QString& path, const QByteArray& content)
{
    const QByteArray target = QFile::encodeName(path + QStringLiteral(".rewritten"));
    // O_EXCL makes a leftover ".rewritten" file an error (EEXIST) rather than something to write
    // into.
    const int to = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0)
        return errno;
    int error = files::WriteAll(to, content.constData(), static_cast<size_t>(content.size()));
    if (error == 0 && ::fsync(to) != 0)
        error = errno;
    if (::close(to) != 0 && error == 0)
        error = errno;
    // The rename comes only after a complete write, sync and close, so on failure the copy keeps
    // its old content. The first error is the one returned.
    if (error == 0 && ::rename(target.constData(), QFile::encodeName(path).constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(target.constData());
    return error;
}

}  // namespace

int MendMarkupLinks(const QString& copyPath, const QString& userPath, qint64 limit)
{
    QFile copy(copyPath);
    if (!copy.open(QIODevice::ReadOnly) || copy.size() > limit)
        return 0;
    const QByteArray bytes = copy.readAll();
    copy.close();
    // UTF-16 (and anything else with NUL bytes) would take ASCII inserts as noise; a MIME
    // document (MHT) holds its page encoded.
    if (bytes.contains('\0') || (!bytes.trimmed().startsWith('<') && !bytes.startsWith("\xEF\xBB\xBF<")))
        return 0;
    // Latin-1 keeps every byte as it is; what is inserted is ASCII.
    const QString text = QString::fromLatin1(bytes);
    // XML names are case-sensitive and HTML's are not. The flat OpenDocument test goes first, so a
    // document matching both is treated as that.
    static const QRegularExpression kFlatOpenDocument(QStringLiteral("<office:document\\b"));
    static const QRegularExpression kHtml(QStringLiteral("<html\\b"), QRegularExpression::CaseInsensitiveOption);
    const QFileInfo user(userPath);
    const QString mended = kFlatOpenDocument.match(text).hasMatch() ? MendFlatOpenDocument(text, user)
                           : kHtml.match(text).hasMatch()           ? MendHtml(text, user)
                                                                    : text;
    return mended == text ? 0 : Replace(copyPath, mended.toLatin1());
}

}  // namespace orbelin::office
