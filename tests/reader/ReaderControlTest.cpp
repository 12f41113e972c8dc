#include "shell/ReaderWindowFixture.h"

namespace mrd {
namespace {

class ReaderControlTest : public test::ReaderWindowFixture {};

TEST_F(ReaderControlTest, WindowBuildsWithReaderControl)
{
    EXPECT_NE(window->findChild<QObject*>("ReaderControl"), nullptr);
}

}  // namespace
}  // namespace mrd
