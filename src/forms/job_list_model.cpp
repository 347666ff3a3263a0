#include "forms/job_list_model.h"

#include "forms/widget_text.h"
#include "model/job_line.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QStyle>

namespace orbelin::forms {

namespace {

// The icon as the style greys it out: a mark that says "nothing happened here" draws no eye.
QIcon Quiet(const QIcon& icon)
{
    QIcon quiet;
    for (const int size : {16, 24, 32, 48})
        quiet.addPixmap(icon.pixmap(QSize(size, size), QIcon::Disabled));
    return quiet;
}

QVariant OutcomeIcon(JobOutcome outcome, bool noted)
{
    // The style's icons, fetched once: the list asks for them whenever it paints a line.
    static const QIcon printing = QApplication::style()->standardIcon(QStyle::SP_MediaPlay);
    static const QIcon printed = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    static const QIcon failed = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    static const QIcon printedWithNote = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    static const QIcon passedOver = Quiet(QApplication::style()->standardIcon(QStyle::SP_MediaSkipForward));
    switch (outcome) {
    case JobOutcome::Printing:
        return printing;
    case JobOutcome::Printed:
        return noted ? printedWithNote : printed;
    case JobOutcome::Failed:
        return failed;
    case JobOutcome::PassedOver:
        return passedOver;
    case JobOutcome::None:
        break;
    }
    return {};
}

QFont BoldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

}  // namespace

QVariant JobListModel::OutcomeTip(const Entry& entry)
{
    switch (entry.outcome) {
    case JobOutcome::Printing:
        return tr("Printing");
    case JobOutcome::Printed:
        // What a printed job lacks says on its own that the job printed. The tick means the
        // spooler took the job: the paper may still be to come (a paused or jammed printer),
        // and the spooler's note says how far its jobs got.
        if (!entry.spoolerNote.isEmpty())
            return entry.reason.isEmpty() ? entry.spoolerNote : entry.spoolerNote + u' ' + entry.reason;
        return entry.reason.isEmpty() ? tr("Sent to the printer") : entry.reason;
    case JobOutcome::Failed:
        return tr("Not printed: %1").arg(entry.reason);
    case JobOutcome::PassedOver:
        return tr("Not a kind that prints");
    case JobOutcome::None:
        break;
    }
    return {};
}

QString JobListModel::ShownText(const std::u16string& line)
{
    // The list measures and elides what it paints; a line of megabytes would freeze it.
    if (line.size() <= kMaxShownCharacters)
        return ToQString(line);
    // Cutting the view rather than the string avoids copying the long line. A line of 5000 UTF-16
    // units is shown as its first 4096 and the ellipsis.
    return ToQString(std::u16string_view(line).substr(0, kMaxShownCharacters)) + QChar(0x2026);
}

void JobListModel::SetChecked(int index, bool checked)
{
    // An index out of range, negative ones included, makes at() throw before anything is changed
    // or announced.
    entries_.at(static_cast<size_t>(index)).checked = checked;
    const QModelIndex changed = createIndex(index, 0);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
}

void JobListModel::SetLine(int index, std::u16string line)
{
    entries_.at(static_cast<size_t>(index)).line = std::move(line);
    const QModelIndex changed = createIndex(index, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void JobListModel::SetOutcome(int index, JobOutcome outcome, QString reason)
{
    Entry& entry = entries_.at(static_cast<size_t>(index));
    // A walk over many lines of no kind marks each of them again: unchanged, the view is spared.
    if (entry.outcome == outcome && entry.reason == reason && entry.spoolerNote.isEmpty() && !entry.spoolerWaiting)
        return;
    entry.outcome = outcome;
    entry.reason = std::move(reason);
    entry.spoolerNote.clear();
    entry.spoolerWaiting = false;
    const QModelIndex changed = createIndex(index, 0);
    emit dataChanged(changed, changed, {Qt::DecorationRole, Qt::FontRole, Qt::BackgroundRole, Qt::ToolTipRole});
}

void JobListModel::SetSpoolerNote(int index, QString note, bool waiting)
{
    Entry& entry = entries_.at(static_cast<size_t>(index));
    if (entry.spoolerNote == note && entry.spoolerWaiting == waiting)
        return;
    entry.spoolerNote = std::move(note);
    entry.spoolerWaiting = waiting;
    const QModelIndex changed = createIndex(index, 0);
    emit dataChanged(changed, changed, {Qt::DecorationRole, Qt::ToolTipRole});
}

model::JobKind JobListModel::Kind(int index) const
{
    const Entry& entry = entries_.at(static_cast<size_t>(index));
    return model::JobKindOf(entry.line, entry.source);
}

std::u16string JobListModel::Ending(int index) const
{
    const Entry& entry = entries_.at(static_cast<size_t>(index));
    return model::JobEndingOf(entry.line, entry.source);
}

void JobListModel::AppendChecked(std::vector<std::u16string> lines, model::JobSource source)
{
    if (lines.empty())
        return;
    const int first = Count();
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    entries_.reserve(entries_.size() + lines.size());
    for (auto& line : lines)
        entries_.push_back(Entry{std::move(line), source, true, JobOutcome::None, {}});
    endInsertRows();
}

void JobListModel::CheckAll(bool checked)
{
    for (auto& entry : entries_)
        entry.checked = checked;
    // One signal for the whole list instead of one per entry.
    NotifyAllChanged();
}

void JobListModel::InvertChecks()
{
    for (auto& entry : entries_)
        entry.checked = !entry.checked;
    NotifyAllChanged();
}

void JobListModel::NotifyAllChanged()
{
    // An empty list has no last row to name in the signal.
    if (entries_.empty())
        return;
    // With no roles given, all of them count as changed, which suits both new check marks and
    // rewritten lines.
    emit dataChanged(createIndex(0, 0), createIndex(Count() - 1, 0));
}

int JobListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invalid root index has rows beneath it.
    return parent.isValid() ? 0 : Count();
}

QVariant JobListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return {};
    const Entry& entry = entries_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return ShownText(entry.line);
    case Qt::CheckStateRole:
        return entry.checked ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        return OutcomeIcon(entry.outcome, !entry.reason.isEmpty() || entry.spoolerWaiting);
    case Qt::FontRole:
        if (entry.outcome != JobOutcome::Printing)
            return {};
        return BoldFont();
    case Qt::BackgroundRole:
        if (entry.outcome != JobOutcome::Printing)
            return {};
        return QApplication::palette().brush(QPalette::Highlight).color().lighter(170);
    case Qt::ToolTipRole:
        return OutcomeTip(entry);
    default:
        return {};
    }
}

bool JobListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Only the check mark can be changed through the view; the text changes through SetLine and
    // RewriteChecked.
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    // Anything other than Qt::Checked, a partial check included, unchecks the entry.
    SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

Qt::ItemFlags JobListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

}  // namespace orbelin::forms
