#pragma once

#include "dispenser/ComPortSet.h"
#include "dispenser/Fakamain.h"
#include "dispenser/Mrd762Page.h"
#include "dispenser/Mrd781Page.h"
#include "platform/QtDialogs.h"
#include "shell/TracePanel.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/FakeWindowTimers.h"
#include "support/RecordingDialogs.h"
#include "support/SimMrd762.h"
#include "support/SimMrd781.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace mrd::test {

// Clicks a button with the mouse; a disabled one takes no click.
inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types over what a box holds, key by key, as the operator does.
inline void typeInto(QLineEdit* box, const std::string& text)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.empty())
        QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromStdString(text));
}

// The same in an editable list box, then the focus leaves it, as when the operator goes on to
// click a button: what the box makes of the typed text on leaving is what the program reads.
inline void typeInto(QComboBox* box, const std::string& text)
{
    typeInto(box->lineEdit(), text);
    QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(box->lineEdit(), &leave);
}

// The dispenser window offscreen, each page on a fake port with its simulated dispenser, on
// fake time with recorded boxes; the port setup dialog is run by scripts that type and click as an
// operator does.
class DispenserWindowFixture : public ::testing::Test {
protected:
    using Texts = std::array<std::string, 5>;
    static inline const Texts kDefaults{"COM1", "9600 bits/s", "None", "8 bits", "1 bit"};

    DispenserWindowFixture()
    {
        window = std::make_unique<Fakamain>(
            FakamainServices{port762, port781, clock, dialogs, [this] { ++endCalls; }, timers});
    }

    Mrd762Page& page() { return *window->mrd762; }

    // "Comm Setup" on the MRD-762 page, with `script` as the operator's work in the dialog.
    void openSetup762(std::function<void(ComPortSet&)> script)
    {
        openSetup("ComPortSet762", page().ComSet762, std::move(script));
    }
    void openSetup781(std::function<void(ComPortSet&)> script)
    {
        openSetup("ComPortSet781", window->mrd781->ComSet781, std::move(script));
    }

    // Types the texts that differ from what the boxes show, presses OK, and Cancel when the
    // dialog stays open. Whether OK closed it.
    bool setUp762(const Texts& texts = kDefaults)
    {
        return setUp("ComPortSet762", page().ComSet762, texts);
    }
    bool setUp781(const Texts& texts = kDefaults)
    {
        return setUp("ComPortSet781", window->mrd781->ComSet781, texts);
    }

    // "Comm Setup" by its button, with `script` run on the dialog of that name.
    void openSetup(const std::string& name, QPushButton* button,
                   std::function<void(ComPortSet&)> script)
    {
        dialogs.onModal(name, [script](ModalDialog& modal) {
            auto& dialog =
                *qobject_cast<ComPortSet*>(static_cast<QtModalDialog&>(modal).dialog());
            script(dialog);
            return dialog.result();
        });
        click(button);
    }

    bool setUp(const std::string& name, QPushButton* button, const Texts& texts)
    {
        bool accepted = false;
        openSetup(name, button, [&](ComPortSet& dialog) {
            QComboBox* boxes[5] = {dialog.PortCombo, dialog.BaudCombo, dialog.ParityCombo,
                                   dialog.DatabitCombo, dialog.StopbitCombo};
            for (std::size_t i = 0; i < 5; ++i)
                if (boxes[i]->currentText().toStdString() != texts[i])
                    typeInto(boxes[i], texts[i]);
            click(dialog.Command1);
            accepted = dialog.result() == QDialog::Accepted;
            if (!accepted)
                click(dialog.Command2);
        });
        return accepted;
    }

    std::string traceText() const { return window->monitor->text(); }

    FakeClock clock;
    FakeWindowTimers timers{clock};
    SimMrd762 unit;
    FakeSerialPort port762{clock, &unit};
    SimMrd781 unit781;
    FakeSerialPort port781{clock, &unit781};
    RecordingDialogs dialogs;
    int endCalls = 0;
    std::unique_ptr<Fakamain> window;
};

}  // namespace mrd::test
