#include "platform/ui/application.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

// The embedded SVG is drawn at every size a window or task bar asks for, not only at one.
TEST(WindowIcon, EveryWindowGetsTheProgramsIconDrawnAtAnySize)
{
    orbelin::ui::InstallWindowIcon();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.width(), size);
        // The printer's body crosses the middle of the picture: opaque there, clear in a corner.
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size * 5 / 8)), 255) << size;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    }
}
