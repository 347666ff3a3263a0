#pragma once
// The surroundings of the whole program, started as a print station runs it: an X display of
// the test's own with no window manager and no input, a user of the test's own whose temporary
// directory (home/tmp), documents (home/docs), configuration (home/config) and state (home/state,
// the journal) lie in one scratch home with nothing of the system's, and, for a test that
// prints, a private spooler whose default queue captures every job.
#include "fakes/xvfb_display.h"
#include "support/private_cups.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace orbelin::testing {

class ProgramStation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(tmp) && QDir().mkpath(docs) && QDir().mkpath(config + "/orbelin"));
    }

    // Starts the spooler; before the program, which finds it through this process's environment.
    PrivateCups& StartSpooler()
    {
        spooler = StartCupsCapturingByDefault();
        return *spooler;
    }

    // The user's environment for the program, on the station's display.
    QProcessEnvironment UserEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TMPDIR", tmp);
        environment.insert("XDG_CONFIG_HOME", config);
        environment.insert("XDG_CONFIG_DIRS", home.filePath("none"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display.Name());
        environment.insert("LC_ALL", "C.UTF-8");
        return environment;
    }

    XvfbDisplay display;
    std::unique_ptr<PrivateCups> spooler;
    QTemporaryDir home;
    const QString tmp = home.filePath("tmp"), docs = home.filePath("docs"), config = home.filePath("config");
};

}  // namespace orbelin::testing
