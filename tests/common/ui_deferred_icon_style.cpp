// The program's style draws every standard icon as the style under it does, the deferred ones too.
#include "common/deferred_icon_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

TEST(DeferredIconStyle, DrawsTheBaseStylesIcons) {
  DeferredIconStyle style;
  ASSERT_NE(style.baseStyle(), nullptr);
  // Names are compared, not pointers: the base may be another object of the same style as the
  // application's.
  EXPECT_EQ(style.baseStyle()->name(), QApplication::style()->name());
  for (QStyle::StandardPixmap icon : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                      QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning}) {
    SCOPED_TRACE(icon);
    const QIcon ours = style.standardIcon(icon);
    const QIcon base = style.baseStyle()->standardIcon(icon);
    ASSERT_FALSE(ours.isNull());
    for (int side : {16, 32}) {
      const QImage drawn = ours.pixmap(side).toImage();
      // Two null images compare equal, so without this check an icon that draws nothing in both
      // styles would pass.
      EXPECT_FALSE(drawn.isNull());
      EXPECT_EQ(drawn, base.pixmap(side).toImage()) << side;
    }
    // A request above both drawn sizes must be answered with the same size too.
    EXPECT_EQ(ours.actualSize(QSize(64, 64)), base.actualSize(QSize(64, 64)));
  }
}
