// A stand-in for the modal boxes and file choosers: it records every box asked for and answers
// from a script, so window tests run without anyone at the screen.
#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace vellumite::ui::testing {

class ScriptedDialogs : public UserDialogs {
public:
    ScriptedDialogs() { setDialogs(this); }
    ~ScriptedDialogs() override { setDialogs(nullptr); }

    std::vector<MessageBoxRequest> shownBoxes;
    // Next answers to boxes; by default No, Discard (Quit without saving) or Ok.
    std::deque<Answer> answers;
    std::deque<std::optional<QString>> openAnswers;      // next answers to the open dialog
    std::deque<std::optional<QString>> saveAnswers;      // next answers to the save dialog
    QStringList proposedSaveNames;                       // initial names the save dialog was given
    QStringList proposedSaveFolders;                     // the folders it started in
    std::deque<std::optional<QString>> importAnswers;    // the Import chooser's
    std::deque<std::optional<ChosenFile>> exportAnswers; // the Export chooser's
    std::deque<std::optional<std::pair<int, int>>> rangeAnswers; // the export range box's
    std::vector<std::pair<int, int>> proposedRanges;             // what that box proposed
    std::vector<FileFilter> exportFilters;                       // the Export chooser's last
    // Edits of the export settings box, one a box; none takes what it proposed; a null answer
    // cancels.
    std::deque<std::optional<std::function<void(ExportSettings&)>>> settingsAnswers;
    std::vector<ExportSettings> proposedSettings; // what that box proposed

    Answer messageBox(QWidget*, const MessageBoxRequest& request) override {
        shownBoxes.push_back(request);
        if (!answers.empty()) {
            const Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        switch (request.buttons) {
        case ButtonSet::YesNo:
            return Answer::No;
        case ButtonSet::DiscardCancel:
        case ButtonSet::SaveQuitCancel:
            return Answer::Discard;
        case ButtonSet::RestoreDiscard:
            return Answer::Restore;
        default:
            return Answer::Ok;
        }
    }

    std::optional<QString> chooseFileToOpen(QWidget*) override { return next(openAnswers); }

    std::optional<QString> chooseFileToSave(QWidget*, const QString& initialName,
                                            const QString& folder) override {
        proposedSaveNames << initialName;
        proposedSaveFolders << folder;
        return next(saveAnswers);
    }

    std::optional<QString> chooseFileToImport(QWidget*) override { return next(importAnswers); }

    std::optional<ChosenFile> chooseFileToExport(QWidget*, const std::vector<FileFilter>& filters,
                                                 const QString& initialName) override {
        exportFilters = filters;
        proposedSaveNames << initialName;
        return next(exportAnswers);
    }

    std::optional<std::pair<int, int>> askSpriteRange(QWidget*, int from, int to) override {
        proposedRanges.emplace_back(from, to);
        return next(rangeAnswers);
    }

    std::optional<ExportSettings> askExportSettings(QWidget*,
                                                    const ExportSettings& proposal) override {
        proposedSettings.push_back(proposal);
        ExportSettings chosen = proposal;
        if (settingsAnswers.empty())
            return chosen;
        const auto edit = std::move(settingsAnswers.front());
        settingsAnswers.pop_front();
        if (!edit)
            return std::nullopt;
        (*edit)(chosen);
        return chosen;
    }

    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& box : shownBoxes)
            texts << box.text;
        return texts;
    }

private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>>& queue) {
        std::optional<T> answer;
        if (!queue.empty()) {
            answer = std::move(queue.front());
            queue.pop_front();
        }
        return answer;
    }
};

} // namespace vellumite::ui::testing
