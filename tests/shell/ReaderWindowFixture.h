#pragma once

#include "platform/QtDialogs.h"
#include "shell/ComTypedialog.h"
#include "shell/Combot.h"
#include "shell/ReaderMain.h"
#include "shell/TracePanel.h"
#include "shell/comportset.h"
#include "support/FakeClock.h"
#include "support/FakeSerialPort.h"
#include "support/FakeWindowTimers.h"
#include "support/LinkFixture.h"
#include "support/OperatorInput.h"
#include "support/RecordingDialogs.h"
#include "support/SimReader.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mrd::test {

// The reader window offscreen, on a fake port with a simulated reader and recorded boxes; its
// modal dialogs are run by scripts that click as an operator would.
class ReaderWindowFixture : public ::testing::Test {
protected:
    ReaderWindowFixture()
    {
        window = std::make_unique<ReaderMain>(
            ReaderServices{port, clock, dialogs, folder.path().string(), [this] { ++endCalls; }, timers});
    }

    template <class D>
    static D& as(ModalDialog& modal)
    {
        return *qobject_cast<D*>(static_cast<QtModalDialog&>(modal).dialog());
    }

    // Opens the model dialog, picks model `index` (nullopt: leaves the dialog's own choice) and
    // presses OK, or Cancel.
    void chooseModel(std::optional<int> index, bool ok = true)
    {
        dialogs.onModal("ComTypedialog", [=](ModalDialog& modal) {
            auto& dialog = as<ComTypedialog>(modal);
            if (index)
                dialog.SeriesList->setCurrentRow(*index);
            ok ? dialog.Command1_Click() : dialog.Command2_Click();
            return dialog.result();
        });
        window->IRCHOICE_Click();
    }

    // Opens the port dialog, types the five texts key by key and clicks OK; when the dialog stays
    // open the operator gives up with Cancel. Returns whether OK closed it.
    bool setupPort(std::array<std::string, 5> texts = {"COM1", "9600 bits/s", "None", "8 bits",
                                                       "1 bit"})
    {
        bool accepted = false;
        dialogs.onModal("comportset", [&, texts](ModalDialog& modal) {
            auto& dialog = as<comportset>(modal);
            QComboBox* boxes[5] = {dialog.PortCombo, dialog.BaudCombo, dialog.ParityCombo,
                                   dialog.DatabitCombo, dialog.StopbitCombo};
            for (int i = 0; i < 5; ++i)
                typeInto(*boxes[i], QString::fromStdString(texts[static_cast<std::size_t>(i)]));
            click(*dialog.OK);
            accepted = dialog.result() == QDialog::Accepted;
            if (!accepted)
                click(*dialog.Cancel);
            return dialog.result();
        });
        window->IROpencom_Click();
        return accepted;
    }

    // A reader that answers the status query and a reset that names `model`.
    void readerIs(const std::string& model)
    {
        reader.on({0x31, 0x30}).reply("P0Y");
        reader.on({0x30, 0x30}).reply("P0" + model + " V1.00 ");
    }

    // The window as a port setup leaves it: `label` chosen, `detected` confirmed, the port open or
    // not; the boxes shown so far forgotten.
    void ready(const std::string& label, const std::string& detected, bool portOpen = true)
    {
        window->setTypeLabel(label);
        window->session.DetectedModel = detected;
        window->session.PortOpenFlag = portOpen;
        if (portOpen)
            port.openNow();
        dialogs.clear();
    }

    // The reader's answer to a command text, starting from a well-behaved rule.
    SimReader::Rule& answer(const Bytes& text)
    {
        SimReader::Rule& rule = reader.on(text);
        rule = SimReader::Rule();
        return rule;
    }

    std::string traceText() const { return window->monitor->text(); }

    // The frames sent, without the ENQs.
    std::vector<Bytes> frames() const { return framesSent(port); }

    FakeClock clock;
    FakeWindowTimers timers{clock};
    SimReader reader;
    FakeSerialPort port{clock, &reader};
    RecordingDialogs dialogs;
    TempFolder folder;
    int endCalls = 0;
    std::unique_ptr<ReaderMain> window;
};

}  // namespace mrd::test
