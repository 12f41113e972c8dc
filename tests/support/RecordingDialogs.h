#pragma once

#include "link/Dialogs.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mrd::test {

// Records every box (questions among them) instead of showing it, answers questions and save
// dialogs from a script, and runs a scripted action on each modal dialog instead of blocking.
class RecordingDialogs final : public Dialogs {
public:
    void showBox(const Box& box) override;
    bool askOkCancel(const Box& question) override;
    std::optional<std::string> askSaveFileName(const SaveFileRequest& request) override;
    int runModal(ModalDialog& dialog) override;

    // The next question is answered OK (true) or Cancel. Unscripted: Cancel.
    void answerQuestion(bool ok) { questionAnswers_.push_back(ok); }
    // The next save dialog returns `path` (nullopt: the operator cancels). Unscripted: cancel.
    void answerSave(std::optional<std::string> path) { saveAnswers_.push_back(std::move(path)); }
    // What to do when the dialog named `name` is shown; it returns the dialog's result code.
    // Unscripted dialogs return 0 at once, as if closed.
    void onModal(const std::string& name, std::function<int(ModalDialog&)> action);
    // Runs each time a box is shown, e.g. to check what the window shows at that moment.
    void onBox(std::function<void(const Box&)> action) { boxAction_ = std::move(action); }

    const std::vector<Box>& boxes() const { return boxes_; }
    const std::vector<SaveFileRequest>& saveRequests() const { return saveRequests_; }
    const std::vector<std::string>& modalsRun() const { return modalsRun_; }
    void clear() { boxes_.clear(); }

private:
    std::vector<Box> boxes_;
    std::deque<bool> questionAnswers_;
    std::deque<std::optional<std::string>> saveAnswers_;
    std::vector<SaveFileRequest> saveRequests_;
    std::map<std::string, std::function<int(ModalDialog&)>> modalActions_;
    std::vector<std::string> modalsRun_;
    std::function<void(const Box&)> boxAction_;
};

}  // namespace mrd::test
