#include "forms/file_drops.h"

#include "forms/widget_text.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace orbelin::forms {

namespace {

// The local files a drag carries; empty when it carries anything else.
std::vector<std::u16string> DroppedFiles(const QMimeData* data)
{
    std::vector<std::u16string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
            return {};
        files.push_back(ToU16(QFileInfo(url.toLocalFile()).absoluteFilePath()));
    }
    return files;
}

}  // namespace

FileDrops::FileDrops(QWidget* target, Dropped dropped) : QObject(target), dropped_(std::move(dropped))
{
    target->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (DroppedFiles(drag->mimeData()).empty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const std::vector<std::u16string> files = DroppedFiles(drop->mimeData());
        if (files.empty())
            return true;
        drop->acceptProposedAction();
        dropped_(files);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

}  // namespace orbelin::forms
