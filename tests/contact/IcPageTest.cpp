#include "shell/ReaderWindowFixture.h"

#include "contact/IcPage.h"

namespace mrd {
namespace {

class IcPageTest : public test::ReaderWindowFixture {};

TEST_F(IcPageTest, PageIsOnTheWindow)
{
    EXPECT_EQ(window->ic->parentWidget()->parentWidget(), window->SSTab1);
}

}  // namespace
}  // namespace mrd
