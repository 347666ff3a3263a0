/*
 * Edits the XML parts of the private copy as text, with regular expressions, so that what depends
 * on the file's location comes out as it would for the user's file. MendPackageLinks picks the
 * parts by name and passes each to the mender for relationships, Word fields or worksheet headers;
 * changed parts gather in a map and are written back together at the end. The menders carry the
 * text between matches over unchanged, so a part with nothing to mend compares equal and is not
 * written. Values are unescaped before they are interpreted and escaped again on their way back.
 */
#include "package_links.h"

#include "remote_links.h"
#include "zip_entry.h"
#include "zip_rewrite.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <map>

namespace orbelin::office {
namespace {

// Parts larger than this are left as they are (LibreOffice reads them all the same); it only
// keeps a damaged size field from asking for gigabytes.
constexpr qint64 kPartLimit = 64LL * 1024 * 1024;

// An unknown field keyword: LibreOffice then prints the field's result, which holds the path.
constexpr char kFixedFieldKeyword[] = " ORBELINFILENAME ";

// Gives the unescaped value of an attribute in either kind of quotes, or an empty string when it
// is missing. `name` goes into the pattern as it is, so it must hold no special characters; the
// "=" required after it keeps "Target" from matching "TargetMode".
QString Attribute(const QString& element, const QString& name)
{
    const QRegularExpression attribute(QStringLiteral("\\b%1\\s*=\\s*(\"([^\"]*)\"|'([^']*)')").arg(name));
    const QRegularExpressionMatch match = attribute.match(element);
    if (!match.hasMatch())
        return {};
    return XmlUnescaped(match.capturedLength(2) > 0 ? match.captured(2) : match.captured(3));
}

// The target of an external relationship as the user's file would resolve it: relative
// references (also with Windows separators) against the user's directory.
QString ResolvedTarget(const QString& target, const QString& userDirectory)
{
    QString reference = target.trimmed();
    reference.replace(u'\\', u'/');
    const QUrl url(reference, QUrl::TolerantMode);
    // A reference with a scheme or a leading slash, "\\server\share" included after the
    // replacement above, does not depend on the directory. The empty result tells the caller to
    // leave it alone.
    if (!url.isRelative() || reference.startsWith(u'/'))
        return {};
    // The slash marks the last segment as a directory: against "/home/a/docs/", "../p.png" gives
    // "/home/a/p.png"; without it, "docs" would count as a file name and be dropped before
    // resolving.
    return QUrl::fromLocalFile(userDirectory + u'/').resolved(url).toString(QUrl::FullyEncoded);
}

// The relationships part with its relatively linked pictures resolved; counts the remote ones.
QString MendRelationships(const QString& part, const QString& userDirectory, int& remotePictures)
{
    // The word boundary keeps the enclosing "Relationships" element from matching.
    static const QRegularExpression kRelationship(QStringLiteral("<(?:\\w+:)?Relationship\\b[^>]*>"));
    static const QRegularExpression kTarget(QStringLiteral("\\bTarget\\s*=\\s*(\"[^\"]*\"|'[^']*')"));
    QString mended;
    qsizetype at = 0;
    for (auto match = kRelationship.globalMatch(part); match.hasNext();) {
        const QRegularExpressionMatch relationship = match.next();
        QString element = relationship.captured();
        // Without the External mode a target names a part inside the package and has to stay as it
        // is. Only the end of the type is compared, since the namespace before it differs between
        // the transitional and strict formats.
        if (Attribute(element, QStringLiteral("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) ==
                0 &&
            Attribute(element, QStringLiteral("Type")).endsWith(QLatin1String("/image"))) {
            const QString target = Attribute(element, QStringLiteral("Target"));
            if (IsRemoteUrl(target))
                ++remotePictures;
            else if (const QString resolved = ResolvedTarget(target, userDirectory); !resolved.isEmpty())
                element.replace(kTarget, QStringLiteral("Target=\"%1\"").arg(XmlEscaped(resolved)));
        }
        mended += part.mid(at, relationship.capturedStart() - at) + element;
        at = relationship.capturedEnd();
    }
    return mended + part.mid(at);
}

// `runProperties` is inserted as markup, `text` is escaped. Both go into one arg() call, which
// fills the places in a single pass, so a "%2" within the first value is not taken for a place to
// fill.
QString TextRun(const QString& runProperties, const QString& text)
{
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>").arg(runProperties, XmlEscaped(text));
}

// What a FILENAME field with these switches shows of the user's file.
QString FileNameText(const QString& instruction, const QFileInfo& user)
{
    // Matches a literal backslash and "p": "FILENAME \p" shows the full path, "FILENAME \*
    // MERGEFORMAT" only the name.
    static const QRegularExpression kPathSwitch(QStringLiteral("\\\\p\\b"), QRegularExpression::CaseInsensitiveOption);
    return kPathSwitch.match(instruction).hasMatch() ? user.absoluteFilePath() : user.fileName();
}

// Simple fields (<w:fldSimple w:instr="FILENAME \p">) become a run of the text they show.
QString MendSimpleFileNameFields(const QString& part, const QFileInfo& user)
{
    // The first capture holds the switches after the keyword, the second the field's content,
    // which is empty for a self-closed element.
    static const QRegularExpression kSimpleField(
        QStringLiteral(
            "<w:fldSimple\\b[^>]*?\\bw:instr\\s*=\\s*\"\\s*FILENAME\\b([^\"]*)\"[^>]*?(?:/>|>(.*?)</w:fldSimple>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kRunProperties(QStringLiteral("<w:rPr>.*?</w:rPr>|<w:rPr/>"),
                                                   QRegularExpression::DotMatchesEverythingOption);
    QString mended;
    qsizetype at = 0;
    for (auto match = kSimpleField.globalMatch(part); match.hasNext();) {
        const QRegularExpressionMatch field = match.next();
        // The first run properties in the old content are kept, so the text that replaces all of
        // the field's runs looks like the first formatted one.
        const QString properties = kRunProperties.match(field.captured(2)).captured();
        mended += part.mid(at, field.capturedStart() - at) +
                  TextRun(properties, FileNameText(XmlUnescaped(field.captured(1)), user));
        at = field.capturedEnd();
    }
    return mended + part.mid(at);
}

// Complex fields (begin, instruction FILENAME, separate, result, end) get an unknown keyword
// and the text they show as their result.
QString MendComplexFileNameFields(QString part, const QFileInfo& user)
{
    // Each pass of the loop mends one field in place and continues behind its instruction, so
    // fields nested in its result get their turn as well.
    static const QRegularExpression kInstruction(
        QStringLiteral("(<w:instrText\\b[^>]*>)\\s*FILENAME\\b([^<]*)</w:instrText>"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kFieldChar(QStringLiteral("<w:fldChar\\b[^>]*\\bw:fldCharType\\s*=\\s*\"(\\w+)\""));
    static const QRegularExpression kMoreInstruction(QStringLiteral("<w:instrText\\b[^>]*>([^<]*)</w:instrText>"));
    // The boundary after "w:t" leaves elements such as <w:tab/> alone.
    static const QRegularExpression kText(QStringLiteral("(<w:t\\b[^>/]*)(?:/>|>[^<]*</w:t>)"));
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch instruction = kInstruction.match(part, from);
        if (!instruction.hasMatch())
            return part;
        // The field's separator and end, past fields nested in its result.
        qsizetype separate = -1;
        qsizetype end = -1;
        // The scan starts behind the instruction, so the field's own "begin" is already past and
        // depth 0 means this field. With separate, begin, separate, end, end, the inner "begin"
        // raises the depth to 1, its "separate" is ignored, its "end" brings the depth back to 0,
        // and the last "end" is the one taken.
        int depth = 0;
        for (auto chars = kFieldChar.globalMatch(part, instruction.capturedEnd()); chars.hasNext();) {
            const QRegularExpressionMatch fieldChar = chars.next();
            const QString type = fieldChar.captured(1);
            if (type == QLatin1String("begin"))
                ++depth;
            else if (type == QLatin1String("separate") && depth == 0 && separate < 0)
                separate = fieldChar.capturedStart();
            else if (type == QLatin1String("end") && depth-- == 0) {
                end = fieldChar.capturedStart();
                break;
            }
        }
        // A field that does not end within this part cannot be delimited; the part is returned
        // with the fields before it mended.
        if (end < 0)
            return part;
        QString switches = instruction.captured(2);
        const qsizetype instructionEnd = separate >= 0 ? separate : end;
        // An instruction may be split over several runs, so "\p" can stand in a later one than
        // FILENAME; the pieces are joined before the switches are read.
        for (auto more = kMoreInstruction.globalMatch(
                 part.mid(instruction.capturedEnd(), instructionEnd - instruction.capturedEnd()));
             more.hasNext();)
            switches += more.next().captured(1);
        const QString shown = XmlEscaped(FileNameText(XmlUnescaped(switches), user));
        QString result;
        if (separate >= 0) {
            // The first text of the result shows the path; the others nothing.
            result = part.mid(separate, end - separate);
            QString mendedResult;
            qsizetype at = 0;
            bool first = true;
            for (auto texts = kText.globalMatch(result); texts.hasNext();) {
                const QRegularExpressionMatch text = texts.next();
                mendedResult += result.mid(at, text.capturedStart() - at) +
                                QStringLiteral("<w:t xml:space=\"preserve\">%1</w:t>").arg(first ? shown : QString());
                first = false;
                at = text.capturedEnd();
            }
            result = mendedResult + result.mid(at);
            if (first) {  // a result without text
                // `result` begins with the separator's tag, so the first ">" closes that tag and
                // the text lands right behind it.
                const qsizetype close = result.indexOf(u'>');
                result.insert(close + 1, QStringLiteral("<w:t xml:space=\"preserve\">%1</w:t>").arg(shown));
            }
        } else {
            // A field that never had a result gets a separator and a text just before its end
            // mark.
            result = QStringLiteral("<w:fldChar w:fldCharType=\"separate\"/><w:t xml:space=\"preserve\">%1</w:t>")
                         .arg(shown);
        }
        const qsizetype resultStart = separate >= 0 ? separate : end;
        // The result lies behind the instruction and is replaced first; the other way round, the
        // changed length of the instruction would shift `resultStart` and `end`.
        part.replace(resultStart, end - resultStart, result);
        const QString keyword =
            instruction.captured(1) + QLatin1String(kFixedFieldKeyword) + QStringLiteral("</w:instrText>");
        part.replace(instruction.capturedStart(), instruction.capturedLength(), keyword);
        // The new keyword does not match kInstruction, which wants FILENAME right after the tag
        // and any spaces, so no field is mended twice.
        from = instruction.capturedStart() + keyword.size();
    }
}

// A header or footer text of a worksheet with the path code "&Z" written out: the user's
// directory, as Excel prints it.
QString MendHeaderCodes(const QString& text, const QString& directory)
{
    // Codes are read in pairs from the left: with the directory "/home/a", "&L&Z&F" becomes
    // "&L/home/a/&F", while in "&&Z" the first two characters are an escaped ampersand and the Z
    // stays text.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar code = text[i + 1];
        if (code == u'Z' || code == u'z') {
            // An ampersand in the directory is doubled, or it would start a code: "/a/R&D" is
            // written "/a/R&&D/".
            out += QString(directory + u'/').replace(u'&', QLatin1String("&&"));
            ++i;
        } else if (code == u'"') {  // a font name, up to its closing quote
            // The font name is copied whole so that nothing in it is read as a code; without a
            // closing quote it runs to the end of the text.
            const qsizetype close = text.indexOf(u'"', i + 2);
            const qsizetype stop = close < 0 ? text.size() : close + 1;
            out += text.mid(i, stop - i);
            i = stop - 1;
        } else {
            out += text.mid(i, 2);
            ++i;
        }
    }
    return out;
}

QString MendWorksheetHeaders(const QString& part, const QString& directory)
{
    // The back-references make the closing tag repeat the prefix and name of the opening one.
    static const QRegularExpression kHeaderFooter(
        QStringLiteral("(<((?:\\w+:)?)(oddHeader|oddFooter|evenHeader|evenFooter|firstHeader|firstFooter)\\b[^>]*>)"
                       "([^<]*)(</\\2\\3>)"));
    QString mended;
    qsizetype at = 0;
    for (auto match = kHeaderFooter.globalMatch(part); match.hasNext();) {
        const QRegularExpressionMatch element = match.next();
        mended += part.mid(at, element.capturedStart() - at) + element.captured(1) +
                  XmlEscaped(MendHeaderCodes(XmlUnescaped(element.captured(4)), directory)) + element.captured(5);
        at = element.capturedEnd();
    }
    return mended + part.mid(at);
}

}  // namespace

PackageLinks MendPackageLinks(const QString& copyPath, const QString& userPath)
{
    PackageLinks links;
    // The directory is read once for all the parts.
    ZipArchive archive(copyPath);
    if (!archive.plain())
        return links;
    links.package = true;
    const QFileInfo user(userPath);
    const QString directory = user.absolutePath();
    static const QRegularExpression kWordPart(QStringLiteral("^word/[^/]+\\.xml$"));
    static const QRegularExpression kSheetPart(QStringLiteral("^xl/(worksheets|chartsheets)/[^/]+\\.xml$"));
    std::map<QString, QByteArray> mended;
    for (const ZipDirectoryEntry& entry : archive.entries()) {
        const QString name = QString::fromUtf8(entry.name);
        const bool relationships = name.endsWith(QLatin1String(".rels"));
        const bool word = kWordPart.match(name).hasMatch();
        const bool sheet = kSheetPart.match(name).hasMatch();
        if (!relationships && !word && !sheet)
            continue;
        // A part that yields no content is skipped and stays in the copy unchanged.
        const std::optional<QByteArray> content = archive.Read(name, kPartLimit);
        if (!content)
            continue;
        // Only parts that may need it are decoded.
        if ((word && !content->contains("FILENAME") && !content->contains("filename")) ||
            (sheet && !content->contains("&amp;Z") && !content->contains("&amp;z")) ||
            (relationships && !content->contains("External")))
            continue;
        const QString part = QString::fromUtf8(*content);
        // The count of remote pictures is passed by reference and adds up over all relationship
        // parts.
        const QString result = relationships ? MendRelationships(part, directory, links.remotePictures)
                               : word        ? MendComplexFileNameFields(MendSimpleFileNameFields(part, user), user)
                                             : MendWorksheetHeaders(part, directory);
        if (result != part)
            mended[name] = result.toUtf8();
    }
    // All parts have been read by now; the file is closed before the copy at the same path is
    // rewritten.
    archive.file().close();
    if (!mended.empty())
        links.error = ReplaceZipEntries(copyPath, mended);
    return links;
}

}  // namespace orbelin::office
