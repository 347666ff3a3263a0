#pragma once
// Keeps what the window shows of the default printer current: asks the print system off the
// window's thread, at once and then every `intervalMs`, and hands each answer that differs from
// the last to `changed` on the window's thread. A print system that does not answer holds only
// the watching thread; the window never waits for it, not even when the watch ends.
#include "model/default_printer.h"

#include <QObject>

#include <functional>
#include <memory>

namespace orbelin::forms {

class DefaultPrinterWatch : public QObject {
public:
    using Query = std::function<model::DefaultPrinter()>;
    using Changed = std::function<void(const model::DefaultPrinter&)>;

    DefaultPrinterWatch(Query query, int intervalMs, Changed changed, QObject* parent);
    ~DefaultPrinterWatch() override;

    // Asks again now (a batch begins or ends) instead of at the next interval.
    void Refresh();

private:
    struct Shared;
    void Deliver(const model::DefaultPrinter& printer);

    std::shared_ptr<Shared> shared_;
    Changed changed_;
    model::DefaultPrinter last_;
    bool delivered_ = false;
};

}  // namespace orbelin::forms
