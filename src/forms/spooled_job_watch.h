#pragma once
// Follows jobs in the spooler: asks about each one off the window's thread, at once and then
// every `intervalMs`, until the spooler has finished with it, and hands each answer that differs
// from the last to `changed` on the window's thread. A spooler that does not answer holds only
// the watching thread; the window never waits for it, not even when the watch ends.
#include "model/spooled_job.h"

#include <QObject>

#include <functional>
#include <memory>

namespace orbelin::forms {

class SpooledJobWatch : public QObject {
public:
    using Query = std::function<model::SpooledJobState(const model::SpooledJob&)>;
    using Changed = std::function<void(const model::SpooledJob&, const model::SpooledJobState&)>;

    SpooledJobWatch(Query query, int intervalMs, Changed changed, QObject* parent = nullptr);
    ~SpooledJobWatch() override;

    // Starts following the job; one followed already is not asked about twice. A job that has
    // settled is forgotten, so a number the spooler gives again is a new job.
    void Follow(const model::SpooledJob& job);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace orbelin::forms
