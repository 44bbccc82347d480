/*
 * Builds the five-page report wizard as a modal dialog over a stacked widget, and moves between
 * the pages with Back and Next. The pages hold a control for each ReportSettings field.
 * showSettings puts a settings set into them, and the Default button goes through it. Next on the
 * last page calls generate, and the next press of Next then returns to the first page. showTool
 * reads the selection each time the wizard opens.
 */
#include "tools/report/ui/reportwizard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/util/foldertokens.h"
#include "core/util/listprocessing.h"
#include "platform/prompt.h"
#include "widgets/progressbarreporter.h"
#include "widgets/wizardframe.h"
#include "widgets/formhelpers.h"

namespace {

// Indexed by page: goTo shows kCaptions[index] for index 0 to 4.
const char* const kCaptions[] = {"STEP 1 -  Report Options...", "STEP 2 - Item Details...",
                                 "STEP 3 - HTML Table Settings...", "STEP 4 - TXT File Setup...",
                                 "STEP 5 - Generate Report..."};
// Seven entries, matching kReportFontSizeCount, which the decoder uses to bound FontSize.
const char* const kFontSizes[] = {"8", "10", "12", "14", "18", "24", "36"};

// A combo box listing 0 to last, so the item at position n has the text n. For example,
// Numbers(name, 24) gives 25 items.
QComboBox* Numbers(const char* name, int last) {
    auto* box = Named(new QComboBox, name);
    for (int i = 0; i <= last; ++i) box->addItem(QString::number(i));
    return box;
}

// Double-clicking the title box puts the suggested title (the list's folder name) into it.
class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QObject* parent, std::function<void()> onDoubleClick)
        : QObject(parent), onDoubleClick_(std::move(onDoubleClick)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            onDoubleClick_();
            // Consuming the double click stops the line edit from also selecting a word.
            return true;
        }
        // Other events reach the line edit as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onDoubleClick_;
};

}  // namespace

ReportWizard::ReportWizard(Sources sources, Prompt& prompt, DesktopShell& shell, MediaInfoService& media,
                           QString dataDir, QWidget* parent)
    : QDialog(parent),
      sources_(std::move(sources)),
      prompt_(prompt),
      shell_(shell),
      media_(media),
      dataDir_(std::move(dataDir)) {
    setObjectName(QStringLiteral("wizReport"));
    setWindowTitle(QStringLiteral("Generate Report Wizard"));
    setModal(true);
    caption_ = Named(new QLabel, "lblCaption");
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    steps_ = new QStackedWidget;
    // Pages are added in step order, so stack indexes 0 to 4 match kCaptions and the index checks
    // in next and back.
    steps_->addWidget(buildOptionsStep());
    steps_->addWidget(buildColumnsStep());
    steps_->addWidget(buildTableStep());
    steps_->addWidget(buildTextStep());
    steps_->addWidget(buildGenerateStep());
    const WizardButtons buttons = MakeWizardButtons();
    back_ = buttons.back;
    next_ = buttons.next;
    close_ = buttons.close;
    LayOutWizard(this, caption_, steps_, buttons);
    connect(back_, &QPushButton::clicked, this, &ReportWizard::back);
    connect(next_, &QPushButton::clicked, this, &ReportWizard::next);
    // Close only hides the dialog. ReportTool keeps it and shows it again on the next run.
    connect(close_, &QPushButton::clicked, this, &QDialog::hide);
    // progressReporter_ drives progress_, so buildGenerateStep must already have run above.
    progressReporter_ = std::make_unique<ProgressBarReporter>(progress_);

    // The suggestion comes from every list path, not only the selected ones. If those paths share
    // no folder it stays empty, and a double click then clears the title.
    QStringList all = sources_.allPaths ? sources_.allPaths() : QStringList();
    const QString common = GetCommonFolder(all);
    titleSuggestion_ =
        common.isEmpty() ? QString() : ExpandFolderTokens(QStringLiteral("%1"), common + QLatin1Char('/'));
    // Filling every page from the defaults puts all controls into a known starting state.
    showSettings(DefaultReportSettings());
}

ReportWizard::~ReportWizard() = default;

