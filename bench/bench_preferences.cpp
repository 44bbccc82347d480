// Opening the preferences: the dialogue made, filled from the settings and every page shown once,
// against a bare loop that makes the same number of each kind of widget in one window and shows
// it.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "benchpairs.h"
#include "benchprompt.h"
#include "core/settings/krvplesettings.h"
#include "platform/prompt.h"
#include "tools/preferences/ui/preferencesdialog.h"

namespace {

// Holds the settings and prompt that every dialogue in one benchmark refers to, so it is made
// once, outside the timed loop, and must outlive each dialogue built from it.
struct Fixture {
    KrvpleSettings settings;
    FixedAnswerPrompt prompt{PromptAnswer::Cancel};
    Fixture() { ApplyDefaults(settings, QStringLiteral("/opt/krv/")); }
    // The environment carries a pointer into this fixture rather than its own settings, so every
    // dialogue made from it reads and changes the one shared settings object.
    PreferencesEnvironment environment() {
        PreferencesEnvironment env;
        env.settings = &settings;
        env.dataDir = QStringLiteral("/tmp/");
        return env;
    }
};

// Fills the dialogue from the settings, shows it, then selects each page by key so each page is
// built and laid out at least once within the timing.
void OpenEveryPage(PreferencesDialog& dialog) {
    dialog.openDialog();
    dialog.show();
    for (const char* key :
         {"General", "Appearance", "PLV", "GUE", "Misc", "INO", "SUO", "Prompting", "Tools", "WIZ", "ENC"})
        dialog.selectNode(QLatin1String(key));
    // Runs the show and page-switch events still queued, so their cost lands inside this iteration
    // instead of the next one or nowhere.
    QCoreApplication::processEvents();
}

// A new dialogue each iteration, destroyed at the end of its scope, so both its construction and
// its destruction are timed.
void Dialogue(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        PreferencesDialog dialog(fixture.environment(), fixture.prompt);
        OpenEveryPage(dialog);
    }
}

// How many widgets of each kind the dialogue holds.
struct WidgetCounts {
    // Filled by position in CountDialogue's brace list, so a new field must take the same place
    // there as here.
    int checks, options, edits, buttons, combos, labels, frames;
};

// Builds one dialogue, never opened or shown, and counts its descendants of each kind through the
// recursive findChildren.
WidgetCounts CountDialogue() {
    Fixture fixture;
    PreferencesDialog dialog(fixture.environment(), fixture.prompt);
    return {int(dialog.findChildren<QCheckBox*>().size()), int(dialog.findChildren<QRadioButton*>().size()),
            int(dialog.findChildren<QLineEdit*>().size()), int(dialog.findChildren<QPushButton*>().size()),
            int(dialog.findChildren<QComboBox*>().size()), int(dialog.findChildren<QLabel*>().size()),
            int(dialog.findChildren<QGroupBox*>().size())};
}

// Only button kinds and labels get a text; the if constexpr keeps setText from being compiled for
// kinds such as QComboBox that lack it.
template <class W>
void AddSome(QVBoxLayout* layout, int count) {
    for (int i = 0; i < count; ++i) {
        auto* widget = new W;
        if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_same_v<W, QLabel>)
            widget->setText(QStringLiteral("Option %1").arg(i));
        layout->addWidget(widget);
    }
}

// The counts are taken once before timing; each iteration builds, shows and then destroys one
// window holding them.
void BareWidgets(benchmark::State& state) {
    const WidgetCounts counts = CountDialogue();
    for (auto _ : state) {
        QWidget window;
        // The layout is owned by the window, and each widget added to it becomes the window's
        // child, so all are deleted when the window leaves scope.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QTreeWidget);
        layout->addWidget(new QStackedWidget);
        layout->addWidget(new QTableWidget(1, 4));
        layout->addWidget(new QSlider(Qt::Horizontal));
        AddSome<QCheckBox>(layout, counts.checks);
        AddSome<QRadioButton>(layout, counts.options);
        AddSome<QLineEdit>(layout, counts.edits);
        AddSome<QPushButton>(layout, counts.buttons);
        AddSome<QComboBox>(layout, counts.combos);
        AddSome<QLabel>(layout, counts.labels);
        AddSome<QGroupBox>(layout, counts.frames);
        window.show();
        QCoreApplication::processEvents();
    }
}

const int registered = [] {
    RegisterPair("preferences_open", Dialogue, BareWidgets, 2,
                 "preferences made, filled and every page shown vs the same widgets made bare and shown");
    return 0;
}();

}  // namespace
