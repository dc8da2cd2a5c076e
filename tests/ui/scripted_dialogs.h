// A stand-in for the modal boxes and file choosers: it records every box asked for and answers
// from a script, so window tests run without anyone at the screen.
#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace vellumite::ui::testing {

class ScriptedDialogs : public UserDialogs {
public:
    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }

    std::vector<MessageBoxRequest> shownBoxes;
    std::deque<Answer> answers;                     // next answers to boxes; Ok/Cancel by default
    std::deque<std::optional<QString>> openAnswers; // next answers to the open dialog
    std::deque<std::optional<QString>> saveAnswers; // next answers to the save dialog
    QStringList proposedSaveNames;                  // initial names the save dialog was given

    Answer messageBox(QWidget*, const MessageBoxRequest& request) override {
        shownBoxes.push_back(request);
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return request.buttons == ButtonSet::YesNo ? Answer::No : Answer::Ok;
    }

    std::optional<QString> chooseFileToOpen(QWidget*) override { return next(openAnswers); }

    std::optional<QString> chooseFileToSave(QWidget*, const QString& initialName) override {
        proposedSaveNames << initialName;
        return next(saveAnswers);
    }

    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& box : shownBoxes)
            texts << box.text;
        return texts;
    }

private:
    static std::optional<QString> next(std::deque<std::optional<QString>>& queue) {
        std::optional<QString> answer;
        if (!queue.empty()) {
            answer = std::move(queue.front());
            queue.pop_front();
        }
        return answer;
    }
};

} // namespace vellumite::ui::testing
