// The program's one Chinese text, the title of the CPU card reset's 'W' box, needs an installed
// font that holds its characters, or the operator sees three empty boxes.
#include "cpusam/CardWindowCommands.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QString>

namespace mrd {
namespace {

TEST(CjkFont, AnInstalledFontHoldsTheResetTitle)
{
    const std::string_view title = kCpuCardMember.notAtPositionTitle;
    const QString text = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
    ASSERT_EQ(text, QString::fromUtf16(u"\u5361\u590D\u4F4D"));

    QString holder;
    for (const QString& family : QFontDatabase::families()) {
        const QRawFont font = QRawFont::fromFont(QFont(family));
        bool holdsAll = font.isValid();
        for (QChar c : text)
            holdsAll = holdsAll && font.supportsCharacter(c);
        if (holdsAll) {
            holder = family;
            break;
        }
    }
    EXPECT_FALSE(holder.isEmpty()) << "no installed font holds the characters of "
                                   << title << "; tools/install-deps installs one";
}

}  // namespace
}  // namespace mrd
