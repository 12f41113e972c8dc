/*
 * Builds the dispenser window: a tab widget with a page for each dispenser, a shared trace panel,
 * and an Exit button. The panel is built first because both pages trace to it by reference. Its
 * notes and controls are then laid out as the monitor page. Exit and the close box both go through
 * endRun, which closes each page's port and calls endProgram once.
 */
#include "dispenser/Fakamain.h"

#include "dispenser/DispenserWidgets.h"
#include "dispenser/Mrd762Page.h"
#include "dispenser/Mrd781Page.h"
#include "shell/TracePanel.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace mrd {

namespace {

// An open door with an arrow leaving through it, drawn rather than shipped as an image file.
QIcon exitPicture()
{
    // On a 32x32 transparent canvas it draws the door frame, then the swung leaf as a darker
    // quadrilateral, then a red arrow of three strokes leading right.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x30, 0x20), 2));
    p.setBrush(QColor(0xC8, 0x9B, 0x5C));
    p.drawRect(QRectF(4, 3, 16, 26));
    p.setBrush(QColor(0x8B, 0x5A, 0x2B));
    p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(13, 7), QPointF(13, 31), QPointF(4, 29)}));
    p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(17, 16), QPointF(29, 16));
    p.drawLine(QPointF(29, 16), QPointF(24, 11));
    p.drawLine(QPointF(29, 16), QPointF(24, 21));
    return QIcon(picture);
}

}  // namespace

Fakamain::Fakamain(FakamainServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services))
{
    setObjectName("Fakamain");
    useDispenserFont(*this);
    setWindowTitle("MRD-XXX DEMO ");
    // A border the operator may drag, though the controls keep their places; no maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(twips(12240), twips(7965));
    centreOnScreen(*this);

    // Built inside the window, so their labels take its font before they size themselves.
    monitor = new TracePanel(services_.dialogs, std::string(), this, kDispenserTracePage);
    monitor->setObjectName("Monitor");
    // Both pages hold *monitor by reference, so the panel has to exist before either page is
    // built.
    mrd762 = new Mrd762Page({services_.port762, services_.clock, services_.dialogs, *monitor,
                             services_.timers},
                            this);
    mrd781 = new Mrd781Page({services_.port781, services_.clock, services_.dialogs, *monitor,
                             services_.timers},
                            this);
    buildMonitorPage();

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setGeometry(twipsRect(0, 0, 12255, 6975));
    SSTab1->addTab(mrd762, "MRD-762");
    SSTab1->addTab(mrd781, "MRD-781");
    // Added last, the monitor is the third tab; index 0 opens the window on the MRD-762 page.
    SSTab1->addTab(monitor, "Monitor");
    SSTab1->setCurrentIndex(0);

    Endprg = placed(new QToolButton(this), "Endprg", twipsRect(9720, 7080, 975, 855));
    Endprg->setText("Exit");
    Endprg->setIcon(exitPicture());
    Endprg->setIconSize(QSize(24, 24));
    Endprg->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(Endprg, &QToolButton::clicked, this, &Fakamain::Endprg_Click);
}

Fakamain::~Fakamain() = default;

void Fakamain::buildMonitorPage()
{
    note1 = placed(new QLabel("Note", monitor), "note1", tabPageRect(600, 600, 615, 375));
    QFont bold = note1->font();
    bold.setBold(true);
    bold.setPointSizeF(12);
    note1->setFont(bold);
    note2 = placed(new QLabel("The monitor doesn't monitor auto running command of RF or AP.",
                              monitor),
                   "note2", tabPageRect(600, 960, 4935, 255));
    note3 = placed(new QLabel("For checking the unit status, please use command of RF or AP",
                              monitor),
                   "note3", tabPageRect(600, 1320, 4575, 255));
    // The panel's own controls are moved to this window's places on the tab page.
    monitor->SDTDText->setGeometry(tabPageRect(600, 2160, 7575, 3855));
    monitor->CheckRecord->setGeometry(tabPageRect(8880, 2760, 1455, 375));
    monitor->ClearSDTDText->setGeometry(tabPageRect(8880, 3480, 1335, 495));
    monitor->SaveSDTDText->setGeometry(tabPageRect(8880, 4440, 1215, 495));
}

void Fakamain::Endprg_Click()
{
    endRun();
    // close() sends a close event, and closeEvent calls endRun again; ending_ makes that second
    // call return at once.
    close();
}

void Fakamain::closeEvent(QCloseEvent* event)
{
    endRun();
    event->accept();
}

void Fakamain::endRun()
{
    if (ending_)
        return;
    // ending_ is set before the closes run, so any call that comes while they run also returns at
    // once.
    ending_ = true;
    mrd762->CloseCom762_Click();
    mrd781->CloseCom781_Click();
    // With no endProgram, as a test may build it, only the ports close.
    if (services_.endProgram)
        services_.endProgram();
}

}  // namespace mrd
