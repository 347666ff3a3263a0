// The default destination as libcups resolves it for a job (LPDEST, PRINTER, lpoptions' Default,
// then the scheduler's default), with the queue's state libcups asks the scheduler for.
#include "platform/printing/default_printer_query.h"

#include <QFile>
#include <QString>

#include <cups/cups.h>

#include <string>

namespace orbelin::printing {

namespace {

struct Connection {
    http_t* http;
    ~Connection() { httpClose(http); }
};

struct Destination {
    cups_dest_t* dest;
    ~Destination() { cupsFreeDests(1, dest); }
};

// The Default line of an lpoptions file; empty when it has none.
std::u16string DefaultLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("Default ") || line.startsWith("Default\t"))
            return QString::fromUtf8(line.mid(8).trimmed().split(' ').value(0)).toStdU16String();
    }
    return {};
}

// The name libcups looked for when it found no such destination, in its order: LPDEST, PRINTER
// ("lp" there is no choice), the user's lpoptions, the system's. Empty: no default is named, and
// the scheduler has none.
std::u16string AskedDefaultName()
{
    if (const QByteArray lpdest = qgetenv("LPDEST"); !lpdest.isEmpty())
        return QString::fromUtf8(lpdest).toStdU16String();
    if (const QByteArray named = qgetenv("PRINTER"); !named.isEmpty() && named != "lp")
        return QString::fromUtf8(named).toStdU16String();
    if (std::u16string user = DefaultLine(QFile::decodeName(qgetenv("HOME")) + "/.cups/lpoptions"); !user.empty())
        return user;
    const QByteArray root = qgetenv("CUPS_SERVERROOT");
    return DefaultLine((root.isEmpty() ? QStringLiteral("/etc/cups") : QFile::decodeName(root)) + "/lpoptions");
}

// libcups asks this when a read or write has waited the timeout: 0 gives up.
int GiveUp(http_t*, void*)
{
    return 0;
}

std::u16string FromUtf8(const char* text)
{
    return QString::fromUtf8(text).toStdU16String();
}

}  // namespace

model::DefaultPrinter QueryDefaultPrinter(int boundMs)
{
    using Presence = model::DefaultPrinter::Presence;
    model::DefaultPrinter printer;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, boundMs, nullptr);
    if (http == nullptr) {
        printer.presence = Presence::Unreachable;
        return printer;
    }
    const Connection connection{http};
    httpSetTimeout(http, boundMs / 1000.0, GiveUp, nullptr);

    // One request first: a scheduler that does not answer it costs one bound, not one for each of
    // the requests libcups makes below.
    ippDelete(cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        printer.presence = Presence::Unreachable;
        return printer;
    }

    // The destination a job without a queue goes to; libcups fills in its state.
    const Destination dest{cupsGetNamedDest(http, nullptr, nullptr)};
    if (dest.dest == nullptr) {
        if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
            printer.presence = Presence::Unreachable;
            return printer;
        }
        printer.name = AskedDefaultName();
        printer.presence = printer.name.empty() ? Presence::NoDefault : Presence::Missing;
        return printer;
    }
    std::string name = dest.dest->name;
    if (dest.dest->instance != nullptr)
        name += std::string("/") + dest.dest->instance;
    printer.name = FromUtf8(name.c_str());
    printer.presence = Presence::Found;
    const auto option = [&](const char* key) {
        const char* value = cupsGetOption(key, dest.dest->num_options, dest.dest->options);
        return std::string(value != nullptr ? value : "");
    };
    const std::string state = option("printer-state");
    printer.paused = state == std::to_string(IPP_PSTATE_STOPPED);
    printer.printing = state == std::to_string(IPP_PSTATE_PROCESSING);
    printer.accepting = option("printer-is-accepting-jobs") != "false";
    return printer;
}

}  // namespace orbelin::printing
