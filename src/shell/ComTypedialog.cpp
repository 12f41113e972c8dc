/*
 * Builds the model dialog over the reader window: a list of the five models in SeriesList order, a
 * box that cannot be typed into and echoes the selected model, and a list of that model's
 * description lines. Selecting a row copies its text into the box, and the box's change handler
 * fills the description list and enables OK. OK names the model in the reader window's label,
 * closes the port, marks it closed and applies that model's column of ModelControlStates. The
 * constructor switches off two read-test timers and three buttons, which the states table's
 * "offSinceLoad" cells then leave off.
 */
#include "shell/ComTypedialog.h"

#include "magnetic/MagneticPage.h"
#include "shell/ModelControlStates.h"
#include "shell/ReaderMain.h"
#include "shell/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace mrd {

namespace {
// Row 3 of SeriesList, "MRD-852", the row selected when the dialog opens.
constexpr int kMRD852 = 3;

}  // namespace

ComTypedialog::ComTypedialog(ReaderMain& main) : QDialog(&main), main_(main)
{
    setObjectName("ComTypedialog");
    useWindowFont(*this);
    setWindowTitle("Card Type Setting");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twips(8160), twips(4935));
    centreOnScreen(*this);

    auto* listFrame = new QGroupBox("Model List", this);
    listFrame->setGeometry(twipsRect(240, 120, 3255, 3735));
    auto* series = new QLabel("Series:", listFrame);
    series->setGeometry(twipsRect(240, 360, 1215, 255));
    SeriesList = placed(new QListWidget(listFrame), "SeriesList", twipsRect(240, 720, 2775, 2775));
    QFont listFont = SeriesList->font();
    listFont.setPointSize(12);
    SeriesList->setFont(listFont);
    for (std::string_view model : mrd::SeriesList)
        SeriesList->addItem(qtext(model));

    auto* descriptionFrame = new QGroupBox("Description", this);
    descriptionFrame->setGeometry(twipsRect(3720, 120, 4215, 3735));
    auto* model = new QLabel("Model:", descriptionFrame);
    model->setGeometry(twipsRect(240, 360, 735, 255));
    TypeText = placed(new QLineEdit(descriptionFrame), "TypeText", twipsRect(1080, 300, 2895, 375));
    // Its text comes only from SeriesList_Click, so OK sees only texts copied from the list.
    TypeText->setEnabled(false);
    List1 = placed(new QListWidget(descriptionFrame), "List1", twipsRect(240, 840, 3735, 2655));

    Command1 = placed(new QPushButton("OK", this), "Command1", twipsRect(2040, 4080, 1455, 495));
    // TypeText_Change enables OK once the box holds a model.
    Command1->setEnabled(false);
    Command2 = placed(new QPushButton("Cancel", this), "Command2", twipsRect(4680, 4080, 1455, 495));

    // The list's step runs whenever its selection moves, by the mouse or by the keys (arrows,
    // Home, End, Page Up/Down, the first letters of an entry), and on a click of the entry
    // already selected too.
    connect(SeriesList, &QListWidget::currentRowChanged, this, &ComTypedialog::SeriesList_Click);
    connect(SeriesList, &QListWidget::itemClicked, this, &ComTypedialog::SeriesList_Click);
    connect(TypeText, &QLineEdit::textChanged, this, &ComTypedialog::TypeText_Change);
    connect(Command1, &QPushButton::clicked, this, &ComTypedialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ComTypedialog::Command2_Click);

    // Load: no read-test step may run while the model changes.
    main_.magnetic->Timer954a->setEnabled(false);
    main_.magnetic->Timer617a->setEnabled(false);
    // The handlers are already connected, so this fills the box with "MRD-852", which fills its
    // five description lines and enables OK before the dialog shows.
    SeriesList->setCurrentRow(kMRD852);
    // These three stay off for every model whose ModelControlStates cell is offSinceLoad.
    main_.magnetic->Type617ClearData->setEnabled(false);
    main_.Type617Readsn->setEnabled(false);
    main_.Type617Writesn->setEnabled(false);
}

void ComTypedialog::SeriesList_Click()
{
    // Clearing first makes the setText below always change the text, so TypeText_Change runs even
    // when the same row is clicked again; with no current item both lists stay empty and OK stays
    // off.
    TypeText->clear();
    Command1->setEnabled(false);
    if (QListWidgetItem* item = SeriesList->currentItem())
        TypeText->setText(item->text());
}

void ComTypedialog::TypeText_Change()
{
    List1->clear();
    // An empty box leaves OK as SeriesList_Click left it, off.
    if (TypeText->text().isEmpty())
        return;
    Command1->setEnabled(true);
    // The descriptions are indexed like SeriesList; for example, row 3 lists the five lines of
    // "Motor Card Reader".
    const int row = SeriesList->currentRow();
    if (row >= 0 && row < static_cast<int>(modelDescriptions().size()))
        for (std::string_view line : modelDescriptions()[static_cast<std::size_t>(row)])
            List1->addItem(qtext(line));
}

void ComTypedialog::Command1_Click()
{
    // An empty box shows a caution and keeps the dialog open.
    if (TypeText->text().isEmpty()) {
        main_.dialogs().showBox(CautionBox("Select Model and then Click 'OK'"));
        return;
    }
    main_.setTypeLabel(TypeText->text().toStdString());
    main_.port().close();
    main_.session.PortOpenFlag = false;
    // The states of the model the box names, which the label now names too.
    const std::optional<std::size_t> model = modelIndex(TypeText->text().toStdString());
    // A text that names no model still sets the label, but applies no states.
    if (model)
        main_.applyStates(ModelControlStates(), *model);
    accept();
}

void ComTypedialog::Command2_Click()
{
    reject();
}

}  // namespace mrd
