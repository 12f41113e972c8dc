#include "contact/IcPage.h"

#include "shell/ReaderContext.h"
#include "shell/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace mrd {

IcPage::IcPage(ReaderContext& context, QWidget* parent) : QWidget(parent), context_(context)
{
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName("SSTab2");
    SSTab2->setGeometry(tabPageRect(120, 480, 10095, 3495));
    SSTab2->tabBar()->setExpanding(false);
    SSTab2->tabBar()->setUsesScrollButtons(false);
    SSTab2->tabBar()->setElideMode(Qt::ElideNone);
    // All ten pages in one row, none behind scroll arrows: tabs only as wide as their captions.
    SSTab2->setStyleSheet("QTabBar::tab { padding: 3px 5px; }");
    const char* pages[10] = {"CPU",        "SAM",        "SLE4428",  "SLE4442",   "24CXX",
                             "AT88SC1604", "AT88SC1608", "AT45D041", "AT88SC102", "Tab 9"};
    for (const char* caption : pages) {
        auto* page = new QWidget;
        page->setObjectName(QString("SSTab2_") + caption);
        SSTab2->addTab(page, caption);
    }
    IC24XXADDVAID = new QLabel("Range", SSTab2->widget(4));
    IC24XXADDVAID->setObjectName("IC24XXADDVAID");
    IC24XXADDVAID->setGeometry(twipsRect(6120, 2160, 2895, 255));

    ICUP = new QPushButton("Power on", this);
    ICUP->setObjectName("ICUP");
    ICUP->setGeometry(tabPageRect(240, 4080, 1335, 495));
    ICDOWN = new QPushButton("Power off", this);
    ICDOWN->setObjectName("ICDOWN");
    ICDOWN->setGeometry(tabPageRect(1800, 4080, 1335, 495));

    IcDataFrame = new QGroupBox("IC CARD DATA", this);
    IcDataFrame->setGeometry(tabPageRect(120, 4680, 10095, 3615));
}

void IcPage::IC24XXCOMB_Change()
{
    // No chip type can be chosen before the 24Cxx page is built, so the label keeps "Range".
}

}  // namespace mrd
