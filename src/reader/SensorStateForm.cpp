#include "reader/SensorStateForm.h"

#include "shell/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace mrd {

namespace {

constexpr int kFirstRowTop = 360;
constexpr int kRowPitch = 480;

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The caption label of row k: the first row's label was added last.
int captionNumber(std::size_t row)
{
    return row == 0 ? 8 : static_cast<int>(row);
}

}  // namespace

SensorStateForm::SensorStateForm(const SensorStateBytes& SensorStates, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("SensorStateForm");
    useWindowFont(*this);
    setWindowTitle("Auto test the status of the sensor");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(7500), twips(5100));
    centreOnScreen(*this);

    for (std::size_t k = 0; k < captions.size(); ++k) {
        const int top = kFirstRowTop + static_cast<int>(k) * kRowPitch;
        captions[k] = label(captionNumber(k), 480, top, 2895);
        captions[k]->setText(qtText(sensorRows()[k].caption));
        values[k] = label(9 + static_cast<int>(k), 3600, top, 3495);
        if (auto text = sensorText(k, SensorStates[k]))
            values[k]->setText(qtText(*text));
    }

    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(twipsRect(3120, kFirstRowTop + 8 * kRowPitch, 1215, 375));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

QLabel* SensorStateForm::label(int number, int left, int top, int width)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString("Label%1").arg(number));
    label->setGeometry(twipsRect(left, top, width, 255));
    return label;
}

}  // namespace mrd