QWidget* ReportWizard::buildOptionsStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Wrapped(
        QStringLiteral("This Wizard wil create a HTML or TXT file report from the selected items in the "
                       "current playlist. You can "
                       "import generated reports into spreadsheets, databases and web-page editors")));
    repType_ = Named(new QComboBox, "RepType");
    repType_->addItems({QStringLiteral("HTML File"), QStringLiteral("TXT File")});
    title_ = Named(new QLineEdit, "txtTitle", "Double click to use the folder name as the report title");
    // This is the same 200 limit as the .rpt title field, so a typed title is never cut on save.
    title_->setMaxLength(kReportTitleMax);
    // The filter's parent is the wizard, so it lives as long as the dialog.
    title_->installEventFilter(new DoubleClickFilter(this, [this] { title_->setText(titleSuggestion_); }));
    description_ = Named(new QPlainTextEdit, "txtDesc", "report description maximum of 1000 characters");
    // QPlainTextEdit has no length limit, so longer text is cut to 1000 characters after each
    // change. setPlainText fires textChanged again, but the second pass finds the text short
    // enough and stops.
    connect(description_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = description_->toPlainText();
        if (text.size() > kReportDescriptionMax) description_->setPlainText(text.left(kReportDescriptionMax));
    });
    auto* type = new QHBoxLayout;
    type->addWidget(new QLabel(QStringLiteral("Report Type:")));
    type->addWidget(repType_, 1);
    layout->addLayout(type);
    layout->addWidget(title_);
    layout->addWidget(description_, 1);
    auto* files = new QHBoxLayout;
    files->addWidget(new QLabel(QStringLiteral("Load/Save custom settings:")));
    auto* defaults =
        Named(new QPushButton(QStringLiteral("Default")), "LoadDefault", "Load default report settings");
    auto* load = Named(new QPushButton(QStringLiteral("Load")), "LoadCurrent",
                       "Load previous dialogue settings from a file");
    auto* save = Named(new QPushButton(QStringLiteral("Save")), "SaveCurrent",
                       "Save current dialogue settings into a file");
    files->addWidget(defaults);
    files->addWidget(load);
    files->addWidget(save);
    layout->addLayout(files);
    connect(defaults, &QPushButton::clicked, this, [this] { showSettings(DefaultReportSettings()); });
    connect(load, &QPushButton::clicked, this, &ReportWizard::loadSettings);
    connect(save, &QPushButton::clicked, this, &ReportWizard::saveSettings);
    return page;
}

