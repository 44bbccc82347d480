// The track-info pane of the main window: its texts, context caption, hot buttons and pictures.

#include "mainwindowfixture.h"

// Each slot gets a fresh window, list and settings_ through setUp in init and tearDown in cleanup,
// so the selections and wiring of one slot never reach the next.
class TestTrackInfoPane : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(temp_.isValid());
        // Stops the whole run with one clear message when the audio fixtures are absent, rather
        // than letting each slot fail separately on a missing file.
        QVERIFY2(QFile::exists(TestEnv::fixture(QStringLiteral("cbr_none.mp3"))), "audio fixtures missing");
    }

    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The steps run in order on one window: each select replaces the whole selection, and a few
    // steps change settings_ that later steps must see restored.
    void trackInfoTexts() {
        TrackInfoPane* pane = window_->trackInfoPane();
        // Before anything is selected, the pane shows its welcome text.
        QCOMPARE(pane->fileLine()->text(), QStringLiteral("Welcome..."));
        QCOMPARE(window_->contextCaption(), QStringLiteral("Add Items..."));

        // An empty selection gives the pane's prompt texts, and the caption stays on "Add
        // Items...".
        select({});
        QCOMPARE(pane->fileLine()->text(), QStringLiteral("Nothing selected..."));
        QCOMPARE(pane->artistLine()->text(), QStringLiteral("Click an Item to view the track info."));
        QCOMPARE(window_->contextCaption(), QStringLiteral("Add Items..."));

        select({0});  // an MP3 without tags
        // Comparing with "Welcome..." and the "Wavs" folder line later, the file line shows the
        // name with its first letter raised.
        QCOMPARE(pane->fileLine()->text(), QStringLiteral("Cbr_none"));
        QCOMPARE(pane->titleLine()->text(), QStringLiteral("This track has no tag data..."));
        QCOMPARE(pane->artistLine()->text(), QStringLiteral("click edit tags to update..."));
        QCOMPARE(window_->contextCaption(), QStringLiteral("Tag File..."));

        settings_.Menu.HME = true;
        // Refreshes the views for the unchanged selection, so the effect of Menu.HME is seen
        // without reselecting.
        list_->UpdateSelectionViews();
        QCOMPARE(pane->titleLine()->text(), QStringLiteral("-"));
        QCOMPARE(pane->artistLine()->text(), QStringLiteral("-"));
        QCOMPARE(window_->contextCaption(), QStringLiteral("Select in Folder..."));
        // settings_ is shared and select does not reset it, so the flag must be cleared before the
        // following selections are compared.
        settings_.Menu.HME = false;

        select({1});  // tagged
        QCOMPARE(pane->titleLine()->text(), QStringLiteral("Cbr Title"));
        QCOMPARE(pane->artistLine()->text(), QStringLiteral("Cbr Artist"));
        QCOMPARE(window_->contextCaption(), QStringLiteral("Select in Folder..."));

        select({2});  // WAV: no tags
        QCOMPARE(pane->titleLine()->text(), QStringLiteral("This file type does not support Tags..."));
        // A WAV gives the no-tags notice on the title line and an empty artist line.
        QCOMPARE(pane->artistLine()->text(), QString());

        select({3});
        QCOMPARE(pane->fileLine()->text(), QStringLiteral("Invalid Path..."));
        QCOMPARE(pane->titleLine()->text(), QStringLiteral("This item requires relocating,"));
        QCOMPARE(pane->artistLine()->text(), QStringLiteral("because it is not pointed to correctly"));
        QCOMPARE(window_->contextCaption(), QStringLiteral("Relocate File..."));

        select({0, 1, 2, 3, 4});
        // One invalid item among several valid ones is enough to switch the caption to the plural
        // relocate command.
        QCOMPARE(window_->contextCaption(), QStringLiteral("Relocate Files..."));

        select({0, 1, 4});
        QCOMPARE(window_->contextCaption(), QStringLiteral("Play Selected..."));
        // Three valid items show their count on the title line and, on the artist line,
        // clickProps().CommonFolder.
        QCOMPARE(pane->titleLine()->text(), QStringLiteral("3 tracks. All a member of:"));
        QCOMPARE(pane->artistLine()->text(), list_->clickProps().CommonFolder);
    }

    void trackInfoContextCaptionsForWavAndCompleteLists() {
        // The list is cleared first so that the four WAVs are the whole list, which is what
        // separates the two captions.
        list_->model()->clear();
        const QString folder = temp_.filePath(QStringLiteral("wavs/"));
        for (const char* name : {"one.wav", "two.wav", "three.wav", "four.wav"})
            list_->AddFile(copyFixture(QStringLiteral("stereo.wav"), folder + QLatin1String(name)), 0, 0);
        select({0, 1, 2});
        // Three of the four WAVs give "Encode Files...", and the file line names their shared
        // folder with its first letter raised: wavs becomes Wavs.
        QCOMPARE(window_->contextCaption(), QStringLiteral("Encode Files..."));
        QCOMPARE(window_->trackInfoPane()->fileLine()->text(), QStringLiteral("Wavs"));
        select({0, 1, 2, 3});
        // Selecting every item of the list gives "Create M3U's..." instead.
        QCOMPARE(window_->contextCaption(), QStringLiteral("Create M3U's..."));
    }

    void contextCommandRunsTheCaptionsCommand() {
        int adds = 0, selects = 0;
        window_->wire(CommandId::MEditAddDir, [&adds] { ++adds; });
        window_->wire(CommandId::MEditSelFol, [&selects] { ++selects; });
        select({});
        // imageButton(21) runs the caption's command, so with nothing selected "Add Items..." runs
        // MEditAddDir.
        QTest::mouseClick(window_->imageButton(21), Qt::LeftButton);
        QCOMPARE(adds, 1);
        select({1});
        QVERIFY(window_->imageButton(21)->isEnabled());
        // Clicking the caption label runs the same command as button 21: "Select in Folder..."
        // runs MEditSelFol.
        QTest::mouseClick(window_->trackInfoPane()->contextCaption(), Qt::LeftButton);
        QCOMPARE(selects, 1);
        QVERIFY(window_->trackInfoPane()->contextCaption()->isEnabled());
        // The caption is underlined only while its command can run.
        QVERIFY(window_->trackInfoPane()->contextCaption()->font().underline());
        // "Relocate File..." runs Replace/Relocate, which nobody wired here: the button is
        // greyed, and the caption with it: not underlined, and a click does nothing.
        select({3});
        QVERIFY(!window_->imageButton(21)->isEnabled());
        QLabel* caption = window_->trackInfoPane()->contextCaption();
        QVERIFY(!caption->isEnabled());
        QVERIFY(!caption->font().underline());
        QSignalSpy clicks(window_->trackInfoPane(), &TrackInfoPane::buttonClicked);
        QTest::mouseClick(caption, Qt::LeftButton);
        // No buttonClicked is emitted, so nothing runs.
        QCOMPARE(clicks.count(), 0);
    }

    void hotButtonsAndFileInfo() {
        int tags = 0, folders = 0, props = 0;
        window_->wire(CommandId::MEditId3, [&tags] { ++tags; });
        window_->wire(CommandId::MEditSelLoc, [&folders] { ++folders; });
        window_->wire(CommandId::MEditTagFileInfo, [&props] { ++props; });
        // These clicks happen without any select call, with the selection the fixture leaves;
        // buttons 18, 20 and 22 map to MEditId3, MEditSelLoc and MEditTagFileInfo.
        QTest::mouseClick(window_->imageButton(18), Qt::LeftButton);
        QTest::mouseClick(window_->imageButton(20), Qt::LeftButton);
        QTest::mouseClick(window_->imageButton(22), Qt::LeftButton);
        QCOMPARE(tags, 1);
        QCOMPARE(folders, 1);
        QCOMPARE(props, 1);
        const QStringList tips{"View the File Info/Media Tags for the Selected Items...",
                               "Tools applicable to the selection...",
                               "Open the Relative Containing Folder of the Selected playlist Items...",
                               "Execute a Context Sensitive command on the Selected Items...",
                               "View File Info of the Selected Items..."};
        // tips[i] belongs to imageButton(18 + i): for example i = 3 is button 21, the
        // context-command button used in contextCommandRunsTheCaptionsCommand.
        for (int i = 0; i < 5; ++i) QCOMPARE(window_->imageButton(18 + i)->toolTip(), tips[i]);
    }

    void hotButtonFrameFolds() {
        TrackInfoPane* pane = window_->trackInfoPane();
        QCOMPARE(pane->hotButtonFrame()->width(), TrackInfoPane::kOpenWidth);
        // Each click on the fold arrow toggles the frame width, so two clicks bring back
        // kOpenWidth.
        pane->foldArrow()->click();
        QCOMPARE(pane->hotButtonFrame()->width(), TrackInfoPane::kFoldedWidth);
        pane->foldArrow()->click();
        QCOMPARE(pane->hotButtonFrame()->width(), TrackInfoPane::kOpenWidth);
    }

    void tagPictureIsShownAndItsFileDeleted() {
        list_->model()->clear();
        list_->AddFile(
            copyFixture(QStringLiteral("cover.mp3"), temp_.filePath(QStringLiteral("cover/song.mp3"))), 0, 0);
        select({0});
        QVERIFY(window_->trackInfoPane()->hasPicture());
        // The picture file is only written when it is asked for, not when the picture is shown.
        QVERIFY(!QFile::exists(AppDirs::DataDir() + QStringLiteral("krvple_ti.bmp")));
        // Double-clicking the picture saves it and opens it.
        emit window_->trackInfoPane()->pictureDoubleClicked();
        QCOMPARE(shell_.opened, QStringList{AppDirs::DataDir() + QStringLiteral("krvple_ti.bmp")});
        QVERIFY(QFile::exists(shell_.opened.first()));
        // Deleting the saved picture keeps the earlier absence check true for later runs.
        QFile::remove(shell_.opened.first());
    }

    void folderPicturePrefersJpegAndIsCached() {
        const QString folder = temp_.filePath(QStringLiteral("album/"));
        list_->model()->clear();
        list_->AddFile(copyFixture(QStringLiteral("cbr_none.mp3"), folder + QStringLiteral("a.mp3")), 0, 0);
        list_->AddFile(copyFixture(QStringLiteral("cbr_v1.mp3"), folder + QStringLiteral("b.mp3")), 0, 0);
        list_->AddFile(copyFixture(QStringLiteral("cbr_v1.mp3"), folder + QStringLiteral("c.mp3")), 0, 0);
        QImage blue(8, 8, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        // The folder holds a BMP; the JPG is added only if a writer for it exists, so the order
        // rule is tested only where both can be present.
        QVERIFY(blue.save(folder + QStringLiteral("back.bmp"), "BMP"));
        const bool jpeg = QImageWriter::supportedImageFormats().contains("jpg");
        if (jpeg) {
            QImage red(8, 8, QImage::Format_RGB32);
            red.fill(Qt::red);
            QVERIFY(red.save(folder + QStringLiteral("front.jpg"), "JPG"));
        }
        select({0, 1});
        TrackInfoPane* pane = window_->trackInfoPane();
        QVERIFY(pane->hasPicture());
        QCOMPARE(pane->picture()->toolTip(),
                 QStringLiteral("Image found in media files containing folder. Double-Click to view"));
        // The pixel at (4,4) lies inside the 8x8 picture; the red and blue bounds leave room for
        // JPEG compression error, while the BMP case can compare exactly.
        const QColor shown = pane->shownPicture().toImage().pixelColor(4, 4);
        if (jpeg)
            QVERIFY2(shown.red() > 200 && shown.blue() < 60, "the jpg comes before the bmp");
        else
            QCOMPARE(shown, QColor(Qt::blue));
        // The same folder again uses the cache, even after the picture file is gone.
        QFile::remove(folder + QStringLiteral("front.jpg"));
        QFile::remove(folder + QStringLiteral("back.bmp"));
        // Both picture files are gone, so a picture here can only come from what was kept for this
        // folder.
        select({1, 2});
        QVERIFY(pane->hasPicture());
        // One file of that folder without a tag picture shows the folder picture too.
        select({0});
        // Row 0 (cbr_none) has no tag picture, so it falls back to the kept folder picture.
        QVERIFY(pane->hasPicture());
        // Nothing selected clears it.
        select({});
        QVERIFY(!pane->hasPicture());
    }

    void hiddenPaneIsNotUpdated() {
        window_->setTrackInfoVisible(false);
        QVERIFY(!window_->action(CommandId::MViewTrackInfo)->isChecked());
        // Hiding the pane also unchecks MViewTrackInfo and clears SSE.TIP.
        QVERIFY(!settings_.SSE.TIP);
        select({3});
        // While the pane is hidden, the selection does not change its texts.
        QCOMPARE(window_->trackInfoPane()->fileLine()->text(), QStringLiteral("Welcome..."));
        window_->setTrackInfoVisible(true);
        // Showing the pane again brings it up to date with the current selection, row 3.
        QCOMPARE(window_->trackInfoPane()->fileLine()->text(), QStringLiteral("Invalid Path..."));
    }

};

// QTEST_MAIN builds a QApplication, which the main window needs.
QTEST_MAIN(TestTrackInfoPane)
#include "tst_trackinfopane.moc"
