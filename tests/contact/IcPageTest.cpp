// The "IC CARD" page as a whole: where its parts stand and the power buttons on the window.
#include "shell/ReaderWindowFixture.h"

#include "contact/Cxx24Page.h"
#include "contact/IcDataGrid.h"
#include "contact/IcPage.h"
#include "link/MessageBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;

class IcPageTest : public test::ReaderWindowFixture {
protected:
    IcPage& ic() { return *window->ic; }
};

TEST_F(IcPageTest, TheGridStandsAboveTheCardPagesWithPowerBesideIt)
{
    EXPECT_EQ(ic().parentWidget()->parentWidget(), window->SSTab1);
    EXPECT_LT(ic().grid->geometry().bottom(), ic().SSTab2->geometry().top());
    EXPECT_GT(ic().ICUP->x(), ic().grid->geometry().right());
    EXPECT_EQ(ic().ICUP->text(), "Power on");
    EXPECT_EQ(ic().ICDOWN->text(), "Power off");
    EXPECT_EQ(ic().SSTab2->tabText(4), "24CXX");
    EXPECT_EQ(window->findChild<QLineEdit*>("ICText(127)"), ic().grid->ICText[127]);
    EXPECT_TRUE(ic().grid->rect().contains(ic().grid->ICText[127]->geometry()));
}

TEST_F(IcPageTest, TheCardPagesControlsFitTheirPages)
{
    window->SSTab1->setCurrentWidget(&ic());
    window->show();
    for (int tab : {2, 3, 4}) {
        ic().SSTab2->setCurrentIndex(tab);
        QWidget* page = ic().SSTab2->widget(tab);
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            EXPECT_TRUE(page->rect().contains(control->geometry()))
                << control->objectName().toStdString();
        }
    }
    window->hide();
}

TEST_F(IcPageTest, ThePagesTakeTheWindowsFace)
{
    window->show();
    const QFont face = window->font();
    for (QWidget* control : {static_cast<QWidget*>(ic().cxx24->IC24XXADDVAID),
                             static_cast<QWidget*>(ic().SSTab2->tabBar())}) {
        EXPECT_EQ(control->font().family(), face.family());
        EXPECT_EQ(control->font().pointSizeF(), face.pointSizeF());
    }
    window->hide();
}

TEST_F(IcPageTest, PowerButtonsNeedOnlyASetUpPort)
{
    reader.on({0x33, 0x30}).reply("P0Y");
    reader.on({0x33, 0x31}).reply("P0W");
    ic().ICUP->click();
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm. Port Setup First")});

    port.openNow();
    window->session.PortOpenFlag = true;
    dialogs.clear();
    ic().ICUP->click();
    clock.advance(1s);
    ic().ICDOWN->click();
    EXPECT_EQ(dialogs.boxes(),
              (std::vector<Box>{
                  ResultBox("Power On", "Power On Success"),
                  ResultBox("Power Off", "The card is not on the IC card operation position")}));
    EXPECT_EQ(traceText(), "SD: 02 00 02 33 31 03 01 \r\nRD: 06 \r\nSD: 05\r\n"
                           "RD: 02  00 03 50 30 57 03 35\r\n\r\n");
}

}  // namespace
}  // namespace mrd
