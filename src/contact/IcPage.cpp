#include "contact/IcPage.h"

#include "contact/At45d041Page.h"
#include "contact/At88sc1608Page.h"
#include "contact/ContactPower.h"
#include "contact/Cxx24Page.h"
#include "contact/IcDataGrid.h"
#include "contact/Sle4428Page.h"
#include "contact/Sle4442Page.h"
#include "cpusam/CardWindowPage.h"
#include "shell/ReaderContext.h"
#include "shell/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <array>

namespace mrd {

namespace {

constexpr int kCpuTab = 0;
constexpr int kSamTab = 1;
constexpr int kSle4428Tab = 2;
constexpr int kSle4442Tab = 3;
constexpr int kCxx24Tab = 4;
constexpr int kAt88sc1608Tab = 6;
constexpr int kAt45d041Tab = 7;

}  // namespace

IcPage::IcPage(ReaderContext& context, QWidget* parent)
    : QWidget(parent),
      grid(placed(new IcDataGrid(this), "IcDataGrid", tabPageRect(120, 480, 7215, 2760))),
      context_(context),
      cards_{context.link, context.session, *grid, IcReadBuffer}
{
    // The power buttons stand beside the grid, the card pages below it.
    ICUP = placed(new QPushButton("Power on", this), "ICUP", tabPageRect(7800, 1080, 1335, 495));
    ICDOWN =
        placed(new QPushButton("Power off", this), "ICDOWN", tabPageRect(7800, 1800, 1335, 495));
    connect(ICUP, &QPushButton::clicked, this, &IcPage::ICUP_Click);
    connect(ICDOWN, &QPushButton::clicked, this, &IcPage::ICDOWN_Click);
    buildTabs();
}

void IcPage::buildTabs()
{
    SSTab2 = placed(new QTabWidget(this), "SSTab2", tabPageRect(120, 3360, 10095, 4935));
    SSTab2->tabBar()->setExpanding(false);
    SSTab2->tabBar()->setUsesScrollButtons(false);
    SSTab2->tabBar()->setElideMode(Qt::ElideNone);
    // All ten pages in one row, none behind scroll arrows: tabs only as wide as their captions.
    // The style sheet stays on the tab row: on the whole control it would give the pages Qt's
    // default face in place of the window's.
    SSTab2->tabBar()->setStyleSheet(
        "QTabBar::tab { padding: 3px 5px; border: 1px solid palette(mid); border-bottom: none; }"
        "QTabBar::tab:selected { background: palette(base); font-weight: bold; }"
        "QTabBar::tab:!selected { margin-top: 2px; }");
    static constexpr std::array<const char*, 10> kPages{
        "CPU",        "SAM",        "SLE4428",  "SLE4442",   "24CXX",
        "AT88SC1604", "AT88SC1608", "AT45D041", "AT88SC102", "Tab 9"};
    for (int i = 0; i < static_cast<int>(kPages.size()); ++i) {
        const char* caption = kPages[static_cast<std::size_t>(i)];
        QWidget* page = nullptr;
        if (i == kCpuTab)
            page = cpu = new CardWindowPage(context_, CardWindowPage::Opens::CpuCard);
        else if (i == kSamTab)
            page = sam = new CardWindowPage(context_, CardWindowPage::Opens::SamCard);
        else if (i == kSle4428Tab)
            page = sle4428 = new Sle4428Page(cards_);
        else if (i == kSle4442Tab)
            page = sle4442 = new Sle4442Page(cards_);
        else if (i == kCxx24Tab)
            page = cxx24 = new Cxx24Page(cards_);
        else if (i == kAt88sc1608Tab)
            page = at88sc1608 = new At88sc1608Page(cards_);
        else if (i == kAt45d041Tab)
            page = at45d041 = new At45d041Page(cards_);
        else
            page = new QWidget;
        page->setObjectName(QString("SSTab2_") + caption);
        SSTab2->addTab(page, caption);
    }
    IC24XXADDVAID = cxx24->IC24XXADDVAID;
}

void IcPage::ICUP_Click()
{
    switchContactPower(context_.link, context_.session, ContactSupply::On);
}

void IcPage::ICDOWN_Click()
{
    switchContactPower(context_.link, context_.session, ContactSupply::Off);
}

void IcPage::IC24XXCOMB_Change()
{
    cxx24->IC24XXCOMB_Change();
}

}  // namespace mrd
