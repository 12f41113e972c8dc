#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace mrd {

class ReaderMain;

// The model dialog: picks one of the five reader models and sets the reader window for it.
class ComTypedialog : public QDialog {
    Q_OBJECT
public:
    explicit ComTypedialog(ReaderMain& main);

    QListWidget* SeriesList;
    QLineEdit* TypeText;
    QListWidget* List1;
    QPushButton* Command1;  // "OK"
    QPushButton* Command2;  // "Cancel"

    void SeriesList_Click();
    void TypeText_Change();
    void Command1_Click();
    void Command2_Click();

private:
    ReaderMain& main_;
};

}  // namespace mrd
