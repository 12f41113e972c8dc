#pragma once

#include <QWidget>

#include <utility>
#include <vector>

class QRadioButton;

namespace mrd {

class CardPathPicture;

// The leader lines that join each option of a card-path dialog to its place on the picture: from
// the option's button straight up or down to the picture's edge, then on to the place's mark. Lies
// over the frame that holds the options and the picture, and lets every click through.
class CardPathLeaders : public QWidget {
    Q_OBJECT
public:
    // `options` pairs each option with its place (1 to 6); all are children of `frame`.
    CardPathLeaders(QWidget* frame, const CardPathPicture& picture,
                    std::vector<std::pair<QRadioButton*, int>> options);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CardPathPicture& picture_;
    std::vector<std::pair<QRadioButton*, int>> options_;
};

}  // namespace mrd
