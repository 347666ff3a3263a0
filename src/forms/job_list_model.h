#pragma once
// The entries of the main window's job list: one job line and its check mark each. A model of
// its own (not an item widget) keeps a hand-over of a hundred thousand lines quick to load,
// check and rewrite.
#include "model/job_kinds.h"

#include <QAbstractListModel>
#include <QCoreApplication>

#include <cstdint>
#include <string>
#include <vector>

namespace orbelin::forms {

// What the last batch that reached an entry made of it; PassedOver: the entry is of no kind that
// prints, so the batch went past it without a job.
enum class JobOutcome : uint8_t { None, Printing, Printed, Failed, PassedOver };

class JobListModel : public QAbstractListModel {
    Q_DECLARE_TR_FUNCTIONS(JobListModel)

public:
    using QAbstractListModel::QAbstractListModel;

    int Count() const { return static_cast<int>(entries_.size()); }
    const std::u16string& Line(int index) const { return entries_.at(static_cast<size_t>(index)).line; }
    bool Checked(int index) const { return entries_.at(static_cast<size_t>(index)).checked; }
    // The entry's kind and the ending that names it, by the rule of where its line came from.
    model::JobKind Kind(int index) const;
    std::u16string Ending(int index) const;
    void SetChecked(int index, bool checked);
    JobOutcome Outcome(int index) const { return entries_.at(static_cast<size_t>(index)).outcome; }
    // Why the entry failed, or what a printed entry lacks; empty when nothing is to be said.
    const QString& Reason(int index) const { return entries_.at(static_cast<size_t>(index)).reason; }
    // The outcome clears what the spooler said of the entry's earlier jobs.
    void SetOutcome(int index, JobOutcome outcome, QString reason = {});
    // What the spooler says of a printed entry's jobs (empty: nothing beyond that it took them);
    // `waiting`: they wait for someone (a paused queue, a held job, a stopped printer).
    void SetSpoolerNote(int index, QString note, bool waiting);
    const QString& SpoolerNote(int index) const { return entries_.at(static_cast<size_t>(index)).spoolerNote; }
    // Replaces an entry's text; its check mark stays.
    void SetLine(int index, std::u16string line);

    // Appends entries, each checked, as one change of the view.
    void AppendChecked(std::vector<std::u16string> lines, model::JobSource source = model::JobSource::Handover);
    void CheckAll(bool checked);
    void InvertChecks();
    // Rewrites every checked entry through `rewrite`, as one change of the view.
    template <typename Rewrite>
    void RewriteChecked(Rewrite rewrite)
    {
        for (auto& entry : entries_)
            if (entry.checked)
                entry.line = rewrite(entry.line);
        NotifyAllChanged();
    }

    // What the list shows of a line: the whole line, or its start and an ellipsis when it is
    // longer than any window could show. The driver and the copies reset use the whole line.
    static QString ShownText(const std::u16string& line);
    static constexpr size_t kMaxShownCharacters = 4096;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Entry {
        std::u16string line;
        model::JobSource source = model::JobSource::Handover;
        bool checked = true;
        JobOutcome outcome = JobOutcome::None;
        QString reason;
        QString spoolerNote = {};
        bool spoolerWaiting = false;
    };
    void NotifyAllChanged();
    static QVariant OutcomeTip(const Entry& entry);

    std::vector<Entry> entries_;
};

}  // namespace orbelin::forms
