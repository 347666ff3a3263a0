#pragma once
// Message texts kept to what a box can show: whatever the names inside them, a box opens at once
// and its buttons stay on the screen.
#include <QString>
#include <QStringList>

namespace orbelin::ui {

// The longest line a box shows whole, in characters.
inline constexpr qsizetype kLongestMessageLine = 260;
// The rows a box shows: a line takes one row for each kMessageRowLength characters it holds.
inline constexpr qsizetype kMessageRows = 24;
inline constexpr qsizetype kMessageRowLength = 100;
// The names a list in a message shows before it counts the rest.
inline constexpr qsizetype kListedNames = 20;

// A line longer than kLongestMessageLine keeps its head and tail around "…"; lines past
// kMessageRows rows become one last line "… and N more". A text within both limits is returned
// unchanged.
QString BoundedMessageText(const QString& text);

// The names one per line, each bounded as above and its line breaks shown as "↵": at most
// `shown` of them, then "… and N more".
QString ListedNames(const QStringList& names, qsizetype shown = kListedNames);

}  // namespace orbelin::ui