QWidget* ReportWizard::buildColumnsStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(QStringLiteral("Check the Items that you wish to be tabulated in the report.")));
    summary_ = Named(new QCheckBox(QStringLiteral("Create Summary")), "Summary",
                     "A summary is appended to the end of the table");
    headers_ = Named(new QCheckBox(QStringLiteral("Create Column Headers")), "ColumnHeaders",
                     "Colums headers are written in the table");
    columns_ = Named(new QTreeWidget, "ColumnList");
    columns_->setHeaderLabels({QStringLiteral("Column")});
    columns_->setRootIsDecorated(false);
    // These buttons reorder the list rows, which is how the column order is edited.
    auto* up = Named(new QPushButton(QStringLiteral("/\\")), "cmdUp",
                     "Move the selected item further up in the column order");
    auto* down = Named(new QPushButton(QStringLiteral("\\/")), "cmdDown",
                       "Move the selected item further down in the column order");
    auto* all = Named(new QPushButton(QStringLiteral("All")), "cmdAll", "Check all columns");
    auto* none = Named(new QPushButton(QStringLiteral("Clr")), "cmdNone", "Uncheck all columns");
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {up, down, all, none}) side->addWidget(b);
    side->addStretch();
    auto* list = new QHBoxLayout;
    list->addWidget(columns_, 1);
    list->addLayout(side);
    layout->addWidget(summary_);
    layout->addWidget(headers_);
    layout->addLayout(list, 1);
    connect(up, &QPushButton::clicked, this, [this] { moveColumn(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveColumn(1); });
    // Shared by All and Clr. It captures this, and the two button lambdas each copy it.
    auto checkAll = [this](Qt::CheckState state) {
        for (int i = 0; i < columns_->topLevelItemCount(); ++i)
            columns_->topLevelItem(i)->setCheckState(0, state);
    };
    connect(all, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
    return page;
}

QWidget* ReportWizard::buildTableStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Click 'Next>' to proceed...")));
    auto* table = new QGroupBox(QStringLiteral("Table parameters.."));
    auto* grid = new QGridLayout(table);
    width_ = Named(new QComboBox, "ValWidth");
    // Steps of 16 from 16 to 2000 give 125 entries, and Auto follows as the last one.
    for (int w = 16; w <= 2000; w += 16) width_->addItem(QString::number(w));
    width_->addItem(QStringLiteral("Auto"));
    border_ = Numbers("ValBorder", 24);
    spacing_ = Numbers("ValSpacing", 24);
    padding_ = Numbers("ValPadding", 24);
    const std::pair<const char*, QComboBox*> rows[] = {
        {"Width", width_}, {"Border", border_}, {"Spacing", spacing_}, {"Padding", padding_}};
    int r = 0;
    for (const auto& [label, box] : rows) {
        grid->addWidget(new QLabel(QLatin1String(label)), r, 0);
        grid->addWidget(box, r++, 1);
    }
    colourTable_ = Named(new QCheckBox(QStringLiteral("Colour Table")), "ColorTable",
                         "Table is alternately coloured to make it easier to read");
    grid->addWidget(colourTable_, r, 0, 1, 2);
    auto* font = new QGroupBox(QStringLiteral("Font setting.."));
    auto* fontLayout = new QVBoxLayout(font);
    fontSizer_ = Named(new QComboBox, "FontSizer");
    for (const char* size : kFontSizes) fontSizer_->addItem(QLatin1String(size));
    fontList_ = Named(new QListWidget, "FontList");
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    if (!families.isEmpty()) families.removeFirst();
    fontList_->addItems(families);
    preview_ = Named(new QLabel(QStringLiteral("AaBbCc")), "lblPreview");
    fontLayout->addWidget(fontSizer_);
    fontLayout->addWidget(fontList_, 1);
    fontLayout->addWidget(preview_);
    auto* both = new QHBoxLayout;
    both->addWidget(table);
    both->addWidget(font, 1);
    layout->addLayout(both, 1);
    // The preview shows the chosen family plain, without bold or italic.
    connect(fontList_, &QListWidget::currentTextChanged, this, [this](const QString& family) {
        QFont f = preview_->font();
        f.setFamily(family);
        f.setBold(false);
        f.setItalic(false);
        preview_->setFont(f);
        fontList_->setToolTip(family);
    });
    connect(fontSizer_, &QComboBox::currentTextChanged, this, [this](const QString& size) {
        QFont f = preview_->font();
        // The size texts are whole numbers, so toInt gives the point size, for example 14 for
        // "14".
        f.setPointSize(size.toInt());
        preview_->setFont(f);
    });
    return page;
}

QWidget* ReportWizard::buildTextStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Wrapped(QStringLiteral("Column will be split using the specified delimiter. If you choose to use "
                               "\"Space aligned columns\", the "
                               "report will be created for viewing with a fixed-width font, where spaces are "
                               "used to pad the data.")));
    auto* columnStyle = new QGroupBox(QStringLiteral("Column Spec"));
    auto* styleLayout = new QVBoxLayout(columnStyle);
    spaceAligned_ = Named(new QRadioButton(QStringLiteral("Space aligned columns (Recommended for viewing)")),
                          "SpaceAligned");
    comma_ = Named(new QRadioButton(QStringLiteral("Comma delimited columns (MS Excel Import)")),
                   "CommaDelimited");
    tab_ = Named(new QRadioButton(QStringLiteral("TAB delimited columns")), "TabDelimited");
    custom_ = Named(new QRadioButton(QStringLiteral("Use custom delimiter:")), "CustomDelimited");
    delimiter_ = Named(new QLineEdit, "txtDelimiter", "Max 3 characters");
    delimiter_->setMaxLength(3);
    // The group makes the four radio buttons exclusive, so at most one is checked at a time. Its
    // parent is the page.
    auto* group = new QButtonGroup(page);
    for (QRadioButton* b : {spaceAligned_, comma_, tab_, custom_}) group->addButton(b);
    styleLayout->addWidget(spaceAligned_);
    styleLayout->addWidget(comma_);
    styleLayout->addWidget(tab_);
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(custom_);
    customRow->addWidget(delimiter_);
    styleLayout->addLayout(customRow);
    layout->addWidget(columnStyle);
    layout->addStretch();
    return page;
}

