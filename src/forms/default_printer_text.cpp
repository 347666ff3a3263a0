#include "forms/default_printer_text.h"

#include <QStringList>

namespace orbelin::forms {

QString DefaultPrinterText::For(const model::DefaultPrinter& printer)
{
    using Presence = model::DefaultPrinter::Presence;
    const QString name = QString::fromStdU16String(printer.name);
    switch (printer.presence) {
    case Presence::Unknown:
        return tr("Printer: asking the print system…");
    case Presence::NoDefault:
        return tr("No default printer: choose one in the system's printer settings");
    case Presence::Missing:
        return tr("The default printer \"%1\" does not exist: choose another in the system's printer settings")
            .arg(name);
    case Presence::Unreachable:
        return tr("Printer: the print system does not answer");
    case Presence::Found:
        break;
    }
    QStringList states;
    if (printer.paused)
        states.append(tr("paused"));
    if (!printer.accepting)
        states.append(tr("not accepting jobs"));
    if (states.isEmpty())
        states.append(printer.printing ? tr("printing") : tr("ready"));
    //: %1 the default printer's name, %2 its states joined by the list separator
    return tr("Printer: %1 (%2)").arg(name, states.join(tr(", ")));
}

}  // namespace orbelin::forms
