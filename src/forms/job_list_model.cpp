#include "forms/job_list_model.h"

#include "forms/widget_text.h"

namespace orbelin::forms {

QString JobListModel::ShownText(const std::u16string& line)
{
    // The list measures and elides what it paints; a line of megabytes would freeze it.
    if (line.size() <= kMaxShownCharacters)
        return ToQString(line);
    return ToQString(std::u16string_view(line).substr(0, kMaxShownCharacters)) + QChar(0x2026);
}

void JobListModel::SetChecked(int index, bool checked)
{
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

void JobListModel::AppendChecked(std::vector<std::u16string> lines)
{
    if (lines.empty())
        return;
    const int first = Count();
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    entries_.reserve(entries_.size() + lines.size());
    for (auto& line : lines)
        entries_.push_back(Entry{std::move(line), true});
    endInsertRows();
}

void JobListModel::CheckAll(bool checked)
{
    for (auto& entry : entries_)
        entry.checked = checked;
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
    if (entries_.empty())
        return;
    emit dataChanged(createIndex(0, 0), createIndex(Count() - 1, 0));
}

int JobListModel::rowCount(const QModelIndex& parent) const
{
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
    default:
        return {};
    }
}

bool JobListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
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
