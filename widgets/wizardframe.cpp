/*
 * Creates the three named wizard buttons and lays a dialog out as caption, steps, then the button
 * row.
 */
#include "widgets/wizardframe.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* NamedButton(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

WizardButtons MakeWizardButtons() {
    return {NamedButton(QStringLiteral("<&Back"), "cmdBack"), NamedButton(QStringLiteral("&Next>"), "cmdNext"),
            NamedButton(QStringLiteral("&Close"), "cmdClose")};
}

void LayOutWizard(QDialog* window, QWidget* caption, QWidget* steps, const WizardButtons& buttons) {
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the three buttons to the right edge.
    row->addStretch();
    row->addWidget(buttons.back);
    row->addWidget(buttons.next);
    row->addWidget(buttons.close);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(caption);
    // Stretch 1 gives the steps all spare height.
    layout->addWidget(steps, 1);
    layout->addLayout(row);
    // Runs after the layout is installed, so the added buttons are children of window by now.
    for (QPushButton* button : window->findChildren<QPushButton*>()) button->setAutoDefault(false);
}
