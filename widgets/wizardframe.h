#pragma once

class QDialog;
class QPushButton;
class QWidget;

// The three buttons every wizard of the editor has: "<&Back", "&Next>" and "&Close", named
// cmdBack, cmdNext and cmdClose.
struct WizardButtons {
    QPushButton* back = nullptr;
    QPushButton* next = nullptr;
    QPushButton* close = nullptr;
};

WizardButtons MakeWizardButtons();

// Lays a wizard out: its caption over the steps, the buttons right-aligned under them. No
// button of the window is a default button, so Enter in a text box never moves a step.
void LayOutWizard(QDialog* window, QWidget* caption, QWidget* steps, const WizardButtons& buttons);
