// Bank-wide commands of the main window: New, Remove Blanks, attributes to all, the range
// commands, the animator and the text export.
#include "Spritemain.h"

#include "Animform.h"
#include "Range_edit.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "text_export.h"
#include "text_export_folder.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

using namespace vellumite::ui;

namespace {

const char* const NoUndoWarning = "Warning : This operation cannot be undone. Proceed?";

bool confirmedIrreversible(QWidget* parent) {
    return showMessage(parent, NoUndoWarning, "Warning", ButtonSet::OkCancel) == Answer::Ok;
}

} // namespace

void TForm1::wireBankCommands() {
    connect(New1, &QAction::triggered, this, [this] { New1Click(); });
    connect(Takeoutblanks1, &QAction::triggered, this, [this] { Takeoutblanks1Click(); });
    connect(CopyCurrentSpriteAttributesToAll1, &QAction::triggered, this,
            [this] { CopyCurrentSpriteAttributesToAll1Click(); });
    connect(CutRange1, &QAction::triggered, this, [this] { CutRange1Click(); });
    connect(CopyRange1, &QAction::triggered, this, [this] { CopyRange1Click(); });
    connect(PasteRange1, &QAction::triggered, this, [this] { PasteRange1Click(); });
    connect(animator1, &QAction::triggered, this, [this] { animator1Click(); });
    connect(Viewtextdata1, &QAction::triggered, this, [this] { Viewtextdata1Click(); });
}

void TForm1::New1Click() {
    if (showMessage(this, "This will destroy all existing data, proceed?", "Confirm",
                    ButtonSet::YesNo) != Answer::Yes)
        return;
    // One batch: the panels, the editor and the browser are drawn once, at the end.
    const RedrawOwner::Batch batch(redraws);
    // Sprite 0, a fresh bank, the default shared colours and pen, the undo history emptied; its
    // report asks for the panels, the editor and the browser.
    model.resetForNew();
    RadioButton2->setChecked(true);
    // Through the ordinary setters, so each control's handler runs where its value changes.
    GridToggle->setChecked(true);
    UpperSet->setChecked(false);
    MCToggle->setChecked(true);
    PageControl1->setCurrentWidget(TabSheet1);
    ScrollBar1->setValue(0);
    ScrollBar2->setValue(0);
    ScrollBar3->setValue(0);
    setDocumentName("Untitled.spr");
}

// The model operations below report bank-wide changes, which redraw the editor and the browser.

void TForm1::Takeoutblanks1Click() {
    if (confirmedIrreversible(this))
        model.removeBlanks();
}

void TForm1::CopyCurrentSpriteAttributesToAll1Click() {
    if (confirmedIrreversible(this))
        model.copyAttributesToAll();
}

void TForm1::CutRange1Click() {
    model.rangeMode = 1;
    TRangeEditBox box(this);
    box.exec();
}

void TForm1::CopyRange1Click() {
    model.rangeMode = 0;
    TRangeEditBox box(this);
    box.exec();
}

void TForm1::PasteRange1Click() {
    model.pasteRange();
}

void TForm1::animator1Click() {
    TForm2 animator(this);
    Form2 = &animator;
    animator.exec();
    Form2 = nullptr;
}

void TForm1::Viewtextdata1Click() {
    // The temp folder may be missing under a fresh runtime folder; without it nothing is written.
    if (!textExportFolder->ready() ||
        !vellumite::writeSpriteText(textExportFolder->exportPath(), model.currentRecord())) {
        showMessage(this, "Failed to create temp file", QString(), ButtonSet::Ok);
        return;
    }
    openWithDesktop(textExportPath, this);
}