QWidget* ReportWizard::buildGenerateStep() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Wrapped(QStringLiteral("The Wizard is now ready to begin, please choose wether the report should be "
                               "generated in the application "
                               "folder or the relative playlist folder...")));
    saveRel_ =
        Named(new QCheckBox(QStringLiteral("Save to Relative Directory [Unchecked = Application folder]")),
              "SaveRel", "Save the file to the relative folder");
    layout->addWidget(saveRel_);
    layout->addWidget(
        Wrapped(QStringLiteral(" If you choose to save the report to the 'Relative' folder, the report will "
                               "be portable' and the links on "
                               "the page [HTML mode] will always point to the files correctly.")));
    progress_ = Named(new QProgressBar, "ProgressBar");
    progress_->setTextVisible(false);
    status_ = Named(new QLabel, "lblReport");
    layout->addStretch();
    layout->addWidget(progress_);
    layout->addWidget(status_);
    return page;
}

// Pages are counted from 1 here, while steps_ indexes them from 0.
int ReportWizard::step() const { return steps_->currentIndex() + 1; }

QString ReportWizard::statusText() const { return status_->text(); }

void ReportWizard::setStatus(const QString& text) { status_->setText(text); }

void ReportWizard::goTo(int index) {
    steps_->setCurrentIndex(index);
    caption_->setText(QLatin1String(kCaptions[index]));
    // Back is disabled on the first page. Next is left as it is.
    back_->setEnabled(index > 0);
}

void ReportWizard::next() {
    const int index = steps_->currentIndex();
    // After a report has been generated, Next starts over at the first page instead of generating
    // again.
    if (generated_) {
        generated_ = false;
        setStatus(QStringLiteral("Click 'Next>' to generate the report."));
        goTo(0);
        return;
    }
    // Index 4 is the last page. Next there writes the report instead of moving on.
    if (index == 4) {
        generate();
        return;
    }
    const bool text = repType_->currentIndex() == 1;
    int target = index + 1;
    // The table page (2) is only for HTML and the text page (3) only for text. From page 1 a text
    // report goes to 3, and from page 2 an HTML report skips to 4.
    if ((target == 2 && text) || (target == 3 && !text)) ++target;
    goTo(target);
}

void ReportWizard::back() {
    const bool text = repType_->currentIndex() == 1;
    int target = steps_->currentIndex() - 1;
    // The same pages are skipped going backwards. From page 4 an HTML report goes back to 2, and
    // from page 3 a text report goes back to 1.
    if ((target == 3 && !text) || (target == 2 && text)) --target;
    // On the first page the target is -1, so nothing happens.
    if (target >= 0) goTo(target);
}

void ReportWizard::moveColumn(int delta) {
    QTreeWidgetItem* item = columns_->currentItem();
    if (!item) return;
    const int row = columns_->indexOfTopLevelItem(item);
    const int other = row + delta;
    // Moving the first row up or the last row down does nothing.
    if (other < 0 || other >= columns_->topLevelItemCount()) return;
    // Taking the row out and inserting it again moves it. Setting the current item again lets
    // repeated clicks keep moving the same column.
    columns_->takeTopLevelItem(row);
    columns_->insertTopLevelItem(other, item);
    columns_->setCurrentItem(item);
}

bool ReportWizard::showTool() {
    // Each opening starts at page 1 with the status reset and Next enabled, whatever state an
    // earlier run left behind.
    goTo(0);
    generated_ = false;
    next_->setEnabled(true);
    setStatus(QStringLiteral("Click 'Next>' to generate the report."));
    // With nothing selected, the wizard warns, stays hidden and returns false.
    if (sources_.selectedPaths().isEmpty()) {
        next_->setEnabled(false);
        prompt_.warning(QStringLiteral("Please select the items to be included in the report..."));
        hide();
        return false;
    }
    // raise and activateWindow bring an already open dialog to the front.
    show();
    raise();
    activateWindow();
    return true;
}
