#pragma once
// What the office servers that this process started hold: their resident memory, the share of it
// that is theirs alone counted once (PSS), and the processor time they have used.
struct OfficeServersUsage {
    int servers = 0;
    double residentMiB = 0;
    double proportionalMiB = 0;
    double cpuSeconds = 0;
};

// The office servers among the children of this process, read from /proc.
OfficeServersUsage MeasureOfficeServers();
