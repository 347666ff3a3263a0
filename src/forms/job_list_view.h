#pragma once
// The job list's view: while no line is listed it says in its viewport how files come into the
// list, so that a window opened from the menu does not look broken.
#include <QCoreApplication>
#include <QListView>

namespace orbelin::forms {

class JobListView : public QListView {
    Q_DECLARE_TR_FUNCTIONS(JobListView)

public:
    explicit JobListView(QWidget* parent) : QListView(parent) {}

    static QString Placeholder();

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orbelin::forms
