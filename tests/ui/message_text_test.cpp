#include "platform/ui/message_text.h"

#include "platform/ui/qt_ui_services.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

using orbelin::ui::BoundedMessageText;

namespace {

QStringList Names(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString("/home/li/文档/refused %1.jpg").arg(i);
    return names;
}

const QString kHugePath = "/home/" + QString(10 * 1024 * 1024, u'a') + "/end.jpg";

}  // namespace

TEST(MessageText, ShortTextsStayAsTheyAreLongOnesKeepTheirEnds)
{
    const QString fixed = QStringLiteral("请输入正确的打印份数！");
    const QString twentyFour = Names(24).join('\n');
    // The limits are 260 characters a line and 24 rows. The long line has 130 + 5 + 129 = 264
    // characters and becomes 130 + 1 + 129 = 260 with the ellipsis. Of 2000 rows 23 stay, as the
    // counting row takes the last place, which leaves 1977.
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"a fixed text", fixed, fixed},
        {"lines that fit, blank ones included", "a\n\nb\n", "a\n\nb\n"},
        {"a line at the limit", QString(260, u'x'), QString(260, u'x')},
        {"rows that fit", twentyFour, twentyFour},
        {"a long line keeps its head and tail", QString(130, u'h') + QString(5, u'm') + QString(129, u't'),
         QString(130, u'h') + u'…' + QString(129, u't')},
        {"rows past a screenful are counted", Names(2000).join('\n'), Names(23).join('\n') + "\n… and 1977 more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoundedMessageText(c.text), c.expected);
    }

    const QString path = BoundedMessageText("Cannot open file \"" + kHugePath + "\".");
    EXPECT_LE(path.size(), 260);
    EXPECT_TRUE(path.startsWith("Cannot open file \"/home/aaa")) << path.left(40).toStdString();
    EXPECT_TRUE(path.endsWith("aaa/end.jpg\".")) << path.right(40).toStdString();
    EXPECT_TRUE(path.contains(u'…'));
}

// A list has its own limit of 20 names, with the count in an extra row: 2000 - 20 = 1980. A single
// huge name is still cut to 260 characters.
TEST(MessageText, AListShowsItsFirstNamesThenCountsTheRest)
{
    EXPECT_EQ(orbelin::ui::ListedNames(Names(3)), Names(3).join('\n'));
    EXPECT_EQ(orbelin::ui::ListedNames(Names(20)), Names(20).join('\n'));
    EXPECT_EQ(orbelin::ui::ListedNames(Names(2000)), Names(20).join('\n') + "\n… and 1980 more");
    EXPECT_EQ(orbelin::ui::ListedNames({kHugePath}).size(), 260);
}

// The box itself, shown: its text bounded, its whole height with the button on the screen.
TEST(MessageText, ABoxOfManyOrHugeNamesFitsOnTheScreen)
{
    for (const QString& text : {"The following could not be added to the list:\n" + Names(2000).join('\n'),
                                "Cannot open file \"" + kHugePath + "\"."}) {
        auto box = orbelin::ui::MakeMessageBox(QMessageBox::Critical, text, QMessageBox::Ok);
        EXPECT_LE(box->text().size(), 24 * 100);
        box->show();
        // The pending events are handled first so that the box is shown and laid out before its
        // frame is measured.
        QApplication::processEvents();
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->frameGeometry().height(), screen.height());
        box->close();
    }
}
