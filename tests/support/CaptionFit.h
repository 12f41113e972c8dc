#pragma once

#include <string>
#include <vector>

class QWidget;

namespace mrd::test {

// Every caption of `window` that does not fit the room its control gives it, measured in the font
// the control really has: the texts of push buttons, check boxes, option buttons and labels, the
// titles of group boxes and the texts of tabs. Hidden controls are measured too (some only show
// for one model); every page of every tab control is measured as the current page, so its layout
// is the one the operator sees. Each entry names the control by its path of object names and says
// what does not fit. The window is shown while it is measured and left as it was found.
//
//     EXPECT_THAT(test::cutCaptions(window), ::testing::IsEmpty());
std::vector<std::string> cutCaptions(QWidget& window);

}  // namespace mrd::test
