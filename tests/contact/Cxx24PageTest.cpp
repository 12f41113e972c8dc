// The "24CXX" page on the reader window: its controls, its frames, the range label, reads into
// the grid and writes from it.
#include "shell/ReaderWindowFixture.h"

#include "contact/Cxx24Page.h"
#include "contact/HexByteBox.h"
#include "contact/IcDataGrid.h"
#include "contact/IcPage.h"
#include "link/MessageBoxes.h"

#include <gmock/gmock.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace mrd {
namespace {

using namespace std::chrono_literals;

class Cxx24PageTest : public test::ReaderWindowFixture {
protected:
    Cxx24PageTest()
    {
        port.openNow();
        setUpPort();
    }

    // As a port setup that found the reader leaves the window.
    void setUpPort()
    {
        window->session.PortOpenFlag = true;
        window->setCardFramesEnabled(true);
    }

public:  // for the set-up steps of the case tables

    Cxx24Page& page() { return *window->ic->cxx24; }
    QLineEdit* cell(std::size_t i) { return window->ic->grid->ICText[i]; }

    void click(QPushButton* button)
    {
        clock.advance(1s);
        dialogs.clear();
        button->click();
    }

    void fillCells(std::size_t count, const QString& text)
    {
        for (std::size_t i = 0; i < count; ++i)
            cell(i)->setText(text);
    }
};

TEST_F(Cxx24PageTest, ControlsStartAsDesigned)
{
    EXPECT_EQ(page().parentWidget(), window->ic->SSTab2->widget(4)->parentWidget());
    EXPECT_EQ(window->ic->SSTab2->widget(4), &page());
    const std::vector<std::pair<QPushButton*, const char*>> buttons{
        {page().IC24TYPE, "Card Type"},
        {page().IC24XXREAD, "Read"},
        {page().IC24XXWRITE, "Write Without Parity"},
        {page().IC24XXWRITEParity, "Write With Parity"},
    };
    for (const auto& [button, caption] : buttons)
        EXPECT_EQ(button->text(), caption);
    EXPECT_EQ(page().findChild<QPushButton*>("IC24XXWRITEParity"), page().IC24XXWRITEParity);
    for (const auto& [box, text] : std::vector<std::pair<HexByteBox*, const char*>>{
             {page().IC24XXADD1, "00"}, {page().IC24XXADD2, "00"}, {page().IC24XXLONG, "80"}}) {
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->maxLength(), 2);
    }
    EXPECT_EQ(page().IC24XXCOMB->count(), 7);
    EXPECT_EQ(page().IC24XXCOMB->itemText(6), "24C64");
    EXPECT_EQ(page().IC24XXCOMB->currentIndex(), -1);
    EXPECT_FALSE(page().IC24XXCOMB->isEditable());
    EXPECT_EQ(page().IC24XXADDVAID->text(), "Range");
    EXPECT_EQ(page().Label3->text(), "Range 0x01--0x80");
}

TEST_F(Cxx24PageTest, RangeCaptionsFollowTheListItems)
{
    const std::vector<std::pair<const char*, const char*>> ranges{
        {"24C01", "Add:0x0000-0x007F"}, {"24C02", "Add:0x0000-0x00FF"},
        {"24C04", "Add:0x0000-0x01FF"}, {"24C08", "Add:0x0000-0x03FF"},
        {"24C16", "Add:0x0000-0x07FF"}, {"24C32", "Add:0x0000-0x0FFF"},
        {"24C64", "Add:0x0000-0x1FFF"}};
    for (const auto& [item, range] : ranges)
        EXPECT_EQ(Cxx24RangeCaption(item), range);
    EXPECT_EQ(Cxx24RangeCaption(""), std::nullopt);
    EXPECT_EQ(Cxx24RangeCaption("24c01"), std::nullopt);
}

