#include "shell/ReaderMain.h"

#include "contact/IcPage.h"
#include "magnetic/MagneticPage.h"
#include "magnetic/ReadTest.h"
#include "platform/QtDialogs.h"
#include "reader/CardTransport.h"
#include "reader/ReaderControl.h"
#include "rf/RfPage.h"
#include "shell/Combot.h"
#include "shell/ComTypedialog.h"
#include "shell/ModelCheck.h"
#include "shell/ReaderBaudRate.h"
#include "shell/ReaderGates.h"
#include "shell/TracePanel.h"
#include "shell/Twips.h"
#include "shell/comportset.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>

namespace mrd {

namespace {

// The client area the contents are laid out for; the window keeps exactly this size.
constexpr int kClientWidth = 12120;
constexpr int kClientHeight = 8385;

QPushButton* commonButton(QWidget* frame, const char* name, const char* caption, int top)
{
    return placed(new QPushButton(caption, frame), name, twipsRect(120, top, 1455, 495));
}

}  // namespace

ReaderMain::ReaderMain(ReaderServices services, QWidget* parent)
    : QWidget(parent),
      monitor(new TracePanel(services.dialogs, services.programFolder)),
      services_(std::move(services)),
      link_{services_.port, services_.clock, *monitor, services_.dialogs},
      context_{link_, session, [this] { return typeLabel(); },
               [this](QDialog& dialog) { return runModal(dialog); }, *monitor}
{
    setObjectName("ReaderMain");
    useWindowFont(*this);
    setWindowTitle("MERIDAN READER DEMO 3.2");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Dragging the border snaps back: the window has one size.
    setFixedSize(twips(kClientWidth), twips(kClientHeight));
    centreOnScreen(*this);

    auto* presentModel = new QLabel("Present Model", this);
    presentModel->setGeometry(twipsRect(0, 120, 1695, 255));
    presentModel->setAlignment(Qt::AlignCenter);

    TypeLabel = new QLabel(this);
    TypeLabel->setObjectName("TypeLabel");
    TypeLabel->setGeometry(twipsRect(120, 480, 1575, 375));
    TypeLabel->setAlignment(Qt::AlignCenter);
    QFont typeFont = TypeLabel->font();
    typeFont.setPointSizeF(13.5);
    TypeLabel->setFont(typeFont);
    TypeLabel->setAutoFillBackground(true);
    QPalette typePalette = TypeLabel->palette();
    typePalette.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
    typePalette.setColor(QPalette::Window, QColor(0xC0, 0xFF, 0xFF));
    TypeLabel->setPalette(typePalette);

    buildCommonFrame();

    EXITGRM = new QPushButton("Exit", this);
    EXITGRM->setObjectName("EXITGRM");
    EXITGRM->setGeometry(twipsRect(120, 7680, 1455, 495));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setGeometry(twipsRect(1800, 0, 10335, 8415));
    magnetic = new MagneticPage(*this, services_.timers);
    rf = new RfPage(context_);
    ic = new IcPage(context_);
    SSTab1->addTab(magnetic, "MAGNETIC CARD");
    SSTab1->addTab(rf, "RF CARD");
    SSTab1->addTab(ic, "IC CARD");
    SSTab1->addTab(monitor, "MONITOR");
    SSTab1->setCurrentIndex(1);

    connect(IRCHOICE, &QPushButton::clicked, this, &ReaderMain::IRCHOICE_Click);
    connect(IROpencom, &QPushButton::clicked, this, &ReaderMain::IROpencom_Click);
    connect(IRCLOSECOM, &QPushButton::clicked, this, &ReaderMain::IRCLOSECOM_Click);
    connect(IRcomb, &QPushButton::clicked, this, &ReaderMain::IRcomb_Click);
    connect(EXITGRM, &QPushButton::clicked, this, &ReaderMain::EXITGRM_Click);
    connect(magnetic->RsCommand, &QPushButton::clicked, this, &ReaderMain::RsCommand_Click);
    control = new ReaderControl(*this);
    transport = new CardTransport(*this, services_.timers);

    load();
}

ReaderMain::~ReaderMain() = default;

void ReaderMain::buildCommonFrame()
{
    FrameComm = new QGroupBox("Common", this);
    FrameComm->setObjectName("FrameComm");
    FrameComm->setGeometry(twipsRect(0, 960, 1695, 6615));
    IRCHOICE = commonButton(FrameComm, "IRCHOICE", "Model", 360);
    IROpencom = commonButton(FrameComm, "IROpencom", "Setup Comm", 840);
    IRCLOSECOM = commonButton(FrameComm, "IRCLOSECOM", "Close Comm", 1320);
    IRRESET = commonButton(FrameComm, "IRRESET", "Reader Reset", 1800);
    IRcomb = commonButton(FrameComm, "IRcomb", "Set Baud Rate", 2280);
    IRCARDTYPE = commonButton(FrameComm, "IRCARDTYPE", "AutoTest", 2760);
    IRStatus = commonButton(FrameComm, "IRStatus", "Status", 3240);
    IRPOP = commonButton(FrameComm, "IRPOP", "Eject", 3720);
    SensorState = commonButton(FrameComm, "SensorState", "Sensor Status", 4200);
    IRWeizhi = commonButton(FrameComm, "IRWeizhi", "Card Stop Position", 4680);
    IRProhibit = commonButton(FrameComm, "IRProhibit", "Enter Control\n", 5160);
    Type617Readsn = commonButton(FrameComm, "Type617Readsn", "Read SN", 5640);
    Type617Writesn = commonButton(FrameComm, "Type617Writesn", "Write SN", 6120);
}

void ReaderMain::load()
{
    session.DetectedModel.clear();
    session.RfSector = 100;
    session.RfBlock = 100;
    session.CardStopPosition = 3;
    ic->IC24XXCOMB_Change();
    magnetic->McardFrame3->setEnabled(false);
    magnetic->McardFrame4->setEnabled(false);
    rf->RFRAME->setEnabled(false);
    ic->SSTab2->setEnabled(false);
    magnetic->MCErrorNumS[2]->setText("0");
}

int ReaderMain::runModal(QDialog& dialog)
{
    QtModalDialog modal(&dialog);
    return dialogs().runModal(modal);
}

std::string ReaderMain::typeLabel() const
{
    return TypeLabel->text().toStdString();
}

void ReaderMain::setTypeLabel(const std::string& text)
{
    TypeLabel->setText(QString::fromStdString(text));
}

void ReaderMain::IRCHOICE_Click()
{
    ComTypedialog dialog(*this);
    runModal(dialog);
}

void ReaderMain::IROpencom_Click()
{
    if (!modelChosen(typeLabel(), dialogs()))
        return;
    {
        comportset dialog(*this);
        runModal(dialog);
    }
    if (session.PortOpenFlag && session.SetupOkFlag)
        CheckUnitModel();
}

void ReaderMain::IRCLOSECOM_Click()
{
    port().close();
    RsCommand_Click();
    setCardFramesEnabled(false);
    session.PortOpenFlag = false;
}

void ReaderMain::IRcomb_Click()
{
    if (!modelChosen(typeLabel(), dialogs()) || !portSetUp(session, dialogs()))
        return;
    if (!monitor->isRecording())
        monitor->clear();
    {
        Combot dialog(session, this);
        runModal(dialog);
    }
    setReaderBaudRate(link_, session.BaudChoice);
}

void ReaderMain::EXITGRM_Click()
{
    if (ending_)
        return;
    ending_ = true;
    port().close();
    if (services_.endProgram)
        services_.endProgram();
    close();
}

void ReaderMain::closeEvent(QCloseEvent* event)
{
    // Closing the window ends the run just as "Exit" does; the close is never refused.
    EXITGRM_Click();
    event->accept();
}

void ReaderMain::RsCommand_Click()
{
    for (WindowTimer* timer : magnetic->readTestTimers())
        timer->setEnabled(false);
    ReadTest& test = magnetic->readTest();
    test.closeLog();
    magnetic->RCommand->setEnabled(true);
    FrameComm->setEnabled(true);
    magnetic->McardFrame3->setEnabled(true);
    rf->RFRAME->setEnabled(true);
    ic->SSTab2->setEnabled(true);
    monitor->ImportText->setEnabled(true);
    magnetic->RsCommand->setEnabled(false);
    test.ReadTestRunning = false;
    test.reportLogFailure();
}

void ReaderMain::setCardFramesEnabled(bool enabled)
{
    ic->SSTab2->setEnabled(enabled);
    rf->RFRAME->setEnabled(enabled);
    magnetic->McardFrame3->setEnabled(enabled);
    magnetic->McardFrame4->setEnabled(enabled);
}

void ReaderMain::CheckUnitModel()
{
    mrd::CheckUnitModel(link_, typeLabel(), session.DetectedModel,
                        [this](std::size_t model, bool found) {
                            ic->SSTab2->setEnabled(true);
                            applyStates(ModelCheckStates(), model);
                            if (found && modelCheckEntries()[model].cmdRVelueOffWhenFound)
                                rf->CmdRVelue->setEnabled(false);
                        });
}

void ReaderMain::applyStates(const std::vector<ControlStateRow>& rows, std::size_t model)
{
    if (model >= SeriesList.size())
        return;
    for (const ControlStateRow& row : rows) {
        const StateCell& cell = row.cells[model];
        if (std::holds_alternative<std::monostate>(cell))
            continue;
        for (std::string_view name : row.controls) {
            auto* control = findChild<QWidget*>(QString::fromUtf8(name.data(), name.size()));
            if (!control)
                continue;
            switch (row.property) {
            case ControlProperty::Caption:
                if (auto* button = qobject_cast<QPushButton*>(control))
                    button->setText(QString::fromUtf8(std::get<std::string_view>(cell).data(),
                                                      std::get<std::string_view>(cell).size()));
                break;
            case ControlProperty::CurrentTab:
                if (auto* tabs = qobject_cast<QTabWidget*>(control))
                    tabs->setCurrentIndex(std::get<int>(cell));
                break;
            case ControlProperty::Enabled:
                control->setEnabled(std::get<bool>(cell));
                break;
            case ControlProperty::Visible:
                control->setVisible(std::get<bool>(cell));
                break;
            case ControlProperty::TrackBackground:
                paintTrackBox(*control, true);
                break;
            }
        }
    }
}

}  // namespace mrd
