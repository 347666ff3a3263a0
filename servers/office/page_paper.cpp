#include "page_paper.h"

// For getPartPageRectangles and postUnoCommand.
#define LOK_USE_UNSTABLE_API
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QThread>

#include <LibreOfficeKit/LibreOfficeKit.hxx>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace orbelin::office {
namespace {

// A millimetre in twips, rounded up: sizes come rounded from hundredths of a millimetre.
constexpr int kTolerance = 57;
// How long one step may take to show on its page: a relayout of a long document on a busy
// machine takes seconds; a command that does nothing must not hold the document for ever. Until
// a first command has shown (after about 10 to 400 ms here, the relayout of 100 pages included),
// it may also be refused, by a document opened read-only in a way not told beforehand: that
// first wait is shorter.
constexpr int kStepBoundMs = 20000;
constexpr int kFirstStepBoundMs = 5000;
// While no command has shown yet, the page size command is sent again this often: the first
// ones after a load may be dropped.
constexpr int kResendMs = 100;
constexpr unsigned long kPollMs = 5;

int Twips(int hundredthsOfMillimetre)
{
    return static_cast<int>(std::lround(hundredthsOfMillimetre * 1440.0 / 2540.0));
}

std::vector<PageExtent> CurrentPages(lok::Document& document)
{
    char* rectangles = document.getPartPageRectangles();
    if (rectangles == nullptr)
        return {};
    std::vector<PageExtent> pages = PageExtents(rectangles);
    std::free(rectangles);  // LibreOfficeKit's strings are the caller's, allocated by malloc
    return pages;
}

std::optional<std::size_t> FirstPageOffPaper(const std::vector<PageExtent>& pages, std::size_t from, const Paper& paper)
{
    for (std::size_t index = from; index < pages.size(); ++index)
        if (!PageIsPaper(pages[index], paper))
            return index;
    return std::nullopt;
}

void SendPageSize(lok::Document& document, const Paper& paper)
{
    // Sizes in hundredths of a millimetre.
    const QByteArray arguments = QStringLiteral("{\"AttributePageSize.Width\":{\"type\":\"long\",\"value\":\"%1\"},"
                                                "\"AttributePageSize.Height\":{\"type\":\"long\",\"value\":\"%2\"}}")
                                     .arg(paper.width)
                                     .arg(paper.height)
                                     .toUtf8();
    document.postUnoCommand(".uno:AttributePageSize", arguments.constData(), false);
}

// Sends the page size command for the page style at the cursor and waits until page `index`
// shows it; false when it never does.
bool GivePagePaper(lok::Document& document, std::size_t index, const Paper& paper, bool resend)
{
    QElapsedTimer waited;
    waited.start();
    qint64 sent = 0;
    SendPageSize(document, paper);
    const int bound = resend ? kFirstStepBoundMs : kStepBoundMs;
    while (waited.elapsed() < bound) {
        const std::vector<PageExtent> pages = CurrentPages(document);
        if (index < pages.size() && PageIsPaper(pages[index], paper))
            return true;
        if (resend && waited.elapsed() - sent >= kResendMs) {
            sent = waited.elapsed();
            SendPageSize(document, paper);
        }
        QThread::msleep(kPollMs);
    }
    return false;
}

}  // namespace

std::vector<PageExtent> PageExtents(QByteArrayView rectangles)
{
    std::vector<PageExtent> pages;
    for (const QByteArray& rectangle : QByteArray(rectangles.data(), rectangles.size()).split(';')) {
        const QList<QByteArray> numbers = rectangle.split(',');
        if (numbers.size() != 4)
            return {};
        bool widthRead = false;
        bool heightRead = false;
        const PageExtent page{numbers[2].trimmed().toInt(&widthRead), numbers[3].trimmed().toInt(&heightRead)};
        if (!widthRead || !heightRead)
            return {};
        pages.push_back(page);
    }
    return pages;
}

bool PageIsPaper(const PageExtent& page, const Paper& paper)
{
    return std::abs(page.width - Twips(paper.width)) <= kTolerance &&
           std::abs(page.height - Twips(paper.height)) <= kTolerance;
}

void LayOutEveryPageOn(lok::Document& document, const Paper& paper)
{
    // The cursor starts on the first page; it only moves forward, one page a command, and each
    // step waits for its page, so the page it is on is known.
    std::size_t cursor = 0;
    bool commandsTaken = false;
    std::vector<PageExtent> pages = CurrentPages(document);
    while (const std::optional<std::size_t> next = FirstPageOffPaper(pages, cursor, paper)) {
        // Until a command has shown, a move could be dropped too: only the first page is given
        // its paper then.
        if (!commandsTaken && *next != 0)
            break;
        for (; cursor < *next; ++cursor)
            document.postUnoCommand(".uno:GoToStartOfNextPage", nullptr, false);
        if (!GivePagePaper(document, cursor, paper, !commandsTaken)) {
            qWarning("LibreOffice left page %zu of %zu off the printer's paper", cursor + 1, pages.size());
            return;
        }
        commandsTaken = true;
        pages = CurrentPages(document);
    }
}

}  // namespace orbelin::office
