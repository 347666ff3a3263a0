// The detection dialog on a real X server: its memo holds every line a detection writes without
// scrolling, in the face the program draws Chinese with and in the Simplified-Chinese sans face.
#include "fakes/form_fixture.h"
#include "forms/uToolCheck.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <optional>

using orbelin::forms::TfrmToolCheck;
using orbelin::testing::FormFixture;

TEST(DetectionMemo, ShowsEveryLineOfARunThatFindsNoSuite)
{
    const auto chineseFace = [] {
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(11);
        return font;
    };
    const struct {
        const char* name;
        std::optional<QFont> font;
    } faces[] = {{"the dialog's own font", std::nullopt}, {"Noto Sans CJK SC, 11 px", chineseFace()}};
    for (const auto& face : faces) {
        FormFixture fx;  // no suite answers: the run writes the most lines, seven
        TfrmToolCheck dialog(fx.services);
        if (face.font)
            dialog.setFont(*face.font);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.MemoHint->blockCount() == 7; }, 60000)) << face.name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog)) << face.name;

        QPlainTextEdit& memo = *dialog.MemoHint;
        EXPECT_EQ(memo.verticalScrollBar()->maximum(), 0) << face.name << ": the memo scrolls";
        const QRect shown = memo.viewport()->rect();
        for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
            QTextCursor cursor(block);
            const QRect start = memo.cursorRect(cursor);
            cursor.movePosition(QTextCursor::EndOfBlock);
            const QRect end = memo.cursorRect(cursor);
            EXPECT_TRUE(shown.contains(start) && shown.contains(end))
                << face.name << ": line " << block.blockNumber() + 1 << " at " << start.top() << ".." << end.bottom()
                << " outside the memo's 0.." << shown.bottom();
        }
        EXPECT_TRUE(fx.ui.errors.isEmpty()) << face.name;
    }
}
