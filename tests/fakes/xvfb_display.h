#pragma once
// An X server of the test's own (Xvfb) with no window manager and no input, as a print station
// runs the program. Unlike the offscreen platform it activates no window by itself, so faults
// that wait for an activation show up.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>

#include <stdexcept>

namespace orbelin::testing {

class XvfbDisplay {
public:
    // Throws std::runtime_error when Xvfb is missing or does not come up.
    XvfbDisplay()
    {
        // -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"});
        if (!server_.waitForStarted(5000))
            throw std::runtime_error("Xvfb cannot be started (package xvfb)");
        QByteArray number;
        const QDeadlineTimer deadline(15000);
        while (!number.contains('\n') && !deadline.hasExpired() && server_.waitForReadyRead(deadline.remainingTime()))
            number += server_.readAllStandardOutput();
        if (!number.contains('\n'))
            throw std::runtime_error("Xvfb did not report its display");
        name_ = ":" + QString::fromLatin1(number.trimmed());
    }
    ~XvfbDisplay()
    {
        server_.terminate();
        if (!server_.waitForFinished(3000))
            server_.kill();
        server_.waitForFinished(1000);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // The value for DISPLAY.
    const QString& Name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

}  // namespace orbelin::testing
