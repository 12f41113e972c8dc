/*
 * Lets tests drive the program's dialogs without a screen: boxes and questions go into a list,
 * questions and save dialogs take scripted answers from the front of their queues, and each modal
 * dialog runs the action registered under its name.
 */
#include "support/RecordingDialogs.h"

namespace mrd::test {

void RecordingDialogs::showBox(const Box& box)
{
    boxes_.push_back(box);
    // Runs after the push, so boxes() already ends with this box.
    if (boxAction_)
        boxAction_(box);
}

bool RecordingDialogs::askOkCancel(const Box& question)
{
    showBox(question);
    if (questionAnswers_.empty())
        return false;
    const bool ok = questionAnswers_.front();
    questionAnswers_.pop_front();
    return ok;
}

std::optional<std::string> RecordingDialogs::askSaveFileName(const SaveFileRequest& request)
{
    saveRequests_.push_back(request);
    if (saveAnswers_.empty())
        return std::nullopt;
    auto answer = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
    return answer;
}

void RecordingDialogs::onModal(const std::string& name, std::function<int(ModalDialog&)> action)
{
    modalActions_[name] = std::move(action);
}

int RecordingDialogs::runModal(ModalDialog& dialog)
{
    modalsRun_.push_back(dialog.name());
    auto it = modalActions_.find(dialog.name());
    return it != modalActions_.end() ? it->second(dialog) : 0;
}

}  // namespace mrd::test
