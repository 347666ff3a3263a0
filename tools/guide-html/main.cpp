// orbelin-guide-html GUIDE.md OUTPUT.html: the user guide as one HTML page for the desktop's
// viewer, made with Qt's own Markdown reader. Links to the other language's guide point to its
// HTML page; pictures keep their relative paths, and the build copies them beside the page. It
// fails when the guide links a picture that is not there, so that no page ships with a hole.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>

namespace {

// Qt writes the body's font as that of the machine that made the page: the reader's own faces
// are better, Chinese ones first so that Han text keeps mainland forms.
const char kStyle[] = R"(<style>
body { font-family: "Noto Sans CJK SC", "Microsoft YaHei", "WenQuanYi Micro Hei", sans-serif;
       font-size: 11pt; max-width: 52em; margin: 1em auto; padding: 0 1em; line-height: 1.5; }
table { border-collapse: collapse; }
td, th { border: 1px solid #999; padding: 0.2em 0.5em; vertical-align: top; }
img { max-width: 100%; }
code { font-family: monospace; }
</style>
)";

QString Title(const QString& markdown)
{
    const QString first = markdown.section(u'\n', 0, 0);
    return first.startsWith(u"# ") ? first.mid(2).trimmed() : QString();
}

// Qt's inline body style sets a fixed font and size; the style sheet above takes its place.
QString WithReadersStyle(QString html)
{
    html.replace(QRegularExpression(QStringLiteral(R"(<body style="[^"]*">)")), QStringLiteral("<body>"));
    html.replace(QStringLiteral("</head>"), QString::fromUtf8(kStyle) + QStringLiteral("</head>"));
    // Links between the guides: from one .md to the other's page.
    html.replace(QRegularExpression(QStringLiteral(R"(href="([^":/]+)\.md")")), QStringLiteral(R"(href="\1.html")"));
    return html;
}

QStringList MissingPictures(const QString& html, const QDir& base)
{
    QStringList missing;
    const QRegularExpression image(QStringLiteral(R"re(<img src="([^"]+)")re"));
    for (auto it = image.globalMatch(html); it.hasNext();) {
        const QString source = it.next().captured(1);
        if (!QFileInfo(base.filePath(source)).isFile())
            missing << source;
    }
    return missing;
}

}  // namespace

int main(int argc, char** argv)
{
    // No display is needed: the offscreen platform gives Qt its fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: orbelin-guide-html GUIDE.md OUTPUT.html\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    QFile source(input);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());

    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    document.setMetaInformation(QTextDocument::DocumentTitle, Title(markdown));
    const QString html = WithReadersStyle(document.toHtml());

    const QStringList missing = MissingPictures(html, QFileInfo(input).dir());
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s links pictures that are not there: %s\n", argv[1],
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(html.toUtf8()) < 0 ||
        !output.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
