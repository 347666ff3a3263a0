#pragma once
// What the system says of the default printer: whether there is one, its name and whether it
// takes and prints jobs. The print system's query fills it; the window words it.
#include <string>

namespace orbelin::model {

struct DefaultPrinter {
    enum class Presence {
        Unknown,      // not asked yet
        Found,        // the default printer exists: `name` and the states below hold
        NoDefault,    // no printer is the default
        Missing,      // the default names `name`, which does not exist
        Unreachable,  // the print system does not answer
    };
    Presence presence = Presence::Unknown;
    std::u16string name;
    bool paused = false;    // the queue holds its jobs (disabled, paused)
    bool accepting = true;  // the queue takes new jobs
    bool printing = false;  // a job is printing now

    bool operator==(const DefaultPrinter&) const = default;
};

}  // namespace orbelin::model
