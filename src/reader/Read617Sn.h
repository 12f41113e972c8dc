#pragma once

#include <QDialog>

#include <string>

class QLineEdit;
class QPushButton;

namespace mrd {

// Shows the serial number last read from the reader; it cannot be edited.
class Read617Sn : public QDialog {
    Q_OBJECT
public:
    explicit Read617Sn(const std::string& ReadSnValue, QWidget* parent = nullptr);

    QLineEdit* Text1;
    QPushButton* Command1;  // "OK"
};

}  // namespace mrd
