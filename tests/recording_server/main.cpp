// orbelin-recording-server [--log FILE] [--empty NAME] [--fail NAME] [--die-on NAME]
//     [--garbage-on NAME] [--flood-on NAME] [--flood-after NAME] [--cut-reply NAME]
//     [--long-reply NAME BYTES] [--result-on NAME JSON] [--echo NAME] [--raw-reply NAME LINE]
//     [--delay-on NAME MS]
//     [label...]
// Each option naming a member may be repeated; member names compare without regard to case.
#include "recording_server.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QString error;
    std::optional<RecordingOptions> options = ParseRecordingOptions(application.arguments().mid(1), error);
    if (!options) {
        std::cerr << "orbelin-recording-server: " << error.toStdString() << '\n';
        return 2;
    }
    return RecordingServer(std::move(*options)).Run();
}
