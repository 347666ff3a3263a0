// The job list's lines keep one alignment whether or not the last batch marked them: the check
// box and the text start at the same x on every line, as the list's own style lays them out.
#include "fakes/form_fixture.h"
#include "forms/job_list_delegate.h"
#include "forms/job_list_model.h"
#include "forms/uMain.h"
#include "forms/widget_text.h"

#include <QListView>
#include <QStyle>

#include <gtest/gtest.h>

using orbelin::forms::JobListDelegate;
using orbelin::forms::JobListModel;
using orbelin::forms::JobOutcome;

namespace {

// The view's and the delegate's own option for a line, as they build it when they paint it.
struct ListView : QListView {
    using QListView::initViewItemOption;
};
struct Delegate : JobListDelegate {
    using JobListDelegate::initStyleOption;
    using JobListDelegate::JobListDelegate;
};

struct LinePlaces {
    int check, text;
};

LinePlaces PlacesOf(ListView& view, const Delegate& delegate, int row)
{
    const QModelIndex index = view.model()->index(row, 0);
    QStyleOptionViewItem option;
    view.initViewItemOption(&option);
    option.rect = view.visualRect(index);
    delegate.initStyleOption(&option, index);
    QStyle* style = view.style();
    return {style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view).x(),
            style->subElementRect(QStyle::SE_ItemViewItemText, &option, &view).x()};
}

}  // namespace

TEST(JobListLines, MarkedAndUnmarkedLinesLineUp)
{
    const struct {
        const char* name;
        JobOutcome outcome;
        QString reason;
    } marks[] = {
        {"printing", JobOutcome::Printing, {}},
        {"printed", JobOutcome::Printed, {}},
        {"printed with a note", JobOutcome::Printed, QStringLiteral("note")},
        {"failed", JobOutcome::Failed, QStringLiteral("reason")},
        {"passed over", JobOutcome::PassedOver, {}},
    };
    for (const auto& mark : marks) {
        JobListModel jobs;
        jobs.AppendChecked({u"   2  报告.docx", u"   2  报告.docx"});
        jobs.SetOutcome(0, mark.outcome, mark.reason);
        ListView view;
        view.setFont(orbelin::forms::SongFont(15));
        view.setModel(&jobs);
        Delegate delegate(15, &view);
        view.setItemDelegate(&delegate);
        view.resize(400, 100);

        const LinePlaces marked = PlacesOf(view, delegate, 0), unmarked = PlacesOf(view, delegate, 1);
        EXPECT_EQ(marked.check, unmarked.check) << mark.name;
        EXPECT_EQ(marked.text, unmarked.text) << mark.name;
        EXPECT_GT(marked.text, marked.check) << mark.name;
    }
}

TEST(JobListLines, TheMainWindowsListDrawsItsLinesSo)
{
    orbelin::testing::FormFixture fx;
    fx.temp.Write("OrbelinToolType.Ini", "2\r\n");
    orbelin::forms::TfrmMain window(fx.services);
    EXPECT_NE(dynamic_cast<JobListDelegate*>(window.ListFiles->itemDelegate()), nullptr);
}
