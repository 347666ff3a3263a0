/*
 * Finds a paper by asking sources in order, each giving nothing when it cannot answer: the default
 * CUPS destination, then the environment variable or file, then the locale, then A4. Names are
 * looked up in one table of portrait sizes, while measured sizes are matched against the same
 * table with a tolerance. A measured size that matches no row still counts as an answer, with an
 * empty name, so it ends the search.
 */
#include "printer_paper.h"

#include <QFile>

#include <cups/cups.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <memory>

namespace orbelin::office {
namespace {

struct NamedSize {
    const char* name;
    int width;
    int height;
};

// The sizes LibreOffice also knows by these names (it reads libpaper's answer by name).
constexpr NamedSize kSizes[] = {
    {"a4", 21000, 29700},      {"letter", 21590, 27940},    {"a3", 29700, 42000}, {"a5", 14800, 21000},
    {"legal", 21590, 35560},   {"b4", 25000, 35300},        {"b5", 17600, 25000}, {"a6", 10500, 14800},
    {"tabloid", 27940, 43180}, {"executive", 18415, 26670},
};

// Media sizes come rounded (a PPD gives points, LC_PAPER whole millimetres): within 1 mm is the
// same paper.
Paper PaperOfSize(int width, int height)
{
    // The table is portrait only, so a landscape 29700 x 21000 has to be turned before it can
    // match a4.
    if (width > height)
        std::swap(width, height);
    for (const NamedSize& size : kSizes) {
        // The table's exact size is returned, not the measured one: a locale's 216 x 279 mm
        // arrives as 21600 x 27900, is 10 and 40 off letter, and becomes 21590 x 27940.
        if (std::abs(size.width - width) <= 100 && std::abs(size.height - height) <= 100)
            return {QString::fromLatin1(size.name), size.width, size.height};
    }
    return {QString(), width, height};
}

struct DestinationDeleter {
    void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
struct InfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};

std::optional<Paper> LibpaperPaper()
{
    const QByteArray variable = qgetenv("PAPERSIZE").trimmed();
    // A PAPERSIZE that is set decides alone: with a name outside the table the file is not read,
    // and SystemPaper goes on to the locale.
    if (!variable.isEmpty())
        return PaperNamed(QString::fromLocal8Bit(variable));
    const QByteArray configured = qgetenv("PAPERCONF");
    QFile file(configured.isEmpty() ? QStringLiteral("/etc/papersize") : QFile::decodeName(configured));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // The first line that is neither blank nor a comment decides, even when its name is
        // unknown.
        if (!line.isEmpty() && !line.startsWith('#'))
            return PaperNamed(QString::fromLocal8Bit(line));
    }
    return std::nullopt;
}

std::optional<Paper> LocalePaper()
{
    // The empty name takes the locale from the environment, whatever locale the process itself has
    // set.
    const locale_t locale = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return std::nullopt;
    // glibc answers these two with a number in place of the pointer: whole millimetres.
    const auto width = static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
    const auto height = static_cast<int>(reinterpret_cast<std::intptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
    ::freelocale(locale);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return PaperOfSize(width * 100, height * 100);
}

}  // namespace

std::optional<Paper> PaperNamed(const QString& name)
{
    for (const NamedSize& size : kSizes) {
        if (name.compare(QLatin1String(size.name), Qt::CaseInsensitive) == 0)
            return Paper{QString::fromLatin1(size.name), size.width, size.height};
    }
    return std::nullopt;
}

std::optional<Paper> DefaultQueuePaper()
{
    const std::unique_ptr<cups_dest_t, DestinationDeleter> destination(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!destination)
        return std::nullopt;
    const std::unique_ptr<cups_dinfo_t, InfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination.get()));
    if (!info)
        return std::nullopt;
    // The user's own choice for the queue first, as lp applies it to every job; then the queue's
    // media-default. (cupsGetDestMediaDefault answers Letter for a PPD queue whatever its default.)
    const char* name = cupsGetOption("media", destination->num_options, destination->options);
    // Either name is borrowed, from the destination or from its info, so both must outlive the
    // lookup below.
    if (name == nullptr) {
        ipp_attribute_t* queueDefault = cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination.get(), info.get(), "media");
        name = queueDefault != nullptr ? ippGetString(queueDefault, 0, nullptr) : nullptr;
    }
    cups_size_t size{};
    if (name == nullptr || !cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, destination.get(), info.get(), name,
                                                   CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return std::nullopt;
    // A zero size would otherwise become an unnamed paper and keep PrinterPaper from falling back.
    if (size.width <= 0 || size.length <= 0)
        return std::nullopt;
    // CUPS gives hundredths of a millimetre too, so nothing is converted.
    return PaperOfSize(size.width, size.length);
}

Paper SystemPaper()
{
    if (const std::optional<Paper> paper = LibpaperPaper())
        return *paper;
    if (const std::optional<Paper> paper = LocalePaper())
        return *paper;
    // Relies on the a4 row of kSizes: without it this would dereference an empty optional.
    return *PaperNamed(QStringLiteral("a4"));
}

Paper PrinterPaper()
{
    if (const std::optional<Paper> paper = DefaultQueuePaper())
        return *paper;
    return SystemPaper();
}

}  // namespace orbelin::office