TEST_F(Cxx24PageTest, ButtonsSendTheirFrames)
{
    struct Case {
        const char* what;
        std::function<void(Cxx24PageTest&)> setUp;
        QPushButton* Cxx24Page::*button;
        Bytes frame;
    };
    const auto write24C02 = [](Cxx24PageTest& t) {
        t.page().IC24XXCOMB->setCurrentIndex(1);
        t.page().IC24XXADD2->setText("10");
        t.page().IC24XXLONG->setText("04");
        for (std::size_t i = 0; i < 4; ++i)
            t.cell(i)->setText(QString::number(0x11 * (i + 1), 16));
    };
    const std::vector<Case> cases{
        {"type, nothing chosen", [](auto&) {}, &Cxx24Page::IC24TYPE,
         {0x02, 0x00, 0x03, 0x36, 0x30, 0x00, 0x03, 0x04}},
        {"type 24C01", [](auto& t) { t.page().IC24XXCOMB->setCurrentIndex(0); },
         &Cxx24Page::IC24TYPE, {0x02, 0x00, 0x03, 0x36, 0x30, 0x30, 0x03, 0x34}},
        {"read 24C01 from its start boxes",
         [](auto& t) { t.page().IC24XXCOMB->setCurrentIndex(0); },
         &Cxx24Page::IC24XXREAD,
         {0x02, 0x00, 0x06, 0x36, 0x31, 0x30, 0x00, 0x00, 0x80, 0x03, 0xB0}},
        {"read from single-digit address boxes",
         [](auto& t) {
             t.page().IC24XXADD1->setText("1");
             t.page().IC24XXADD2->setText("F");
         },
         &Cxx24Page::IC24XXREAD,
         {0x02, 0x00, 0x06, 0x36, 0x31, 0x00, 0x01, 0x0F, 0x80, 0x03, 0x8E}},
        {"write 24C02 at 0x0010",
         write24C02,
         &Cxx24Page::IC24XXWRITE,
         {0x02, 0x00, 0x0A, 0x36, 0x32, 0x31, 0x00, 0x10, 0x04, 0x11, 0x22, 0x33, 0x44, 0x03,
          0x6E}},
        {"the same with parity",
         write24C02,
         &Cxx24Page::IC24XXWRITEParity,
         {0x02, 0x00, 0x0A, 0x36, 0x33, 0x31, 0x00, 0x10, 0x04, 0x11, 0x22, 0x33, 0x44, 0x03,
          0x6F}},
        {"write of length 0", [](auto& t) { t.page().IC24XXLONG->setText("00"); },
         &Cxx24Page::IC24XXWRITE,
         {0x02, 0x00, 0x06, 0x36, 0x32, 0x00, 0x00, 0x00, 0x00, 0x03, 0x03}},
        {"write of 16 filled cells",
         [](auto& t) {
             t.page().IC24XXLONG->setText("10");
             for (std::size_t i = 0; i < 16; ++i)
                 t.cell(i)->setText(QString("%1").arg(i, 2, 16, QChar('0')).toUpper());
         },
         &Cxx24Page::IC24XXWRITE,
         {0x02, 0x00, 0x16, 0x36, 0x32, 0x00, 0x00, 0x00, 0x10, 0x00, 0x01, 0x02, 0x03, 0x04,
          0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x03, 0x03}},
        {"a single digit in a cell is its value",
         [](auto& t) {
             t.page().IC24XXLONG->setText("2");
             t.cell(0)->setText("7");
             t.cell(1)->setText("A");
         },
         &Cxx24Page::IC24XXWRITE,
         {0x02, 0x00, 0x08, 0x36, 0x32, 0x00, 0x00, 0x00, 0x02, 0x07, 0x0A, 0x03, 0x02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window = std::make_unique<ReaderMain>(ReaderServices{port, clock, dialogs, "", [] {}, timers});
        setUpPort();
        const std::size_t before = frames().size();
        c.setUp(*this);
        click(page().*c.button);
        ASSERT_EQ(frames().size(), before + 1);
        EXPECT_EQ(frames().back(), c.frame);
    }
}

TEST_F(Cxx24PageTest, TheLabelFollowsTheTypeTheReaderTook)
{
    reader.on({0x36, 0x30, 0x00}).reply("P00Y");
    click(page().IC24TYPE);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Card Type", "setup Success")});
    EXPECT_EQ(page().IC24XXADDVAID->text(), "Range");

    // The label changes once the operator has closed the box.
    QString labelAtBox;
    dialogs.onBox([&](const Box&) { labelAtBox = page().IC24XXADDVAID->text(); });
    page().IC24XXCOMB->setCurrentIndex(4);
    reader.on({0x36, 0x30, 0x34}).reply("P00Y");
    click(page().IC24TYPE);
    EXPECT_EQ(labelAtBox, "Range");
    EXPECT_EQ(page().IC24XXADDVAID->text(), "Add:0x0000-0x07FF");

    // Picking another type changes nothing until the reader takes it; the commands send it.
    page().IC24XXCOMB->setCurrentIndex(6);
    EXPECT_EQ(page().IC24XXADDVAID->text(), "Add:0x0000-0x07FF");
    click(page().IC24XXREAD);
    EXPECT_EQ(frames().back(),
              (Bytes{0x02, 0x00, 0x06, 0x36, 0x31, 0x36, 0x00, 0x00, 0x80, 0x03, 0xB6}));

    reader.on({0x36, 0x30, 0x36}).reply("P00N");
    click(page().IC24TYPE);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Card Type", "Setup Error ")});
    EXPECT_EQ(page().IC24XXADDVAID->text(), "Add:0x0000-0x07FF");
    EXPECT_EQ(window->ic->IC24XXADDVAID, page().IC24XXADDVAID);
}

TEST_F(Cxx24PageTest, AReadFillsTheGridFromCellZero)
{
    Bytes text{'P', '0', '0', 'Y', '0', '0', '0'};
    for (std::uint8_t i = 0; i < 16; ++i)
        text.push_back(i);
    reader.on({0x36, 0x31, 0x00, 0x00, 0x00, 0x80}).reply(text);
    fillCells(128, "EE");
    click(page().IC24XXREAD);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{ResultBox("Read Data", "Read Success")});
    EXPECT_EQ(cell(0)->text(), "00");
    EXPECT_EQ(cell(10)->text(), "0A");
    EXPECT_EQ(cell(15)->text(), "0F");
    EXPECT_EQ(cell(16)->text(), "");
    EXPECT_EQ(cell(127)->text(), "");
    EXPECT_EQ(window->ic->IcReadBuffer.size(), 16u);

    // A wrong check byte shows nothing and leaves the grid empty.
    reader.on({0x36, 0x31, 0x00, 0x00, 0x00, 0x80}).reply(text).wrongCheckByte();
    click(page().IC24XXREAD);
    EXPECT_EQ(dialogs.boxes(), std::vector<Box>{});
    EXPECT_EQ(cell(0)->text(), "");
    EXPECT_EQ(window->ic->IcReadBuffer.size(), 16u);
}

TEST_F(Cxx24PageTest, WritesTakeTheirTitleAndWrapTheSendLine)
{
    fillCells(128, "AA");
    page().IC24XXLONG->setText("1D");  // 29 bytes: a frame of 40
    Bytes text{0x36, 0x32, 0x00, 0x00, 0x00, 0x1D};
    text.insert(text.end(), 29, 0xAA);
    reader.on(text).reply("P00Y");
    click(page().IC24XXWRITE);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Write Data Without Parity", "Write Success")});
    EXPECT_THAT(traceText(),
                ::testing::StartsWith(
                    "SD: 02 00 23 36 32 00 00 00 1D AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA "
                    "AA \r\n"
                    "       AA AA AA AA AA AA AA AA AA AA AA AA AA 03 91 \r\n"
                    "RD: 06 \r\n"));
    EXPECT_EQ(cell(0)->text(), "AA");

    page().IC24XXLONG->setText("01");
    fillCells(1, "5A");
    reader.on({0x36, 0x33, 0x00, 0x00, 0x00, 0x01, 0x5A}).reply("P00Y");
    click(page().IC24XXWRITEParity);
    EXPECT_EQ(dialogs.boxes(),
              std::vector<Box>{ResultBox("Write Data With Parity", "Write Success")});
}

TEST_F(Cxx24PageTest, InputTheGridOrBoxesCannotGiveSendsNothing)
{
    struct Case {
        const char* what;
        std::function<void(Cxx24PageTest&)> setUp;
        QPushButton* Cxx24Page::*button;
    };
    const std::vector<Case> cases{
        {"a write longer than the filled cells",
         [](auto& t) {
             t.fillCells(3, "11");
             t.page().IC24XXLONG->setText("04");
         },
         &Cxx24Page::IC24XXWRITE},
        {"a write of 0x81", [](auto& t) {
             t.fillCells(128, "11");
             t.page().IC24XXLONG->setText("81");
         },
         &Cxx24Page::IC24XXWRITEParity},
        {"an empty cell among the bytes",
         [](auto& t) {
             t.cell(0)->setText("11");
             t.cell(2)->setText("22");
             t.page().IC24XXLONG->setText("2");
         },
         &Cxx24Page::IC24XXWRITE},
        {"an empty length box", [](auto& t) { t.page().IC24XXLONG->clear(); },
         &Cxx24Page::IC24XXWRITE},
        {"an empty address box",
         [](auto& t) {
             t.cell(5)->setText("AA");
             t.page().IC24XXADD1->clear();
         },
         &Cxx24Page::IC24XXREAD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window = std::make_unique<ReaderMain>(ReaderServices{port, clock, dialogs, "", [] {}, timers});
        setUpPort();
        const std::size_t before = port.writes().size();
        c.setUp(*this);
        click(page().*c.button);
        EXPECT_EQ(port.writes().size(), before);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{DataErrorBox()});
        EXPECT_EQ(traceText(), "\r\n");
    }
    // The read has emptied the grid before it found the empty box.
    EXPECT_EQ(cell(5)->text(), "");
}

TEST_F(Cxx24PageTest, APortNotSetUpRefusesEveryButton)
{
    window->session.PortOpenFlag = false;
    fillCells(128, "AA");
    for (QPushButton* button : {page().IC24TYPE, page().IC24XXREAD, page().IC24XXWRITE,
                                page().IC24XXWRITEParity}) {
        click(button);
        EXPECT_EQ(dialogs.boxes(), std::vector<Box>{CautionBox("Comm. Port Setup First")});
    }
    EXPECT_TRUE(port.writes().empty());
    EXPECT_EQ(cell(0)->text(), "AA");
}

}  // namespace
}  // namespace mrd
