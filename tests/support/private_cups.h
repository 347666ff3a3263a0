#pragma once
// A CUPS scheduler of the test's own: started in a private directory on a local socket, with
// a capture queue whose backend keeps every job as a file together with its title. This
// process and the tools it starts talk to it alone; the scheduler stops with the object, or
// with this process if that dies first.
#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace orbelin::testing {

struct CapturedJob {
    QString pdfPath;
    QString title;
    int id = 0;  // the scheduler's number for the job
};

class PrivateCups {
public:
    // Throws std::runtime_error when cupsd is missing or does not come up.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // A queue on the capturing backend, optionally the default destination.
    void AddCaptureQueue(const QString& name, bool makeDefault);
    // A queue writing every job to one file (the scheduler's file device).
    void AddFileQueue(const QString& name, const QString& filePath, bool makeDefault);
    void RemoveQueue(const QString& name);
    // The paper a capture queue takes by default ("A4", "Letter"), as an administrator sets it.
    void SetDefaultPaper(const QString& queue, const QString& pageSize);
    QString DefaultQueue();

    // What a user or an administrator does to a queue or a job from outside, through the
    // scheduler's own tools: a disabled queue keeps its jobs pending; a held job waits until
    // released; a canceled one is never printed.
    void DisableQueue(const QString& name);
    void EnableQueue(const QString& name);
    void HoldJob(int id);
    void CancelJob(int id);
    // The next job that any capture queue's backend gets fails, and the scheduler aborts it: the
    // queue's error policy becomes abort-job (from stop-printer). Later jobs print as before.
    void FailNextCapture(const QString& queue);

    // Every job the scheduler knows of, finished or not.
    int JobCount();
    // Waits until the capture backend holds `count` jobs; in job order.
    QList<CapturedJob> WaitForCapturedJobs(int count, int timeoutMs = 15000);

    QString Directory() const { return dir_.path(); }

private:
    QString Run(const QString& program, const QStringList& arguments);
    QString FailMarker() const;
    void WriteConfiguration();
    void Start();
    void Stop();

    QTemporaryDir dir_;
    QProcess cupsd_;
};

// A scheduler whose default destination is the capture queue "capture", as most tests print on
// it. Throws as the scheduler's constructor does.
std::unique_ptr<PrivateCups> StartCupsCapturingByDefault();

// The PDF rasterised with pdftoppm at the given resolution.
QImage RasterisePdf(const QString& pdfPath, int dpi);

}  // namespace orbelin::testing
