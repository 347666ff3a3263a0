#pragma once
// A job the program handed to the system's spooler (CUPS, the Windows spooler), and what the
// spooler says of it later: the batch follows each one until the spooler has finished with it.
#include <compare>
#include <cstdint>
#include <string>

namespace orbelin::model {

// The queue that took the job and the spooler's number for it.
struct SpooledJob {
    std::u16string printer;
    int32_t id = 0;

    auto operator<=>(const SpooledJob&) const = default;
};

struct SpooledJobState {
    enum class Phase : uint8_t {
        Unknown,    // the spooler could not be asked (it does not answer), or not yet
        Pending,    // waiting in the queue; a paused queue keeps it so (`reason` says why)
        Held,       // held in the queue until someone releases it
        Printing,   // the spooler is sending it to the printer
        Stopped,    // the printer stopped while the job printed
        Canceled,   // canceled by someone (a user, an administrator)
        Aborted,    // the system gave it up (the printer or its driver failed)
        Completed,  // the spooler sent the whole job to the printer
        Gone,       // the spooler no longer lists it and cannot say how it ended
    };
    Phase phase = Phase::Unknown;
    // The spooler's own words on the job or its printer (in its language, often English); may
    // be empty.
    std::u16string reason;

    // The spooler has finished with the job: asking again tells nothing new.
    bool Settled() const
    {
        return phase == Phase::Canceled || phase == Phase::Aborted || phase == Phase::Completed || phase == Phase::Gone;
    }
    // Settled without (all of) its paper.
    bool Lost() const { return phase == Phase::Canceled || phase == Phase::Aborted; }

    bool operator==(const SpooledJobState&) const = default;
};

// The phase as one English word ("completed", "aborted", ...), as the journal writes it.
constexpr const char* PhaseKeyword(SpooledJobState::Phase phase)
{
    using enum SpooledJobState::Phase;
    switch (phase) {
    case Unknown:
        return "unknown";
    case Pending:
        return "pending";
    case Held:
        return "held";
    case Printing:
        return "printing";
    case Stopped:
        return "stopped";
    case Canceled:
        return "canceled";
    case Aborted:
        return "aborted";
    case Completed:
        return "completed";
    case Gone:
        return "gone";
    }
    return "unknown";
}

}  // namespace orbelin::model
