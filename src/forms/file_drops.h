#pragma once
// Files dropped from a file manager on a widget: a drag is taken only when it carries local
// regular files and nothing else, so nothing else looks droppable.
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace orbelin::forms {

class FileDrops : public QObject {
public:
    using Dropped = std::function<void(const std::vector<std::u16string>& absolutePaths)>;

    // Watches `target` (a list's viewport, which must accept drops) and lives as long as it.
    FileDrops(QWidget* target, Dropped dropped);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dropped dropped_;
};

}  // namespace orbelin::forms
