// The faces that stand in for the layouts' Windows fonts, and push buttons that break a long
// caption at its blanks.
#include "shell/ProgramLook.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>

namespace mrd {
namespace {

TEST(ProgramLook, TheStandInFacesAreInstalledAndUsed)
{
    EXPECT_EQ(QFontInfo(windowFont()).family(), "Liberation Sans Narrow");
    EXPECT_THAT(QFontInfo(QFont("Arial")).family().toStdString(),
                ::testing::AnyOf("Arial", "Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont("MS Serif")).family(), "Liberation Serif");
    EXPECT_EQ(QApplication::font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), 8.25);
}

// The rows of `image` that hold a dark pixel between columns `left` and `right`.
std::pair<int, int> darkRows(const QImage& image, int left, int right)
{
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 96) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

TEST(ProgramLook, AButtonBreaksACaptionTooLongForOneLine)
{
    QPushButton button("Clear Reader (MRD-617)");
    button.resize(89, 33);  // 1335 x 495 twips
    const QImage image = button.grab().toImage();
    const auto [top, bottom] = darkRows(image, 4, button.width() - 4);
    ASSERT_GE(bottom, top);
    EXPECT_GT(bottom - top + 1, button.fontMetrics().height() * 3 / 2) << "one line only";
    EXPECT_EQ(button.style()->styleHint(kButtonCaptionsWrap), 1);

    QPushButton shortCaption("Read");
    shortCaption.resize(89, 33);
    const QImage plain = shortCaption.grab().toImage();
    const auto [plainTop, plainBottom] = darkRows(plain, 4, shortCaption.width() - 4);
    EXPECT_LE(plainBottom - plainTop + 1, shortCaption.fontMetrics().height());
}

}  // namespace
}  // namespace mrd
